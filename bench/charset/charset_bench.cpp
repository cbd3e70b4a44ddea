// Converts 12 MB of UTF-8 GEDCOM lines into code page 437, line by line as
// the import does: ASCII-only lines, lines with accented names (some of them
// decomposed) and the two mixed; prints the best of five runs in MB/s, with
// a plain copy of the same lines as the floor; and ASCII lines among names
// in other scripts, which ICU transliterates.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "gedcom/charset.h"

namespace {
constexpr size_t kTarget = 12 * 1000 * 1000;

const char* const kAscii[] = {
    "0 @I1234@ INDI",
    "1 NAME John /Smith/",
    "1 SEX M",
    "1 BIRT",
    "2 DATE 12 MAR 1900",
    "2 PLAC Springfield, Sangamon, Illinois, USA",
    "1 FAMC @F567@",
    "1 CHAN",
    "2 DATE 3 JAN 2001",
};
const char* const kAccented[] = {
    "1 NAME Jos\xC3\xA9 /M\xC3\xBCller/",
    "2 PLAC Z\xC3\xBCrich, Schweiz",
    "1 NAME Fran\xC3\xA7oise /Br\xC3\xB6nt\xC3\xAB/",
    "2 PLAC \xC5\x81\xC3\xB3"
    "d\xC5\xBA, Polska",
    "1 NAME Ren\x65\xCC\x81"
    "e /Nu\xCC\x81\xC3\xB1"
    "ez/",  // decomposed accents
    "2 PLAC S\xC3\xA3o Paulo, Brasil",
    "1 NAME \xC3\x86"
    "lfgifu /\xC3\x98stergaard/",
    "2 NOTE Stra\xC3\x9F"
    "e \xE2\x80\x9C"
    "am Markt\xE2\x80\x9D",
};

// Names in other scripts: each run of them goes through ICU's transliteration.
const char* const kScripts[] = {
    "1 NAME \xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD /\xD0\xA1\xD0\xBC\xD0\xB8\xD1\x80\xD0\xBD\xD0\xBE\xD0\xB2/",  // Иван
                                                                                                           // /Смирнов/
    "1 NAME \xCE\x95\xCE\xBB\xCE\xAD\xCE\xBD\xCE\xB7 "
    "/\xCE\xA0\xCE\xB1\xCF\x80\xCE\xB1\xCE\xB4\xCF\x8C\xCF\x80\xCE\xBF\xCF\x85\xCE\xBB\xCE\xBF\xCF\x82/",  // Ελένη
                                                                                                           // /Παπαδόπουλος/
    "1 NAME \xE4\xBC\x9F /\xE5\xBC\xA0/",  // 伟 /张/
    "2 PLAC \xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0, \xD0\xA0\xD0\xBE\xD1\x81\xD1\x81\xD0\xB8\xD1\x8F",  // Москва,
                                                                                                                  // Россия
};

struct Lines {
  std::string text;
  std::vector<std::pair<size_t, size_t>> spans;  // start, length
};

Lines Build(const char* const* a, size_t na, const char* const* b, size_t nb) {
  Lines l;
  l.text.reserve(kTarget + 256);
  for (size_t i = 0; l.text.size() < kTarget; i++) {
    const char* s = (nb == 0 || (na != 0 && i % 2 == 0)) ? a[(i / 2) % na] : b[(i / 2) % nb];
    size_t n = std::strlen(s);
    l.spans.push_back({l.text.size(), n});
    l.text.append(s, n);
    l.text.push_back('\n');
  }
  return l;
}

double BestSeconds(const Lines& l, bool copy_only, size_t* checksum) {
  double best = 1e9;
  for (int run = 0; run < 5; run++) {
    auto t0 = std::chrono::steady_clock::now();
    size_t sum = 0;
    Text out;
    for (const auto& sp : l.spans) {
      const uint8_t* p = reinterpret_cast<const uint8_t*>(l.text.data()) + sp.first;
      if (copy_only) {
        out.Assign(reinterpret_cast<const char*>(p), static_cast<int>(sp.second));
      } else {
        ConvertLine(kEncodingUtf8, p, sp.second, out);
      }
      sum += out.len + static_cast<uint8_t>(out.ch[0]);
    }
    double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (s < best) best = s;
    *checksum = sum;
  }
  return best;
}

void Report(const char* label, const Lines& l) {
  size_t sum_copy, sum;
  double copy = BestSeconds(l, true, &sum_copy);
  double conv = BestSeconds(l, false, &sum);
  double mb = l.text.size() / 1e6;
  std::printf("%-10s %6.1f MB %8zu lines  convert %7.1f MB/s (%.3f s)  copy %7.1f MB/s  [%zu]\n", label, mb,
              l.spans.size(), mb / conv, conv, mb / copy, sum);
}
}  // namespace

int main() {
  const size_t na = sizeof kAscii / sizeof *kAscii, nb = sizeof kAccented / sizeof *kAccented;
  Report("ascii", Build(kAscii, na, nullptr, 0));
  Report("accented", Build(kAccented, nb, nullptr, 0));
  Report("mixed", Build(kAscii, na, kAccented, nb));
  Report("scripts", Build(kAscii, na, kScripts, sizeof kScripts / sizeof *kScripts));
  return 0;
}
