// What an entry field takes of a text pasted or dropped into it.
#pragma once

#include <QString>

// The text up to its first line break (a line feed, a carriage return, or both), as a one-line
// field takes a value copied from a spreadsheet or a text editor, which ends its copy with one.
// A text with nothing before its first line break is taken as it is, so that the user sees
// what came and can correct it.
QString PastedLine(const QString &text);
