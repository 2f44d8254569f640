// A text of the user's quoted in a message, shown so that each of its characters can be seen
// where it stands.
#pragma once

#include <QString>

class QFontMetrics;

// Whether a character draws nothing, or moves the characters around it: the control and format
// characters (the bidirectional marks, embeddings, overrides and isolates, the zero-width
// characters, the soft hyphen and the byte order mark among them), the line and paragraph
// separators, and the other characters drawn as nothing by default (the variation selectors, the
// combining grapheme joiner, the Hangul fillers, the tags).
bool IsHiddenCharacter(char32_t c);

// The text with each hidden character shown as a stand-in that names it, in plain ASCII, which
// every font draws: "<U+200F>", "<U+000A>", "<U+E0100>".
QString WithVisibleCharacters(const QString &text);

// The visible text elided in its middle to the width, as QFontMetrics::elidedText does, and
// further where the cut would fall inside a stand-in, which goes whole. The cut is found at the
// ellipsis Qt put in, also where the text holds ellipses of its own: of those, the one whose head
// and tail are nearest in length.
QString ElidedInMiddle(const QString &visible, const QFontMetrics &metrics, int width);

// The message with its quoted part, between its first and its last apostrophe, laid out left to
// right in the order of its characters, whatever their own direction, and kept apart from the
// sentence around it, which then reads left to right. The marks that do so draw nothing.
QString WithQuoteInTypedOrder(const QString &message);

// The message as WithQuoteInTypedOrder made it, without the marks it put in: what a screen reader
// is given to read.
QString WithoutQuoteMarks(const QString &ordered);

// The marks WithQuoteInTypedOrder puts before and after the quoted part: a left-to-right mark,
// since a label takes its paragraph's direction from the first strong character, isolates or
// not; a left-to-right isolate; a left-to-right override; then the override's and the isolate's
// ends.
inline constexpr char16_t QuoteOpens[] = u"\u200E\u2066\u202D";
inline constexpr char16_t QuoteCloses[] = u"\u202C\u2069";
