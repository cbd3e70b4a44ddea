// Writes a synthetic, valid GEDCOM file for the import benchmark: 32,000
// individuals (or the number given) and half as many families in number order, CR LF line ends, every
// individual with name, birth, death, christening, residence and FAMC.
// Family f has husband 2f and wife 2f + 1, so the tree is one big ancestry.
// With "mixed", the file is UTF-8 with accented names, and each family
// stands among the individuals, right after its wife; "scripts" is the same
// with names in Cyrillic, Greek, Chinese and other scripts, which the import
// transliterates.
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Every value written is worked out from the record number, with nothing random, so the same
// arguments give the same bytes on each run. The options settle the name tables, the character set
// in the header and where families stand; one loop then writes the individuals in number order.
// Family records all come from one lambda, called either inside that loop or in the loop after it,
// and the two ranges meet so that each family is written once. The exit code is 2 for bad
// arguments and 1 when the file can't be opened or closed.
int main(int argc, char** argv) {
  // Choosing scripts sets mixed as well: the header and the placing of families test mixed alone,
  // while the name tables test scripts first.
  bool mixed = false, scripts = false;
  int people = 32000;
  for (int i = 2; i < argc; i++) {
    // Options may come in any order, and the last number given counts. Any other word goes to
    // atoi, which gives 0 for "mixd", so a misspelt option ends in the usage message.
    if (std::strcmp(argv[i], "mixed") == 0)
      mixed = true;
    else if (std::strcmp(argv[i], "scripts") == 0)
      mixed = scripts = true;
    else
      people = std::atoi(argv[i]);
  }
  if (argc < 2 || people < 2 || people > 32000) {
    std::fprintf(stderr, "usage: %s OUTPUT.GED [mixed|scripts] [PEOPLE, 2 to 32000]\n", argv[0]);
    return 2;
  }
  const int kIndividuals = people, kFamilies = people / 2;
  // The given-name tables must keep 8 entries and the surname tables 7, since the loop indexes
  // them with i % 8 and i % 7. As 8 and 7 share no factor, a pair of names comes back only after
  // 56 people.
  static const char* const kGiven[] = {"John", "Mary", "William", "Elizabeth", "Thomas", "Sarah", "James", "Anne"};
  static const char* const kSurname[] = {"Smith", "Taylor", "Brown", "Wilson", "Johnson", "Walker", "Wright"};
  // Some literals are split because a hex escape takes in every hex digit after it: unsplit, the a
  // after \xAF would join the escape.
  static const char* const kGivenUtf8[] = {"Jos\xC3\xA9",
                                           "Ma\xC3\xAF"
                                           "a",
                                           "Wilhelm",
                                           "\xC5\x81ucja",
                                           "Thomas",
                                           "Zo\xC3\xAB",
                                           "J\xC3\xBCrgen",
                                           "Ren\xC3\xA9"
                                           "e"};
  static const char* const kSurnameUtf8[] = {"M\xC3\xBCller",
                                             "Bront\xC3\xAB",
                                             "Brown",
                                             "Nu\xC3\xB1"
                                             "ez",
                                             "Johnson",
                                             "\xC3\x98stergaard",
                                             "Wright"};
  static const char* const kGivenScripts[] = {"\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD",                   // Иван
                                              "\xCE\x95\xCE\xBB\xCE\xAD\xCE\xBD\xCE\xB7",           // Ελένη
                                              "\xE4\xBC\x9F",                                       // 伟
                                              "\xD7\x93\xD7\x95\xD7\x93",                           // דוד
                                              "\xD0\x9E\xD0\xBB\xD1\x8C\xD0\xB3\xD0\xB0",           // Ольга
                                              "\xE3\x81\x95\xE3\x81\x8F\xE3\x82\x89",               // さくら
                                              "\xEB\xAF\xBC\xEC\xA4\x80",                           // 민준
                                              "\xE1\x83\x9C\xE1\x83\x98\xE1\x83\x9C\xE1\x83\x9D"};  // ნინო
  static const char* const kSurnameScripts[] = {"\xD0\xA1\xD0\xBC\xD0\xB8\xD1\x80\xD0\xBD\xD0\xBE\xD0\xB2",  // Смирнов
                                                "\xCE\xA0\xCE\xB1\xCF\x80\xCE\xB1\xCE\xB4\xCF\x8C\xCF\x80\xCE\xBF\xCF"
                                                "\x85\xCE\xBB\xCE\xBF\xCF\x82",  // Παπαδόπουλος
                                                "\xE5\xBC\xA0",                  // 张
                                                "\xD7\x9B\xD7\x94\xD7\x9F",      // כהן
                                                "\xD0\x9F\xD0\xB5\xD1\x82\xD1\x80\xD0\xBE\xD0\xB2\xD0\xB0",  // Петрова
                                                "\xE5\xB1\xB1\xE7\x94\xB0",                                  // 山田
                                                "\xEA\xB9\x80"};                                             // 김
  static const char* const kPlace[] = {"Oakdale, Brown County, Kansas, USA", "Little Rock, Pulaski County, Arkansas",
                                       "Bath, Somerset, England", "Saint Johns Parish Church of the Holy Cross"};
  // Binary mode keeps the CR LF pairs exactly as written on any platform.
  FILE* out = std::fopen(argv[1], "wb");
  if (!out) return 1;
  std::fprintf(out, "0 HEAD\r\n1 SOUR BENCH\r\n1 GEDC\r\n2 VERS 5.5\r\n1 CHAR %s\r\n", mixed ? "UTF-8" : "ASCII");
  auto family = [&](int f) {
    std::fprintf(out, "0 @F%d@ FAM\r\n1 HUSB @I%d@\r\n", f, 2 * f);
    // With an even count the last family has no wife: for 32000 people, family 16000 has husband
    // 32000, and 32001 doesn't exist.
    if (2 * f + 1 <= kIndividuals) std::fprintf(out, "1 WIFE @I%d@\r\n", 2 * f + 1);
    std::fprintf(out, "1 CHIL @I%d@\r\n", f);
  };
  for (int i = 1; i <= kIndividuals; i++) {
    // The highest set bit of i is its generation, 28 years each: person 1 is born in 1990, 2 and 3
    // in 1962, 32000 (bit 14) in 1598. The builtin is undefined for 0, so i must start at 1.
    int year = 1990 - (31 - __builtin_clz(static_cast<unsigned>(i))) * 28;
    std::fprintf(out, "0 @I%d@ INDI\r\n1 NAME %s Middle%d /%s/\r\n1 SEX %c\r\n", i,
                 (scripts ? kGivenScripts
                  : mixed ? kGivenUtf8
                          : kGiven)[i % 8],
                 i % 97,
                 (scripts ? kSurnameScripts
                  : mixed ? kSurnameUtf8
                          : kSurname)[i % 7],
                 i % 2 ? 'F' : 'M');
    // The day stays within 1 to 28, valid in any month. The four places rotate, so each person
    // names all of them: for i = 5, birth takes entry 1, death 2, christening 3 and residence 0.
    std::fprintf(out, "1 BIRT\r\n2 DATE %d MAR %d\r\n2 PLAC %s\r\n", 1 + i % 28, year, kPlace[i % 4]);
    std::fprintf(out, "1 DEAT\r\n2 DATE ABT %d\r\n2 PLAC %s\r\n", year + 60, kPlace[(i + 1) % 4]);
    std::fprintf(out, "1 CHR\r\n2 DATE %d APR %d\r\n2 PLAC %s\r\n", 1 + i % 28, year, kPlace[(i + 2) % 4]);
    std::fprintf(out, "1 RESI\r\n2 PLAC %s\r\n", kPlace[(i + 3) % 4]);
    std::fprintf(out, "1 FAMC @F%d@\r\n", i < 2 ? 1 : (i / 2 > kFamilies ? kFamilies : i / 2));
    // Person 1 is odd too, but 1 / 2 gives family 0, which doesn't exist.
    if (mixed && i % 2 == 1 && i / 2 >= 1 && i / 2 <= kFamilies) family(i / 2);
  }
  // In a mixed file only a family without a wife is left: 32000 people give a start of 16000, one
  // family, while 31999 give 16000 against 15999 families, so none.
  for (int f = mixed ? (kIndividuals - 1) / 2 + 1 : 1; f <= kFamilies; f++) family(f);
  std::fprintf(out, "0 TRLR\r\n");
  // Closing writes out what is still buffered, so a failure there must show in the exit code.
  return std::fclose(out) == 0 ? 0 : 1;
}
