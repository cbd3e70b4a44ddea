// TEMPORARY placeholder until the settings form lands: F1 with the defaults.
#include "screens/settings_form.h"
#include "kit/keys_text.h"
void DrawSettingsForm() {}
void ShowSettings() {}
void EditSettings() { LastKey = KeyF1; EscPressed = false; }
bool StopKeyPressed() { return false; }
