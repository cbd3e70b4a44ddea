// Writes a synthetic, valid GEDCOM file for the import benchmark: 32,000
// individuals and 16,000 families in number order, CR LF line ends, every
// individual with name, birth, death, christening, residence and FAMC.
// Family f has husband 2f and wife 2f + 1, so the tree is one big ancestry.
#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT.GED\n", argv[0]);
    return 2;
  }
  const int kIndividuals = 32000, kFamilies = 16000;
  static const char* const kGiven[] = {"John", "Mary", "William", "Elizabeth", "Thomas", "Sarah", "James", "Anne"};
  static const char* const kSurname[] = {"Smith", "Taylor", "Brown", "Wilson", "Johnson", "Walker", "Wright"};
  static const char* const kPlace[] = {"Oakdale, Brown County, Kansas, USA", "Little Rock, Pulaski County, Arkansas",
                                       "Bath, Somerset, England", "Saint Johns Parish Church of the Holy Cross"};
  FILE* out = std::fopen(argv[1], "wb");
  if (!out) return 1;
  std::fprintf(out, "0 HEAD\r\n1 SOUR BENCH\r\n1 GEDC\r\n2 VERS 5.5\r\n1 CHAR ASCII\r\n");
  for (int i = 1; i <= kIndividuals; i++) {
    int year = 1990 - (31 - __builtin_clz(static_cast<unsigned>(i))) * 28;
    std::fprintf(out, "0 @I%d@ INDI\r\n1 NAME %s Middle%d /%s/\r\n1 SEX %c\r\n", i, kGiven[i % 8], i % 97,
                 kSurname[i % 7], i % 2 ? 'F' : 'M');
    std::fprintf(out, "1 BIRT\r\n2 DATE %d MAR %d\r\n2 PLAC %s\r\n", 1 + i % 28, year, kPlace[i % 4]);
    std::fprintf(out, "1 DEAT\r\n2 DATE ABT %d\r\n2 PLAC %s\r\n", year + 60, kPlace[(i + 1) % 4]);
    std::fprintf(out, "1 CHR\r\n2 DATE %d APR %d\r\n2 PLAC %s\r\n", 1 + i % 28, year, kPlace[(i + 2) % 4]);
    std::fprintf(out, "1 RESI\r\n2 PLAC %s\r\n", kPlace[(i + 3) % 4]);
    std::fprintf(out, "1 FAMC @F%d@\r\n", i < 2 ? 1 : (i / 2 > kFamilies ? kFamilies : i / 2));
  }
  for (int f = 1; f <= kFamilies; f++) {
    std::fprintf(out, "0 @F%d@ FAM\r\n1 HUSB @I%d@\r\n", f, 2 * f);
    if (2 * f + 1 <= kIndividuals) std::fprintf(out, "1 WIFE @I%d@\r\n", 2 * f + 1);
    std::fprintf(out, "1 CHIL @I%d@\r\n", f);
  }
  std::fprintf(out, "0 TRLR\r\n");
  return std::fclose(out) == 0 ? 0 : 1;
}
