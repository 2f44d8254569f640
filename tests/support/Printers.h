// How a failed QCOMPARE prints the program's own text (String, UTF-8): the text itself, quoted,
// readable in any script, where Qt Test would print only the names of the two expressions.
// Included by every Qt test, before its first compare of a String.
#pragma once

#include "platform/text/SysUtils.h"

#include <QByteArray>
#include <QTest>

// The text in double quotes, in UTF-8: every character as it is but a double quote and a
// backslash (\" and \\), a line feed, a carriage return and a tab (\n, \r, \t) and any other
// control character (\x00 for NUL, \u0085 beyond ASCII); a byte that begins no whole UTF-8
// character as \xFF. A text of more than PrintedCharacters characters is cut after them, and
// its length in bytes follows.
QByteArray PrintedText(const String &text);
inline constexpr int PrintedCharacters = 200;

namespace QTest {
template <>
inline char *toString(const String &text)
{
    return qstrdup(PrintedText(text).constData());
}
} // namespace QTest
