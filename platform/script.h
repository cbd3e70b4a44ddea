// The scripted console front end for tests: keys come from a list that the
// test gives, tones are counted, waits return at once, and the page can be
// dumped as 25 lines of text or of attributes.
#pragma once
#include <string>
#include <vector>

#include "platform/key_table.h"

void ScriptReset();  // no keys, no beeps, blank page, colour terminal
// Appended to the keys still waiting. A key is named by the code the program
// reads (KeyF1, KeyEnter, 'x') and handed over as the terminal would give it;
// any other value (kExtendedKey + a scan code) is handed over as it is.
void ScriptKeys(const std::vector<int>& keys);
void ScriptType(const char* text);  // each character as a typed key
int ScriptKeysLeft();
int ScriptBeeps();
void ScriptSetColours(bool colours);  // what FrontEndHasColours answers
std::string ScriptScreenText();       // 25 lines of 80 characters, each ending in '\n'
std::string ScriptRowText(int row);   // one row, 80 characters
std::string ScriptAttributes();       // 25 lines of 80 two-digit hex attributes
// Called before each key is handed out, so that a test can look at a screen
// that is only up while a key is awaited. ScriptReset removes it.
void ScriptOnKey(void (*hook)());
