// The settings form: every member of RunSettings edited in place.
#pragma once

// Asks the rebuild question while the rebuild flag is clear (both record
// files found); a GEDCOM name, or piped standard input, turns its answer
// to Y.
void DrawSettingsForm();
void ShowSettings();
void EditSettings();
