// Key reading and the two shared key variables, the wait for any key, and
// the error tone. A key read sets EscPressed afresh (Esc only); WaitAnyKey
// also sets it on F10. The key codes come from platform/key_table.h.
#pragma once
#include "platform/key_table.h"

extern bool EscPressed;
extern KeyCode LastKey;
// LastKey when no key has ended a prompt or a screen: a blank, which ends
// nothing. A screen that must not end its caller leaves it so.
constexpr KeyCode kNoKey = ' ';

KeyCode ReadKeyCode();
void WaitAnyKey();  // prompt on row 25; the key in LastKey
// How the last prompt or screen ended: with F10 or Esc (the run ends), or
// with those or F1 (the form or screen is left).
bool EndKeyPressed();
bool StopKeyPressed();
void Beep();  // 220 Hz for 100 ms
