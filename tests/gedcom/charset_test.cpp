// The line conversion into code page 437 over tables of cases: one name in
// every encoding, composition, the NFKD and fallback steps, the
// transliteration of other scripts, the 8-bit sets, decoding errors, ANSEL's
// marks before their base, control characters, the 255 cut; and the
// "1 CHAR" names and versions, and the surname capitals.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "gedcom/charset.h"

namespace {
std::string Convert(GedcomEncoding encoding, const std::string& raw) {
  Text out;
  out.Assign("stale");
  ConvertLine(encoding, reinterpret_cast<const uint8_t*>(raw.data()), raw.size(), out);
  return std::string(out.ch, out.len);
}

std::string Repeat(const std::string& s, int n) {
  std::string r;
  for (int i = 0; i < n; i++) r += s;
  return r;
}

// Bytes of a UTF-16 text given as code units.
std::string Utf16(std::initializer_list<uint16_t> units, bool big_endian) {
  std::string r;
  for (uint16_t u : units) {
    char high = static_cast<char>(u >> 8), low = static_cast<char>(u & 0xFF);
    r += big_endian ? high : low;
    r += big_endian ? low : high;
  }
  return r;
}

struct Case {
  GedcomEncoding encoding;
  std::string raw;
  std::string expected;
};

void ExpectCases(const Case* cases, size_t n) {
  for (size_t i = 0; i < n; i++) {
    const Case& c = cases[i];
    EXPECT_EQ(Convert(c.encoding, c.raw), c.expected) << "case " << i << ", encoding " << int(c.encoding);
  }
}

const std::string kJoseMueller = "Jos\x82 /M\x81ller/";
}  // namespace

TEST(ConvertLine, OneNameInEveryEncodingGivesTheSameBytes) {
  const Case cases[] = {
      {kEncodingUtf8, "Jos\xC3\xA9 /M\xC3\xBCller/", kJoseMueller},
      {kEncodingUtf8, "Jose\xCC\x81 /Mu\xCC\x88ller/", kJoseMueller},  // decomposed input
      {kEncodingUtf16Le, Utf16({'J', 'o', 's', 0xE9, ' ', '/', 'M', 0xFC, 'l', 'l', 'e', 'r', '/'}, false),
       kJoseMueller},
      {kEncodingUtf16Be, Utf16({'J', 'o', 's', 0xE9, ' ', '/', 'M', 0xFC, 'l', 'l', 'e', 'r', '/'}, true),
       kJoseMueller},
      {kEncodingAnsel,
       "Jos\xE2"
       "e /M\xE8uller/",
       kJoseMueller},
      {kEncodingWindows1252, "Jos\xE9 /M\xFCller/", kJoseMueller},
      {kEncodingBytes, kJoseMueller, kJoseMueller},
  };
  ExpectCases(cases, std::size(cases));
}

TEST(ConvertLine, CompositionCompatibilityAndFallback) {
  const Case cases[] = {
      {kEncodingUtf8, "e\xCC\x81", "\x82"},           // e + acute composes to é
      {kEncodingUtf8, "\xE2\x84\xAB", "\x8F"},        // Angstrom sign: NFC gives Å
      {kEncodingUtf8, "\xE1\xBA\xBD", "e"},           // ẽ: NFKD, tilde dropped
      {kEncodingUtf8, "\xEF\xAC\x81", "fi"},          // ﬁ ligature
      {kEncodingUtf8, "\xC7\x85\xC2\xBD", "Dz\xAB"},  // ǅ by NFKD; ½ is in code page 437
      {kEncodingUtf8, "\xF0\x9D\x90\x80", "A"},       // mathematical bold A
      {kEncodingUtf8,
       "\xC5\x81\xC3\xB3"
       "d\xC5\xBA",
       "L\xA2"
       "dz"},                                                 // Łódź: Ł by the fallback table
      {kEncodingUtf8, "\xC5\x92", "OE"},                      // Œ
      {kEncodingUtf8, "\xC2\xBE\xC2\xA9", "3/4(C)"},          // NFKD leaves a fraction slash: fallback
      {kEncodingUtf8, "\xEE\x80\x80\xF0\x9F\x98\x80", "??"},  // no form, no transliteration: private use, emoji
      {kEncodingUtf8,
       "x\xCC\x81"
       "y",
       "xy"},  // a mark NFC cannot join is dropped
      {kEncodingUtf8,
       "\xCC\x81"
       "a",
       "a"},                                         // a mark with no base
      {kEncodingUtf8, "a\xCC\xA3\xCC\x81", "a"},     // ạ́: not shown, NFKD gives a
      {kEncodingUtf8, "e\xCC\xB2\xCC\x81", "\x82"},  // acute composes past a low line
  };
  ExpectCases(cases, std::size(cases));
}

TEST(ConvertLine, InvalidUtf8SubpartsAreReadAsWindows1252) {
  const Case cases[] = {
      {kEncodingUtf8, "\xC3(", "A("},          // Ã, by NFKD
      {kEncodingUtf8, "a\xE2\x82", "a\x83,"},  // truncated €: â and ‚
      {kEncodingUtf8, "\xF0\x80", "dEUR"},     // F0 80 is no prefix: ð, then €
      {kEncodingUtf8, "\xED\xA0\x80",
       "\xA1\xFF"
       "EUR"},  // an encoded surrogate: three subparts
      {kEncodingUtf8,
       "\xC0\xAF"
       "b",
       "A b"},                                           // overlong "/": À, and ¯ whose NFKD is a blank
      {kEncodingUtf8, "\x81\x8D\x8F\x90\x9D", "?????"},  // undefined in Windows-1252
      {kEncodingUtf8, "\xC3\xA9\xC3",
       "\x82"
       "A"},  // a valid character, then a cut one
  };
  ExpectCases(cases, std::size(cases));
}

TEST(ConvertLine, Utf16UnitsAndSurrogates) {
  const Case cases[] = {
      {kEncodingUtf16Le, Utf16({0xD835, 0xDC00, 'x'}, false), "Ax"},  // surrogate pair
      {kEncodingUtf16Be, Utf16({0xD835, 0xDC00, 'x'}, true), "Ax"},
      {kEncodingUtf16Le, Utf16({0xD835, 'x'}, false), "?x"},          // lone high surrogate
      {kEncodingUtf16Be, Utf16({'x', 0xDC00}, true), "x?"},           // lone low surrogate
      {kEncodingUtf16Le, Utf16({'A', 0x0152}, false) + "B", "AOE?"},  // odd trailing byte
      {kEncodingUtf16Le, std::string("A\0B", 3), "A?"},
      {kEncodingUtf16Le, Utf16({'e', 0x0301}, false), "\x82"},
      {kEncodingUtf16Le, Utf16({0xE100}, false), "?"},  // not ASCII: U+E100
  };
  ExpectCases(cases, std::size(cases));
}

TEST(ConvertLine, AnselMarksComeBeforeTheirBase) {
  const Case cases[] = {
      {kEncodingAnsel,
       "Jos\xE2"
       "e",
       "Jos\x82"},
      {kEncodingAnsel, "\xE2\xE8u", "\xA3"},  // acute then diaeresis: ú, diaeresis dropped
      {kEncodingAnsel,
       "\xF6\xE2"
       "e",
       "\x82"},                              // low line and acute both follow e
      {kEncodingAnsel, "Jose\xE2", "Jose"},  // a trailing mark has no base
      {kEncodingAnsel, "\xE2 e", " e"},      // a blank is a base
      {kEncodingAnsel, "\xA1\xB5\xC7\xCD",
       "L\x91\xE1"
       "e"},  // Ł æ ß e
      {kEncodingAnsel,
       "a\x80"
       "b\xA0\xFF",
       "a?b??"},                            // undefined bytes
      {kEncodingAnsel, "\xE2\xA0x", "?x"},  // a mark before an undefined byte
  };
  ExpectCases(cases, std::size(cases));
}

// Runs of characters that code page 437 cannot show go through ICU's
// transliteration as one text; what it still cannot give becomes "?".
// The same runs again come from the cache.
TEST(ConvertLine, OtherScriptsAreTransliteratedToLatin) {
  const Case cases[] = {
      {kEncodingUtf8, "\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD /\xD0\xA1\xD0\xBC\xD0\xB8\xD1\x80\xD0\xBD\xD0\xBE\xD0\xB2/",
       "Ivan /Smirnov/"},                                                                 // Иван /Смирнов/
      {kEncodingUtf8, "\xD0\xA9\xD1\x83\xD0\xBA\xD0\xB8\xD0\xBD", "Shchukin"},            // Щукин, BGN
      {kEncodingUtf8, "\xD0\xA5\xD1\x80\xD1\x83\xD1\x89\xD1\x91\xD0\xB2", "Khrushchev"},  // ё after щ
      {kEncodingUtf8, "\xCE\x95\xCE\xBB\xCE\xAD\xCE\xBD\xCE\xB7", "Eleni"},  // Ελένη: Greek as a whole
      {kEncodingUtf8, "\xCE\xA3\xCF\x89\xCE\xBA\xCF\x81\xCE\xAC\xCF\x84\xCE\xB7\xCF\x82",
       "Sokratis"},                                                 // Σωκράτης: Σ not shown as code page 437's
      {kEncodingUtf8, "\xD7\x9B\xD7\x94\xD7\x9F", "khn"},           // כהן
      {kEncodingUtf8, "\xD9\x85\xD8\xAD\xD9\x85\xD8\xAF", "mhmd"},  // محمد
      {kEncodingUtf8, "\xE5\xBC\xA0\xE4\xBC\x9F", "zhang wei"},     // 张伟
      {kEncodingUtf8, "\xE3\x82\x84\xE3\x81\xBE\xE3\x81\xA0", "yamada"},     // やまだ
      {kEncodingUtf8, "\xEA\xB9\x80\xEB\xAF\xBC\xEC\xA4\x80", "gimminjun"},  // 김민준
      {kEncodingUtf8, "\xE1\x84\x80\xE1\x85\xB5\xE1\x86\xB7", "gim"},        // 김 as jamo: composed first
      {kEncodingUtf8, "\xE0\xA4\x95\xE0\xA4\xBF", "ki"},                     // कि: the vowel sign stays in the run
      {kEncodingUtf8, "\xE1\x83\x9C\xE1\x83\x98\xE1\x83\x9C\xE1\x83\x9D", "nino"},  // ნინო
      // Latin letters keep their code page 437 forms beside a transliterated run.
      {kEncodingUtf8, "Jos\xC3\xA9 \xD0\x96\xD1\x83\xD0\xBA\xD0\xBE\xD0\xB2", "Jos\x82 Zhukov"},
      {kEncodingUtf8, "\xC7\xBF", "o"},  // ǿ: Latin without a form, by ICU too
      {kEncodingUtf8,
       "a\xE2\x80\x8F"
       "b\xC2\xAD"
       "c",
       "abc"},                               // right-to-left mark, soft hyphen: dropped
      {kEncodingUtf8, "\xEF\xBF\xBD", "?"},  // U+FFFD stays "?"
      {kEncodingUtf16Le, Utf16({0x0421, 0x0438, 0x043C}, false), "Sim"},
      {kEncodingUtf8, Repeat("\xE5\xBC\xA0", 100), Repeat("zhang ", 42) + "zha"},  // cut to 255
  };
  ExpectCases(cases, std::size(cases));
  // Again, from the cache of runs met before, and once more after thousands
  // of other runs have passed through it.
  ExpectCases(cases, std::size(cases));
  for (uint32_t c = 0x4E00; c < 0x4E00 + 6000; c++) {
    const char utf8[] = {static_cast<char>(0xE0 | c >> 12), static_cast<char>(0x80 | (c >> 6 & 0x3F)),
                         static_cast<char>(0x80 | (c & 0x3F))};
    Convert(kEncodingUtf8, std::string(utf8, 3));
  }
  ExpectCases(cases, std::size(cases));
}

// Whether the ICU module is mapped into this process.
bool IcuModuleLoaded() {
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line))
    if (line.find("wallchart-icu.so") != std::string::npos) return true;
  return false;
}

// In a fresh process: Latin text in every set leaves ICU unloaded; the
// first line in another script loads it.
TEST(ConvertLineDeathTest, IcuIsLoadedOnlyForTextThatNeedsIt) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        Convert(kEncodingUtf8,
                "Jos\xC3\xA9 \xC5\x81\xC3\xB3"
                "d\xC5\xBA \xC5\x92 \xE2\x80\x9Cq\xE2\x80\x9D");
        Convert(kEncodingUtf16Le, Utf16({'J', 0xE9, 0x0141}, false));
        Convert(kEncodingWindows1250,
                "Stanis\xB3"
                "aw");
        Convert(kEncodingAnsel,
                "\xA1\xE2"
                "e");
        const bool before = IcuModuleLoaded();
        const bool transliterated = Convert(kEncodingUtf8, "\xD0\x96\xD1\x83\xD0\xBA") == "Zhuk";  // Жук
        std::exit(before ? 1 : !transliterated ? 2 : !IcuModuleLoaded() ? 3 : 0);
      },
      ::testing::ExitedWithCode(0), "");
}

// The 8-bit sets named by the header, read through iconv.
TEST(ConvertLine, EightBitSetsByTheirNames) {
  const Case cases[] = {
      {kEncodingWindows1250,
       "Stanis\xB3"
       "aw \x8A"
       "afr\xE1nek",
       "Stanislaw Safr\xA0nek"},  // ł Š á
      {kEncodingWindows1251, "\xD1\xEC\xE8\xF0\xED\xEE\xE2", "Smirnov"},
      {kEncodingWindows1253, "\xC5\xEB\xDD\xED\xE7", "Eleni"},
      {kEncodingWindows1254, "\xDE\xFE\xFD\xD0", "SsiG"},   // Ş ş ı Ğ
      {kEncodingWindows1257, "\xC0\xE0\xEF", "Aal"},        // Ą ą ļ
      {kEncodingMacRoman, "\x8E\x9A\xA7", "\x82\x94\xE1"},  // é ö ß
      {kEncodingCp850, "\x82\x9B\xE1", "\x82o\xE1"},        // é ø ß
      {kEncodingIso8859_2,
       "\xB3\xF3"
       "d\xBC",
       "l\xA2"
       "dz"},                                      // łódź
      {kEncodingIso8859_5, "\xC1\xDC", "Sm"},      // См
      {kEncodingIso8859_15, "\xA4\xBC", "EUROE"},  // € Œ
      {kEncodingWindows1250, "plain", "plain"},
  };
  ExpectCases(cases, std::size(cases));
}

TEST(ConvertLine, Windows1252) {
  const Case cases[] = {
      {kEncodingWindows1252, "\x80\x85\x9C\x8A", "EUR...oeS"},
      {kEncodingWindows1252, "\x81\x8D\x8F\x90\x9D", "?????"},
      {kEncodingWindows1252, "\xC5\xD1\xF1\xFF", "\x8F\xA5\xA4\x98"},
  };
  ExpectCases(cases, std::size(cases));
}

TEST(ConvertLine, ControlCharactersBecomeQuestionMarksInEveryEncoding) {
  const std::string controls(
      "A\x01"
      "B\x7F"
      "C\x1F\0",
      7);
  const Case cases[] = {
      {kEncodingBytes, controls + "\x82", "A?B?C??\x82"},
      {kEncodingUtf8, controls, "A?B?C??"},
      {kEncodingUtf8, controls + "\xC3\xA9", "A?B?C??\x82"},
      {kEncodingUtf8,
       "\xC2\x85\xC2\x9F"
       "a",
       "??a"},  // C1 controls
      {kEncodingAnsel,
       controls + "\xE2"
                  "e",
       "A?B?C??\x82"},
      {kEncodingWindows1252, controls + "\xE9", "A?B?C??\x82"},
      {kEncodingUtf16Le, Utf16({'A', 1, 'B', 0x7F, 0x85}, false), "A?B??"},
      {kEncodingUtf16Be, Utf16({'A', 1, 'B', 0x7F}, true), "A?B?"},
  };
  ExpectCases(cases, std::size(cases));
}

TEST(ConvertLine, CutTo255AfterConversion) {
  const Case cases[] = {
      {kEncodingBytes, Repeat("x", 300), Repeat("x", 255)},
      {kEncodingUtf8, Repeat("\xC3\xA9", 300), Repeat("\x82", 255)},
      {kEncodingUtf8, Repeat("e\xCC\x81", 300), Repeat("\x82", 255)},  // 900 bytes, 255 characters
      {kEncodingUtf8, Repeat("\xC5\x92", 200), Repeat("OE", 127) + "O"},
      {kEncodingUtf8, Repeat("a\xCC\xB2", 250) + "bcdefgh", Repeat("a", 250) + "bcdef"},
      {kEncodingUtf16Le, Utf16({'x'}, false) + Repeat(Utf16({'y'}, false), 300), "x" + Repeat("y", 254)},
      {kEncodingWindows1252, Repeat("\x80", 100), Repeat("EUR", 85)},
      {kEncodingAnsel,
       Repeat("\xE2"
              "e",
              256),
       Repeat("\x82", 255)},
      // NFC can lengthen a line: each U+0344 becomes two marks (no base: dropped).
      {kEncodingUtf8, "x" + Repeat("\xCD\x84", 1000) + "y", "xy"},
  };
  ExpectCases(cases, std::size(cases));
}

TEST(ConvertLine, EmptyLineClearsTheResult) {
  for (GedcomEncoding e : {kEncodingBytes, kEncodingUtf8, kEncodingUtf16Le, kEncodingUtf16Be, kEncodingAnsel,
                           kEncodingWindows1252, kEncodingWindows1250, kEncodingMacRoman})
    EXPECT_EQ(Convert(e, ""), "") << int(e);
}

TEST(EncodingFromCharValue, NamesBlanksAndCase) {
  struct NameCase {
    const char* value;
    GedcomEncoding expected;
  };
  const NameCase cases[] = {
      {"UTF-8", kEncodingUtf8},
      {" utf8\t", kEncodingUtf8},
      {"UNICODE", kEncodingUtf16Le},
      {"\tUnicode ", kEncodingUtf16Le},
      {"ANSEL", kEncodingAnsel},
      {"ansel", kEncodingAnsel},
      {"ANSI", kEncodingWindows1252},
      {"Windows", kEncodingWindows1252},
      {"CP1252", kEncodingWindows1252},
      {"iso-8859-1", kEncodingWindows1252},
      {"LATIN1", kEncodingWindows1252},
      {"IBMPC", kEncodingBytes},
      {"IBM", kEncodingBytes},
      {"DOS", kEncodingBytes},
      {"ASCII", kEncodingBytes},
      {"", kEncodingBytes},
      {"UTF-16", kEncodingBytes},
      {"UTF-8X", kEncodingBytes},
      {"UTF 8", kEncodingBytes},
      {"ANSEL ANSI", kEncodingBytes},
      {"WINDOWS-1250", kEncodingWindows1250},
      {"cp1251", kEncodingWindows1251},
      {"Windows1257", kEncodingWindows1257},
      {"CP-1254", kEncodingWindows1254},
      {"WINDOWS-1252", kEncodingWindows1252},
      {"CP1259", kEncodingBytes},
      {"MACINTOSH", kEncodingMacRoman},
      {"IBM WINDOWS", kEncodingBytes},
      {"CP437", kEncodingBytes},
      {"IBM850", kEncodingCp850},
      {"ISO-8859-2", kEncodingIso8859_2},
      {"iso8859-5", kEncodingIso8859_5},
      {"ISO_8859-15", kEncodingIso8859_15},
      {"ISO-8859-12", kEncodingBytes},
      {"ISO-8859-", kEncodingBytes},
      {"CP", kEncodingBytes},
  };
  for (const NameCase& c : cases)
    EXPECT_EQ(EncodingFromCharValue(c.value, std::strlen(c.value)), c.expected) << '"' << c.value << '"';
  // The length counts, not a terminating zero.
  EXPECT_EQ(EncodingFromCharValue("ANSELX", 5), kEncodingAnsel);
}

// "2 VERS" under "1 CHAR" picks the code page of ANSI and of IBMPC.
TEST(EncodingFromCharValue, VersionUnderTheName) {
  struct VersionCase {
    const char* value;
    const char* version;
    GedcomEncoding expected;
  };
  const VersionCase cases[] = {
      {"ANSI", "1250", kEncodingWindows1250},      {"ANSI", " 1251 ", kEncodingWindows1251},
      {"ansi", "1253", kEncodingWindows1253},      {"ANSI", "1254", kEncodingWindows1254},
      {"ANSI", "1257", kEncodingWindows1257},      {"ANSI", "Windows-1250", kEncodingWindows1250},
      {"WINDOWS", "CP1251", kEncodingWindows1251}, {"ANSI", "1252", kEncodingWindows1252},
      {"ANSI", "5.5", kEncodingWindows1252},       {"ANSI", "", kEncodingWindows1252},
      {"ANSI", "850", kEncodingWindows1252},       {"IBMPC", "850", kEncodingCp850},
      {"IBM WINDOWS", "850", kEncodingCp850},      {"IBMPC", "437", kEncodingBytes},
      {"IBMPC", "1250", kEncodingBytes},           {"UTF-8", "1250", kEncodingUtf8},
      {"CP1250", "1251", kEncodingWindows1250},  // the name holds its own number
  };
  for (const VersionCase& c : cases)
    EXPECT_EQ(EncodingFromCharValue(c.value, std::strlen(c.value), c.version, std::strlen(c.version)), c.expected)
        << '"' << c.value << "\" / \"" << c.version << '"';
}

TEST(SurnameCapital, LettersAndAccentedSmallLetters) {
  const uint8_t pairs[][2] = {
      {0x81, 0x9A}, {0x82, 0x90}, {0x83, 'A'}, {0x84, 0x8E}, {0x85, 'A'},  {0x86, 0x8F}, {0x87, 0x80},
      {0x88, 'E'},  {0x89, 'E'},  {0x8A, 'E'}, {0x8B, 'I'},  {0x8C, 'I'},  {0x8D, 'I'},  {0x91, 0x92},
      {0x93, 'O'},  {0x94, 0x99}, {0x95, 'O'}, {0x96, 'U'},  {0x97, 'U'},  {0x98, 'Y'},  {0xA0, 'A'},
      {0xA1, 'I'},  {0xA2, 'O'},  {0xA3, 'U'}, {0xA4, 0xA5}, {0xE5, 0xE4}, {0xED, 0xE8},
  };
  uint8_t expected[256];
  for (int c = 0; c < 256; c++) expected[c] = static_cast<uint8_t>(c);
  for (int c = 'a'; c <= 'z'; c++) expected[c] = static_cast<uint8_t>(c - 32);
  for (const auto& p : pairs) expected[p[0]] = p[1];
  for (int c = 0; c < 256; c++) EXPECT_EQ(SurnameCapital(static_cast<uint8_t>(c)), expected[c]) << "byte " << c;
}

// A UTF-8 line of Latin letters is converted in one pass; any other goes
// through decoding and normalization. The same characters as UTF-16, which
// always take that longer way, must give the same bytes: random texts of
// ASCII (controls too), Latin letters on both sides of the one-pass range,
// combining marks, other scripts and characters past the 255 cut.
TEST(ConvertLine, Utf8LatinLinesAsTheirUtf16Twins) {
  const uint32_t pool[] = {'a',   'E',   ' ',   '/',   0x09,  0x7F,   0x85,   0xA0,   0xC9,
                           0xE9,  0xF1,  0xFC,  0xFF,  0x141, 0x17E,  0x1F0,  0x24F,  0x250,
                           0x2C6, 0x301, 0x308, 0x327, 0x3A9, 0x1E9E, 0x2126, 0x4E2D, 0x1F600};
  uint32_t seed = 77;
  for (int i = 0; i < 2000; i++) {
    std::string utf8, utf16;
    int length = i % 100 == 0 ? 300 : 1 + i % 40;
    bool latin = i % 2 == 0;  // every other text only from the one-pass range
    for (int k = 0; k < length; k++) {
      seed = seed * 1103515245u + 12345u;
      uint32_t c = pool[(seed >> 16) % (latin ? 17 : sizeof pool / sizeof *pool)];
      if (c < 0x80) {
        utf8 += static_cast<char>(c);
      } else if (c < 0x800) {
        utf8 += static_cast<char>(0xC0 | (c >> 6));
        utf8 += static_cast<char>(0x80 | (c & 0x3F));
      } else if (c < 0x10000) {
        utf8 += static_cast<char>(0xE0 | (c >> 12));
        utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        utf8 += static_cast<char>(0x80 | (c & 0x3F));
      } else {
        utf8 += static_cast<char>(0xF0 | (c >> 18));
        utf8 += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        utf8 += static_cast<char>(0x80 | (c & 0x3F));
      }
      auto unit = [&](uint32_t u) {
        utf16 += static_cast<char>(u & 0xFF);
        utf16 += static_cast<char>(u >> 8);
      };
      if (c < 0x10000) {
        unit(c);
      } else {
        unit(0xD800 + ((c - 0x10000) >> 10));
        unit(0xDC00 + ((c - 0x10000) & 0x3FF));
      }
    }
    EXPECT_EQ(Convert(kEncodingUtf8, utf8), Convert(kEncodingUtf16Le, utf16)) << i;
  }
}
