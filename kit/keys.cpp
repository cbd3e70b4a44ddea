// Key reading, the key variables, the wait for any key, and the tone.
#include "kit/keys.h"

#include "kit/screen_text.h"
#include "platform/console.h"

bool EscPressed = false;
KeyCode LastKey = kNoKey;

KeyCode ReadKeyCode() {
  int k = ConsoleReadKey();
  if (k == 0) k = ExtendedKeyCode(ConsoleReadKey());
  EscPressed = k == KeyEsc;
  return static_cast<KeyCode>(k);
}

void WaitAnyKey() {
  WriteAt("Press any key to continue", StyleKey, 1, 25);
  LastKey = ReadKeyCode();
  if (LastKey == KeyF10) EscPressed = true;
}

void Beep() {
  ConsoleTone(220);
  ConsoleDelay(100);
}

bool EndKeyPressed() { return LastKey == KeyF10 || EscPressed; }

bool StopKeyPressed() { return LastKey == KeyF1 || EndKeyPressed(); }
