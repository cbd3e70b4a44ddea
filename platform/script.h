// The scripted console front end for tests: keys come from a list that the
// test gives, tones are counted, waits return at once, and the page can be
// dumped as 25 lines of text or of attributes.
#pragma once
#include <string>
#include <vector>

// Key names for scripts: plain keys are their character codes.
constexpr int kScriptF1 = 256 + 59;
constexpr int kScriptF2 = 256 + 60;
constexpr int kScriptF3 = 256 + 61;
constexpr int kScriptF4 = 256 + 62;
constexpr int kScriptF10 = 256 + 68;
constexpr int kScriptUp = 256 + 72;
constexpr int kScriptPgUp = 256 + 73;
constexpr int kScriptLeft = 256 + 75;
constexpr int kScriptRight = 256 + 77;
constexpr int kScriptDown = 256 + 80;
constexpr int kScriptPgDn = 256 + 81;
constexpr int kScriptHome = 256 + 71;
constexpr int kScriptEnd = 256 + 79;
constexpr int kScriptDel = 256 + 83;
inline int ScriptF(int n) { return 256 + 58 + n; }  // F1..F10

void ScriptReset();                         // no keys, no beeps, blank page, colour terminal
void ScriptKeys(const std::vector<int>& keys);  // appended to the keys still waiting
void ScriptType(const char* text);          // each character as a key
int ScriptKeysLeft();
int ScriptBeeps();
void ScriptSetColours(bool colours);        // what FrontEndHasColours answers
std::string ScriptScreenText();             // 25 lines of 80 characters, each ending in '\n'
std::string ScriptRowText(int row);         // one row, 80 characters
std::string ScriptAttributes();             // 25 lines of 80 two-digit hex attributes
// Called before each key is handed out, so that a test can look at a screen
// that is only up while a key is awaited. ScriptReset removes it.
void ScriptOnKey(void (*hook)());
