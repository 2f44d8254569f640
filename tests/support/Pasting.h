// Text put into a field in each of the ways a user pastes or drops it.
#pragma once

#include "platform/controls/Edit.h"

#include <QString>

// Pastes or drops the text into the field at its cursor: "Ctrl+V", "Shift+Insert", "menu" (the
// context menu's paste item) and "drop" take it from the clipboard or the drag;
// "Ctrl+Shift+Insert" and "middle button" from the primary selection, where the platform has one.
void Paste(TEdit *field, const QString &way, const QString &text);

// Whether the platform the test runs on has the way.
bool CanPaste(const QString &way);
