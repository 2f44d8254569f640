// What an entry field takes of a text pasted or dropped into it.
#include "platform/text/PastedText.h"

QString PastedLine(const QString &text)
{
    // Only the line feed and the carriage return end a line here, as in a one-line field on
    // Windows; the Unicode line and paragraph separators stay in the text, and a box that
    // quotes it names them.
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i] == u'\n' || text[i] == u'\r')
            return i == 0 ? text : text.left(i);
    return text;
}
