// The root of a large file: every person's name read once and folded into
// one pool (the starts of the names beside it), a refilter over the pool
// after every key, and the rows read from the file only for the 13 shown.
#include "screens/root_choice.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "kit/display.h"
#include "kit/screen_text.h"
#include "platform/console.h"
#include "platform/numbers.h"
#include "platform/system.h"
#include "screens/find.h"

namespace {
constexpr int kNameWidth = 34;

// Sized from the count when the screen opens, given back when it closes.
struct RootTable {
  const FilePeople* people = nullptr;
  char* folded = nullptr;      // the folded names one after the other
  uint32_t* starts = nullptr;  // count + 1 starts in folded
  int32_t* matches = nullptr;  // person indexes, in file order
};
RootTable table;

void* Take(size_t bytes) {
  void* p = std::malloc(bytes > 0 ? bytes : 1);
  if (!p) IoFail(ENOMEM, kSiteLargeFileTable, 0);
  return p;
}

void FillTable(const FilePeople& people) {
  const size_t count = static_cast<size_t>(people.count);
  table.people = &people;
  // Pages of the pool that no name reaches are never touched.
  table.folded = static_cast<char*>(Take(count * 2 * kNameWidth));
  table.starts = static_cast<uint32_t*>(Take((count + 1) * sizeof(uint32_t)));
  table.matches = static_cast<int32_t*>(Take(count * sizeof(int32_t)));
  uint32_t used = 0;
  FixedString<kNameWidth> name;
  for (size_t i = 0; i < count; i++) {
    table.starts[i] = used;
    people.name(static_cast<long>(i), name);
    used += static_cast<uint32_t>(FoldText(name.Data(), name.Length(), table.folded + used));
  }
  table.starts[count] = used;
}

void FreeTable() {
  std::free(table.folded);
  std::free(table.starts);
  std::free(table.matches);
  table = RootTable();
}

long Refilter(const Text& field) {
  Words w;
  PrepareWords(field, w);
  const long count = table.people->count;
  long found = 0;
  for (long i = 0; i < count; i++) {
    const uint32_t start = table.starts[i];
    if (WordsMatch(w, table.folded + start, static_cast<int>(table.starts[i + 1] - start)))
      table.matches[found++] = static_cast<int32_t>(i);
  }
  return found;
}

void Row(long match, FindRow& row) {
  FixedString<kNameWidth> name;
  FixedString<4> birth, death;
  table.people->row(table.matches[match], name, birth, death, row.last);
  row.number.Clear();
  row.name = name;
  row.birth = birth;
  row.death = death;
}
}  // namespace

long ChooseRoot(const FilePeople& people, long limit) {
  ConsoleClear();
  ShowWaitNotice();
  ConsoleShowNow();
  FillTable(people);
  char count[32], held[32];
  GroupedNumber(people.count, count, sizeof count);
  GroupedNumber(limit, held, sizeof held);
  FindList list;
  list.lastHeader = "XREF";
  list.total = people.count;
  list.refilter = Refilter;
  list.row = Row;
  list.note = "This file holds ";
  list.note.Append(count);
  list.note.Append(" people; the record files hold ");
  list.note.Append(held);
  list.note.Append(".");
  list.prompt = "Choose whose ancestors to keep.";
  const long match = RunFindList(list);
  const long picked = match < 0 ? -1 : table.matches[match];
  FreeTable();
  return picked;
}
