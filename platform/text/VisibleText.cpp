// A text of the user's quoted in a message, shown so that each of its characters can be seen.
#include "platform/text/VisibleText.h"

#include <QFontMetrics>
#include <QRegularExpression>

#include <cstdlib>

bool IsHiddenCharacter(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        break;
    }
    // The characters Unicode has fonts draw as nothing by default that are not format characters.
    return c == 0x034F || c == 0x115F || c == 0x1160 || (c >= 0x17B4 && c <= 0x17B5)
           || (c >= 0x180B && c <= 0x180F) || c == 0x3164 || (c >= 0xFE00 && c <= 0xFE0F)
           || c == 0xFFA0 || (c >= 0xFFF0 && c <= 0xFFF8) || (c >= 0xE0000 && c <= 0xE0FFF);
}

QString WithVisibleCharacters(const QString &text)
{
    QString visible;
    visible.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        qsizetype units = 1;
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            units = 2;
        }
        if (IsHiddenCharacter(c))
            visible += QStringLiteral("<U+%1>").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper();
        else
            visible += QStringView(text).mid(i, units);
        i += units - 1;
    }
    return visible;
}

QString ElidedInMiddle(const QString &visible, const QFontMetrics &metrics, int width)
{
    const QString elided = metrics.elidedText(visible, Qt::ElideMiddle, width);
    // The elided text is a head of the text, the ellipsis and a tail of it, the two as many
    // characters long where each is one UTF-16 unit. An ellipsis of the text's own may stand in
    // the head or the tail: the cut is the one whose head and tail are nearest in length.
    const QChar ellipsis(0x2026);
    qsizetype head = -1, tail = 0;
    for (qsizetype at = elided.indexOf(ellipsis); at >= 0; at = elided.indexOf(ellipsis, at + 1)) {
        const qsizetype after = elided.size() - at - 1;
        if (at + after <= visible.size() && visible.startsWith(QStringView(elided).left(at))
            && visible.endsWith(QStringView(elided).mid(at + 1))
            && (head < 0 || std::abs(at - after) < std::abs(head - tail))) {
            head = at;
            tail = after;
        }
    }
    if (head < 0)
        return elided;
    static const QRegularExpression standIn(QStringLiteral("<U\\+[0-9A-F]{4,6}>"));
    const qsizetype tailStart = visible.size() - tail;
    for (auto match = standIn.globalMatch(visible); match.hasNext();) {
        const auto found = match.next();
        if (found.capturedStart() < head && head < found.capturedEnd())
            head = found.capturedStart();
        if (found.capturedStart() < tailStart && tailStart < found.capturedEnd())
            tail = visible.size() - found.capturedEnd();
    }
    return visible.left(head) + ellipsis + visible.right(tail);
}

QString WithQuoteInTypedOrder(const QString &message)
{
    const qsizetype opening = message.indexOf(u'\'');
    const qsizetype closing = message.lastIndexOf(u'\'');
    if (opening < 0 || closing <= opening)
        return message;
    QString wrapped = message.left(opening + 1);
    wrapped.append(QuoteOpens)
        .append(QStringView(message).mid(opening + 1, closing - opening - 1))
        .append(QuoteCloses)
        .append(QStringView(message).mid(closing));
    return wrapped;
}

QString WithoutQuoteMarks(const QString &ordered)
{
    return QString(ordered)
        .remove(QString::fromUtf16(QuoteOpens))
        .remove(QString::fromUtf16(QuoteCloses));
}
