// What a console front end provides. Exactly one front end is linked into a
// program: the terminal (frontend_terminal.cpp) or the script for tests
// (frontend_script.cpp).
#pragma once

void FrontEndStart();  // called once, before the first draw
void FrontEndStop();   // restores the terminal; safe to call twice
bool FrontEndHasColours();
int FrontEndReadKey();  // a character 1..255, or kExtendedKey + PC scan code
void FrontEndBell();
void FrontEndWait(int milliseconds);
void FrontEndShowProgress();  // draw the page if enough time has passed
void FrontEndShowNow();       // draw the page at once (a notice before long work)
