// Scripted front end: keys from a list, counted tones, a dumpable page.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/console.h"
#include "platform/frontend.h"
#include "platform/script.h"

namespace {
std::vector<int> keys;
// Index of the next key to hand out; keys already read stay in the list until ScriptReset.
size_t nextKey = 0;
int beeps = 0;
bool colours = true;
int readsPastEnd = 0;
void (*keyHook)() = nullptr;
}  // namespace

void ScriptReset() {
  keys.clear();
  nextKey = 0;
  beeps = 0;
  colours = true;
  readsPastEnd = 0;
  keyHook = nullptr;
  ConsoleSetForeground(7);
  ConsoleSetBackground(0);
  ConsoleClear();
  // Starts after the character and attribute bytes of the visible cells, zeroing the rest of the
  // page buffer.
  std::memset(ConsolePage + kScreenColumns * kScreenRows * 2, 0, kPageBytes - kScreenColumns * kScreenRows * 2);
}

void ScriptKeys(const std::vector<int>& more) {
  // Values from 0 up to kExtendedKey are translated as KeyCode; negative and extended values are
  // queued unchanged.
  for (int k : more) keys.push_back(k >= 0 && k < kExtendedKey ? FrontEndKeyValue(static_cast<KeyCode>(k)) : k);
}

void ScriptType(const char* text) {
  // The cast keeps bytes above 127 positive: 0xE9 is queued as 233, not -23 where char is signed.
  for (; *text; text++) keys.push_back(static_cast<unsigned char>(*text));
}

int ScriptKeysLeft() { return static_cast<int>(keys.size() - nextKey); }
int ScriptBeeps() { return beeps; }
void ScriptSetColours(bool on) { colours = on; }
void ScriptOnKey(void (*hook)()) { keyHook = hook; }

std::string ScriptRowText(int row) {
  std::string s;
  for (int c = 1; c <= kScreenColumns; c++) s += static_cast<char>(ConsoleCharAt(c, row));
  return s;
}

std::string ScriptScreenText() {
  std::string s;
  for (int r = 1; r <= kScreenRows; r++) s += ScriptRowText(r) + "\n";
  return s;
}

std::string ScriptAttributes() {
  std::string s;
  char hex[3];
  for (int r = 1; r <= kScreenRows; r++) {
    for (int c = 1; c <= kScreenColumns; c++) {
      // Two hex digits and the NUL fill the buffer: attribute 0x1F becomes "1F".
      std::snprintf(hex, sizeof hex, "%02X", ConsoleAttrAt(c, r));
      s += hex;
    }
    s += "\n";
  }
  return s;
}

void FrontEndStart() {}
void FrontEndStop() {}
bool FrontEndHasColours() { return colours; }

// When the script runs dry the test has gone wrong: answer Esc so that the
// loops end, and stop a program that ignores it rather than hang.
int FrontEndReadKey() {
  // Runs before the queue is checked, so keys the hook adds can satisfy this same read.
  if (keyHook) keyHook();
  if (nextKey < keys.size()) return keys[nextKey++];
  // The first 10000 reads past the end return Esc, the next aborts; adding keys does not reset the
  // count, only ScriptReset does.
  if (++readsPastEnd > 10000) {
    std::fprintf(stderr, "script: keys exhausted\n");
    std::abort();
  }
  return KeyEsc;
}

void FrontEndBell() { beeps++; }
void FrontEndWait(int) {}
void FrontEndShowProgress() {}
void FrontEndShowNow() {}
