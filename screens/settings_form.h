// The settings form: every member of RunSettings edited in place.
#pragma once

void DrawSettingsForm();
void ShowSettings();
void EditSettings();
