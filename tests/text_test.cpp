// The texts a box shows: characters that draw nothing shown as stand-ins, a text elided in its
// middle without cutting one, and a quote kept in the order it was typed.
#include "platform/text/QtText.h"
#include "platform/text/VisibleText.h"
#include "tests/support/Printers.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QRegularExpression>
#include <QTest>

namespace {

// The error box's text for a text that is no integer.
QString conversionError(const char *text)
{
    return ToQString(NotAnIntegerMessage(text) + ".");
}

} // namespace

class TextTest : public QObject {
    Q_OBJECT

private slots:
    void hiddenCharactersShownAsStandIns_data();
    void hiddenCharactersShownAsStandIns();
    void elisionKeepsStandInsWhole_data();
    void elisionKeepsStandInsWhole();
    void quoteKeptInTypedOrder_data();
    void quoteKeptInTypedOrder();
};

// A character that draws nothing shows as its stand-in; a character written as a pair is read as
// one, and half a pair is no character of its own, whatever follows the text in memory.
void TextTest::hiddenCharactersShownAsStandIns_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("length"); // how much of the text is the text; -1 for all of it
    QTest::addColumn<QString>("visible");
    const QString tag = QStringLiteral("\U000E0001"); // a tag, written as a pair
    QTest::newRow("a pair that draws nothing") << "1" + tag + "2" << -1 << "1<U+E0001>2";
    QTest::newRow("a pair that draws")
        << QStringLiteral("1\U0001F6002") << -1 << QStringLiteral("1\U0001F6002");
    const QString high = tag.left(1), low = tag.right(1);
    QTest::newRow("a first half at the end") << "12" + high << -1 << "12" + high;
    QTest::newRow("a first half before a digit") << "1" + high + "2" << -1 << "1" + high + "2";
    QTest::newRow("a second half alone") << "1" + low + "2" << -1 << "1" + low + "2";
    // A text that ends in the first half of a pair whose second half lies just past its end.
    QTest::newRow("a first half at the end, its pair past it") << "12" + tag << 3 << "12" + high;
    QTest::newRow("hidden characters of the rarer ranges")
        << QStringLiteral("\u115F\u17B4\u180B\u3164\uFE00\uFFA0\uFFF0") << -1
        << "<U+115F><U+17B4><U+180B><U+3164><U+FE00><U+FFA0><U+FFF0>";
}

void TextTest::hiddenCharactersShownAsStandIns()
{
    QFETCH(QString, text);
    QFETCH(int, length);
    QFETCH(QString, visible);
    const QString given =
        length < 0 ? text : QString::fromRawData(text.constData(), qsizetype(length));
    QCOMPARE(WithVisibleCharacters(given), visible);
}

// Eliding a text in its middle cuts it between two of its stand-ins, never through one, whether
// the cut falls in the head that is kept or in the tail, at any width, at the window's font size at
// the scales 1, 1.5 and 2.
void TextTest::elisionKeepsStandInsWhole_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("head"); // a plain cut through a stand-in at the head's end is tried
    QTest::addColumn<bool>("tail"); // and at the tail's start
    const QString letters(60, u'a');
    QTest::newRow("a stand-in near the start")
        << QStringLiteral("ab\u200B") + letters << true << false;
    QTest::newRow("a stand-in near the end")
        << letters + QStringLiteral("\u200Byz") << false << true;
    QTest::newRow("stand-ins all through")
        << QStringLiteral("a\u200F").repeated(30) << true << true;
}

void TextTest::elisionKeepsStandInsWhole()
{
    QFETCH(QString, text);
    QFETCH(bool, head);
    QFETCH(bool, tail);
    static const QRegularExpression standIn(QStringLiteral("<U\\+[0-9A-F]{4,6}>"));
    const QString visible = WithVisibleCharacters(text);
    // Whether the offset lies inside a stand-in of the visible text.
    const auto inside = [&](qsizetype at) {
        for (auto match = standIn.globalMatch(visible); match.hasNext();) {
            const auto found = match.next();
            if (found.capturedStart() < at && at < found.capturedEnd())
                return true;
        }
        return false;
    };
    for (const int pixels : {11, 16, 22}) {
        QFont font = QApplication::font();
        font.setPixelSize(pixels);
        const QFontMetrics metrics(font);
        bool headTried = false, tailTried = false;
        for (int width = metrics.horizontalAdvance(QChar(0x2026)) + 1;
             width < metrics.horizontalAdvance(visible); ++width) {
            const QString plain = metrics.elidedText(visible, Qt::ElideMiddle, width);
            const qsizetype plainCut = plain.indexOf(QChar(0x2026));
            if (plainCut >= 0) {
                headTried = headTried || inside(plainCut);
                tailTried = tailTried || inside(visible.size() - (plain.size() - plainCut - 1));
            }
            const QString elided = ElidedInMiddle(visible, metrics, width);
            const QString where =
                QStringLiteral("%1 px at %2 px: %3").arg(width).arg(pixels).arg(elided);
            const qsizetype cut = elided.indexOf(QChar(0x2026));
            QVERIFY2(cut >= 0, qPrintable(where));
            const qsizetype kept = elided.size() - cut - 1;
            QVERIFY2(visible.startsWith(elided.left(cut)) && visible.endsWith(elided.mid(cut + 1)),
                     qPrintable(where));
            QVERIFY2(!inside(cut) && !inside(visible.size() - kept), qPrintable(where));
        }
        // The row tried what it is there for.
        QVERIFY(headTried || !head);
        QVERIFY(tailTried || !tail);
    }
}

// The part of a message between its first and its last apostrophe, where it has two, is laid out
// in the order it was typed, and a screen reader gets the message back as it was; a message with
// one apostrophe or none is shown as it is.
void TextTest::quoteKeptInTypedOrder_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("quoted"); // empty where the message stays as it is
    QTest::newRow("no apostrophe") << "Два слова"
                                   << "";
    QTest::newRow("one apostrophe") << "Don't"
                                    << "";
    QTest::newRow("one at the start") << "'abc"
                                      << "";
    QTest::newRow("one at the end") << "abc'"
                                    << "";
    QTest::newRow("two") << conversionError("abc") << "abc";
    QTest::newRow("an empty quote") << conversionError("") << "";
    QTest::newRow("one inside the quote") << conversionError("it's") << "it's";
    QTest::newRow("right to left inside")
        << conversionError("\u05E9\u05DC") << QStringLiteral("\u05E9\u05DC");
}

void TextTest::quoteKeptInTypedOrder()
{
    QFETCH(QString, message);
    QFETCH(QString, quoted);
    const QString ordered = WithQuoteInTypedOrder(message);
    QCOMPARE(WithoutQuoteMarks(ordered), message);
    const qsizetype opening = message.indexOf(u'\'');
    const qsizetype closing = message.lastIndexOf(u'\'');
    if (closing > opening && opening >= 0) {
        QCOMPARE(ordered, message.left(opening + 1) + QString::fromUtf16(QuoteOpens) + quoted
                              + QString::fromUtf16(QuoteCloses) + message.mid(closing));
    } else {
        QVERIFY(quoted.isEmpty());
        QCOMPARE(ordered, message);
    }
}

QTEST_MAIN(TextTest)
#include "text_test.moc"
