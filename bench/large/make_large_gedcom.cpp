// Writes a large GEDCOM file modelled on real trees for the large-file
// benchmark. The sizes stand for:
//   100,000 people: a one-name study or a county family-history society's
//     merged file;
//   500,000 people: a national society's lineage-linked database export;
//   1,000,000 people: the export of a whole online collaborative tree.
// The tree grows forward from founder couples over ten to fifteen
// generations. Each family has 0 to 8 children; about three in five
// children marry: seven in ten someone of the same generation from another
// family of the tree, most others someone married in from outside it (no
// parents recorded), two in a hundred a cousin.
// Parents are missing at random: one family in twenty lacks its husband or
// its wife, one child in twenty-five lacks its FAMC line. Every person has
// SEX, FAMS/FAMC and a change date; births are dated and placed for 85%,
// christenings for 25%, deaths for 55%, residences for 20%, burials for
// 30%; a third carry a note of one to three lines, half an event carries a
// source citation with a page, one person in 40 a source record of their
// own. UTF-8 with accented names, LF line ends (as most exports today),
// individuals first in the order of their numbers, then the families, as
// online exports write them.
// Usage: wallchart_make_large_gedcom OUTPUT.GED PEOPLE [SEED]
// Prints the cross-reference of the youngest person of the last generation
// whose ancestry is deepest (the benchmark's root) on standard output.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {
uint64_t state = 88172645463325252ull;
uint32_t Next() {  // xorshift64
  state ^= state << 13;
  state ^= state >> 7;
  state ^= state << 17;
  return static_cast<uint32_t>(state >> 16);
}
int Below(int n) { return static_cast<int>(Next() % static_cast<uint32_t>(n)); }
bool Chance(int percent) { return Below(1000) < percent * 10; }

struct Person {
  int32_t famc = -1;  // parent family, -1 for none recorded
  int32_t fams = -1;  // the family of the person's (one) marriage
  int16_t born = 0;
  int16_t generation = 0;
  bool male = false;
  bool linked = true;  // the FAMC line is written
};
struct Family {
  int32_t husband = -1, wife = -1;
  bool husbandShown = true, wifeShown = true;
  int16_t married = 0;
  std::vector<int32_t> children;
};

std::vector<Person> people;
std::vector<Family> families;

const char* const kGivenMale[] = {"John",   "William", "Thomas", "James",       "George",        "Jos\xC3\xA9",
                                  "Henry",  "Charles", "Robert", "Edward",      "J\xC3\xBCrgen", "Pierre",
                                  "Samuel", "Joseph",  "Hans",   "\xC3\x93scar"};
const char* const kGivenFemale[] = {"Mary",
                                    "Elizabeth",
                                    "Sarah",
                                    "Anne",
                                    "Margaret",
                                    "Zo\xC3\xAB",
                                    "Jane",
                                    "Catherine",
                                    "Ellen",
                                    "Hannah",
                                    "Ren\xC3\xA9"
                                    "e",
                                    "Marie",
                                    "Grace",
                                    "\xC5\x81ucja",
                                    "Ingrid",
                                    "Agnes"};
const char* const kSurname[] = {"Smith",
                                "Taylor",
                                "Brown",
                                "Wilson",
                                "M\xC3\xBCller",
                                "Bront\xC3\xAB",
                                "Walker",
                                "Wright",
                                "Nu\xC3\xB1"
                                "ez",
                                "\xC3\x98stergaard",
                                "Johnson",
                                "Roberts",
                                "Hughes",
                                "Evans",
                                "Green",
                                "Hall",
                                "Wood",
                                "Clarke",
                                "Baker",
                                "Carter",
                                "van der Berg",
                                "O'Brien",
                                "MacDonald",
                                "Fitzwilliam-Hargreaves"};
const char* const kTown[] = {"Oakdale", "Little Rock",  "Bath", "Saint Johns", "Ballymore", "Oberndorf",
                             "Lyon",    "Kristiansand", "York", "Boston",      "Halifax",   "Ystrad"};
const char* const kRegion[] = {"Brown County, Kansas, USA",
                               "Pulaski County, Arkansas, USA",
                               "Somerset, England",
                               "County Westmeath, Ireland",
                               "Bavaria, Germany",
                               "Rh\xC3\xB4ne, France",
                               "Vest-Agder, Norway",
                               "Yorkshire, England",
                               "Suffolk County, Massachusetts, USA",
                               "Glamorgan, Wales"};
const char* const kMonth[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
const char* const kQualifier[] = {"", "", "", "", "ABT ", "BEF ", "AFT ", "EST "};

int Surname(int32_t p) {
  // The surname follows the father's line; married-in people have their own.
  for (int32_t at = p; at >= 0;) {
    const Person& q = people[at];
    if (q.famc < 0 || families[q.famc].husband < 0)
      return static_cast<int>((static_cast<uint32_t>(at) * 2654435761u) >> 8) % 25;
    at = families[q.famc].husband;
  }
  return 0;
}

int32_t NewPerson(bool male, int16_t born, int16_t generation, int32_t famc) {
  Person p;
  p.male = male;
  p.born = born;
  p.generation = generation;
  p.famc = famc;
  people.push_back(p);
  return static_cast<int32_t>(people.size() - 1);
}

int32_t NewFamily(int32_t husband, int32_t wife, int16_t married) {
  Family f;
  f.husband = husband;
  f.wife = wife;
  f.married = married;
  families.push_back(f);
  const int32_t id = static_cast<int32_t>(families.size() - 1);
  people[husband].fams = people[wife].fams = id;
  return id;
}

void Grow(int target) {
  const int founders = target / 100 + 2;
  for (int i = 0; i < founders; i++) {
    int16_t born = static_cast<int16_t>(1560 + Below(40));
    int32_t h = NewPerson(true, born, 0, -1), w = NewPerson(false, static_cast<int16_t>(born + Below(8)), 0, -1);
    NewFamily(h, w, static_cast<int16_t>(born + 22 + Below(6)));
  }
  // The unmarried child waiting for a cousin, by the grandparents' family
  // and sex; the children waiting for a spouse, by generation and sex.
  std::vector<int32_t> cousins[2];
  std::vector<int32_t> single[16][2];
  for (size_t f = 0; static_cast<int>(people.size()) < target; f++) {
    if (f == families.size()) {  // every family has had its children: start a new founder line
      int16_t born = static_cast<int16_t>(1600 + Below(200));
      NewFamily(NewPerson(true, born, 0, -1), NewPerson(false, born, 0, -1), static_cast<int16_t>(born + 25));
    }
    const int16_t generation = static_cast<int16_t>(people[families[f].husband].generation + 1);
    const int children = Below(100) < 12 ? 0 : 1 + Below(Below(100) < 70 ? 4 : 8);
    for (int c = 0; c < children && static_cast<int>(people.size()) < target; c++) {
      const bool male = Chance(50);
      const int32_t child = NewPerson(male, static_cast<int16_t>(families[f].married + 1 + 2 * c + Below(2)),
                                      generation, static_cast<int32_t>(f));
      families[f].children.push_back(child);
      if (generation >= 15 || !Chance(60)) continue;
      int32_t spouse = -1;
      // A cousin: a child of a sibling of one parent, waiting under the same grandparents.
      const int32_t grand = people[families[f].husband].famc;
      if (grand >= 0 && Chance(2)) {
        std::vector<int32_t>& other = cousins[male ? 0 : 1];
        if (static_cast<size_t>(grand) < other.size() && other[grand] >= 0 &&
            people[other[grand]].famc != static_cast<int32_t>(f) && people[other[grand]].fams < 0) {
          spouse = other[grand];
          other[grand] = -1;
        } else {
          std::vector<int32_t>& mine = cousins[male ? 1 : 0];
          if (mine.size() <= static_cast<size_t>(grand)) mine.resize(static_cast<size_t>(grand) + 1, -1);
          mine[grand] = child;
          continue;
        }
      } else if (Chance(72)) {
        // Someone of the same generation from another family of the tree, or
        // the child waits to be chosen.
        std::vector<int32_t>& other = single[generation][male ? 0 : 1];
        while (!other.empty() && spouse < 0) {
          const size_t k = static_cast<size_t>(Below(static_cast<int>(other.size())));
          const int32_t candidate = other[k];
          other[k] = other.back();
          other.pop_back();
          if (people[candidate].fams < 0 && people[candidate].famc != static_cast<int32_t>(f)) spouse = candidate;
        }
        if (spouse < 0) {
          single[generation][male ? 1 : 0].push_back(child);
          continue;
        }
      }
      if (spouse < 0) {  // married in: no parents recorded
        if (static_cast<int>(people.size()) >= target) break;
        spouse = NewPerson(!male, static_cast<int16_t>(people[child].born - 3 + Below(7)), generation, -1);
      }
      const int32_t husband = male ? child : spouse, wife = male ? spouse : child;
      NewFamily(husband, wife, static_cast<int16_t>(people[child].born + 20 + Below(10)));
    }
  }
  // Parents missing at random.
  for (Family& f : families) {
    if (Chance(5)) (Chance(50) ? f.husbandShown : f.wifeShown) = false;
  }
  for (Person& p : people)
    if (p.famc >= 0 && Chance(4)) p.linked = false;
}

void Date(FILE* out, int year) {
  const int kind = Below(10);
  if (kind < 6)
    std::fprintf(out, "2 DATE %d %s %d\n", 1 + Below(28), kMonth[Below(12)], year);
  else if (kind < 8)
    std::fprintf(out, "2 DATE %s%d\n", kQualifier[Below(8)], year);
  else if (kind < 9)
    std::fprintf(out, "2 DATE %s %d\n", kMonth[Below(12)], year);
  else
    std::fprintf(out, "2 DATE BET %d AND %d\n", year - 1, year + 1);
}

void Place(FILE* out) { std::fprintf(out, "2 PLAC %s, %s\n", kTown[Below(12)], kRegion[Below(10)]); }

void Citation(FILE* out, int sources) {
  if (sources > 0 && Chance(50))
    std::fprintf(out, "2 SOUR @S%d@\n3 PAGE Page %d, entry %d\n", 1 + Below(sources), 1 + Below(400), 1 + Below(60));
}

void Event(FILE* out, const char* tag, int year, int sources, bool place = true) {
  std::fprintf(out, "1 %s\n", tag);
  Date(out, year);
  if (place) Place(out);
  Citation(out, sources);
}

void WritePerson(FILE* out, int32_t i, int sources) {
  const Person& p = people[i];
  const int given = Below(16);
  std::fprintf(out, "0 @I%d@ INDI\n1 NAME %s", i + 1, (p.male ? kGivenMale : kGivenFemale)[given]);
  if (Chance(40)) std::fprintf(out, " %s", (p.male ? kGivenMale : kGivenFemale)[(given + 5) % 16]);
  int surname = Surname(i);
  if (!p.male && p.famc < 0 && p.fams >= 0 && families[p.fams].husband >= 0) surname = (surname + 7) % 25;
  std::fprintf(out, " /%s/\n2 GIVN %s\n2 SURN %s\n1 SEX %c\n", kSurname[surname],
               (p.male ? kGivenMale : kGivenFemale)[given], kSurname[surname], p.male ? 'M' : 'F');
  if (Chance(85)) Event(out, "BIRT", p.born, sources);
  if (Chance(25)) Event(out, "CHR", p.born, sources);
  if (Chance(55)) Event(out, "DEAT", p.born + 20 + Below(70), sources);
  if (Chance(30)) Event(out, "BURI", p.born + 25 + Below(70), sources);
  if (Chance(20)) {
    std::fprintf(out, "1 RESI\n");
    Place(out);
  }
  if (Chance(10)) std::fprintf(out, "1 OCCU Farmer\n");
  if (p.linked && p.famc >= 0) std::fprintf(out, "1 FAMC @F%d@\n", p.famc + 1);
  if (p.fams >= 0) std::fprintf(out, "1 FAMS @F%d@\n", p.fams + 1);
  if (Chance(33)) {
    std::fprintf(out, "1 NOTE Remembered in the parish history as a member of the choir");
    for (int k = Below(3); k > 0; k--)
      std::fprintf(out, "\n2 CONT and of the vestry, in the years before the move west");
    std::fprintf(out, ".\n");
  }
  if (sources > 0 && Chance(30))
    std::fprintf(out, "1 SOUR @S%d@\n2 PAGE Folio %d\n", 1 + Below(sources), 1 + Below(900));
  std::fprintf(out, "1 CHAN\n2 DATE %d %s 20%02d\n3 TIME 12:%02d:%02d\n", 1 + Below(28), kMonth[Below(12)],
               10 + Below(16), Below(60), Below(60));
}

void WriteFamily(FILE* out, int32_t j) {
  const Family& f = families[j];
  std::fprintf(out, "0 @F%d@ FAM\n", j + 1);
  if (f.husbandShown) std::fprintf(out, "1 HUSB @I%d@\n", f.husband + 1);
  if (f.wifeShown) std::fprintf(out, "1 WIFE @I%d@\n", f.wife + 1);
  if (Chance(70)) {
    std::fprintf(out, "1 MARR\n");
    Date(out, f.married);
    if (Chance(80)) Place(out);
  }
  for (int32_t c : f.children)
    if (people[c].linked) std::fprintf(out, "1 CHIL @I%d@\n", c + 1);
  std::fprintf(out, "1 CHAN\n2 DATE %d %s 2019\n", 1 + Below(28), kMonth[Below(12)]);
}
}  // namespace

int main(int argc, char** argv) {
  const int target = argc >= 3 ? std::atoi(argv[2]) : 0;
  if (argc < 3 || target < 10 || target > 5000000) {
    std::fprintf(stderr, "usage: %s OUTPUT.GED PEOPLE [SEED]\n", argv[0]);
    return 2;
  }
  if (argc >= 4) state ^= static_cast<uint64_t>(std::strtoull(argv[3], nullptr, 10)) * 0x9E3779B97F4A7C15ull;
  people.reserve(static_cast<size_t>(target));
  Grow(target);
  FILE* out = std::fopen(argv[1], "wb");
  if (!out) return 1;
  const int sources = static_cast<int>(people.size() / 40);
  std::fprintf(out,
               "0 HEAD\n1 SOUR LARGE_BENCH\n2 VERS 1.0\n1 GEDC\n2 VERS 5.5.1\n2 FORM LINEAGE-LINKED\n1 CHAR UTF-8\n");
  std::fprintf(out, "0 @SUBM1@ SUBM\n1 NAME Bench\n");
  for (int32_t i = 0; i < static_cast<int32_t>(people.size()); i++) WritePerson(out, i, sources);
  for (int32_t j = 0; j < static_cast<int32_t>(families.size()); j++) WriteFamily(out, j);
  for (int s = 1; s <= sources; s++)
    std::fprintf(out,
                 "0 @S%d@ SOUR\n1 TITL Parish register of %s, %d-%d\n1 AUTH Diocesan archive\n1 PUBL Microfilm %d\n", s,
                 kTown[s % 12], 1600 + s % 200, 1700 + s % 200, 100000 + s);
  std::fprintf(out, "0 TRLR\n");
  if (std::fclose(out) != 0) return 1;
  // The root: of the last generation, the youngest person whose line goes back furthest.
  int32_t root = 0;
  int best = -1;
  for (int32_t i = static_cast<int32_t>(people.size()) - 1; i >= 0 && i > static_cast<int32_t>(people.size()) - 5000;
       i--) {
    int depth = 0;
    for (int32_t at = i; at >= 0 && people[at].famc >= 0 && people[at].linked; depth++) {
      const Family& f = families[people[at].famc];
      at = f.husbandShown ? f.husband : f.wifeShown ? f.wife : -1;
    }
    if (depth > best) {
      best = depth;
      root = i;
    }
  }
  std::printf("@I%d@\n", root + 1);
  return 0;
}
