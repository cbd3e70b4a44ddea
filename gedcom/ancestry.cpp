// The ancestors, generation by generation: a mark for each person and
// family of the file, the kept lists in the order of their generations
// until the end, then sorted into file order.
#include "gedcom/ancestry.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/system.h"

namespace {
void* Take(size_t bytes) {
  void* p = std::calloc(bytes > 0 ? bytes : 1, 1);
  if (!p) IoFail(ENOMEM, kSiteLargeFileTable, 0);
  return p;
}

struct Marks {
  uint8_t* bits;
  bool Has(long i) const { return bits[i >> 3] & (1u << (i & 7)); }
  void Set(long i) { bits[i >> 3] = static_cast<uint8_t>(bits[i >> 3] | (1u << (i & 7))); }
  void Unset(long i) { bits[i >> 3] = static_cast<uint8_t>(bits[i >> 3] & ~(1u << (i & 7))); }
};
}  // namespace

void KeepAncestors(long root, const AncestryLinks& links, long people, long families, long limit, Ancestry& ancestry) {
  ancestry = Ancestry();
  ancestry.people = static_cast<int32_t*>(Take(static_cast<size_t>(limit) * sizeof(int32_t)));
  ancestry.families = static_cast<int32_t*>(Take(static_cast<size_t>(limit) * sizeof(int32_t)));
  Marks person{static_cast<uint8_t*>(Take(static_cast<size_t>(people) / 8 + 1))};
  Marks family{static_cast<uint8_t*>(Take(static_cast<size_t>(families) / 8 + 1))};
  long& kept = ancestry.peopleCount;
  long& keptFamilies = ancestry.familyCount;
  if (limit > 0 && root >= 0 && root < people) {
    person.Set(root);
    ancestry.people[kept++] = static_cast<int32_t>(root);
    ancestry.generations = 1;
  }
  // Generation g is people[start, end); the next is found with their parent families.
  long start = 0, end = kept;
  while (start < end) {
    const long firstFamily = keptFamilies, firstPerson = kept;
    bool fits = true;
    // Keeps record i of a kind of total records unless kept already; false
    // when the list is full.
    auto keep = [&](Marks& marks, int32_t* list, long& count, long i, long total) {
      if (i < 0 || i >= total || marks.Has(i)) return true;
      if (count == limit) return false;
      marks.Set(i);
      list[count++] = static_cast<int32_t>(i);
      return true;
    };
    for (long i = start; i < end && fits; i++) {
      const long f = links.parentFamily(ancestry.people[i]);
      if (f < 0 || f >= families || family.Has(f)) continue;
      fits = keep(family, ancestry.families, keptFamilies, f, families);
      long husband = -1, wife = -1;
      if (fits) links.parents(f, husband, wife);
      fits = fits && keep(person, ancestry.people, kept, husband, people) &&
             keep(person, ancestry.people, kept, wife, people);
    }
    if (!fits) {  // the generation does not fit whole: none of it is kept
      for (long i = firstFamily; i < keptFamilies; i++) family.Unset(ancestry.families[i]);
      for (long i = firstPerson; i < kept; i++) person.Unset(ancestry.people[i]);
      keptFamilies = firstFamily;
      kept = firstPerson;
      break;
    }
    if (kept > firstPerson) ancestry.generations++;
    start = end;
    end = kept;
  }
  ancestry.complete = start == end;
  std::sort(ancestry.people, ancestry.people + kept);
  std::sort(ancestry.families, ancestry.families + keptFamilies);
  std::free(person.bits);
  std::free(family.bits);
}

void FreeAncestry(Ancestry& ancestry) {
  std::free(ancestry.people);
  std::free(ancestry.families);
  ancestry = Ancestry();
}
