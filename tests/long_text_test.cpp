// Long texts put into the main window: a field refuses whole, with a word, a text longer than it
// holds, however it comes; the window keeps answering at once, and its memory stays in bounds.
#include "tests/support/Pasting.h"
#include "tests/support/Printers.h"
#include "tests/support/WindowTest.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QTest>

#include <cstdio>
#ifdef Q_OS_LINUX
#include <unistd.h>
#endif

namespace {

// Ten million digits, a text far longer than any number a user means.
const QString &tenMegabytes()
{
    static const QString text(10'000'000, QLatin1Char('7'));
    return text;
}

#if defined(__SANITIZE_ADDRESS__)
#define MEMORY_HELD_BACK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MEMORY_HELD_BACK 1
#endif
#endif

// The memory the process holds now, in bytes; -1 where the system does not tell, and under
// AddressSanitizer, which holds freed memory back for a while.
qint64 residentBytes()
{
    long resident = -1;
#if defined(Q_OS_LINUX) && !defined(MEMORY_HELD_BACK)
    if (FILE *statm = std::fopen("/proc/self/statm", "r")) {
        long pages = 0;
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = -1;
        std::fclose(statm);
    }
    if (resident >= 0)
        return qint64(resident) * sysconf(_SC_PAGESIZE);
#endif
    return resident;
}

constexpr qint64 megabyte = 1 << 20;

QString lengthMessage()
{
    return QString::fromUtf8(FieldLengthMessage);
}

} // namespace

class LongTextTest : public WindowTest {
    Q_OBJECT

private:
    void click(QWidget *widget) { QTest::mouseClick(widget, Qt::LeftButton); }

private slots:
    void tenMegabytesRefusedAndTheWindowAnswers_data();
    void tenMegabytesRefusedAndTheWindowAnswers();
    void longestTextIsEnteredWhole();
    void editingLongTextsKeepsMemoryInBounds();
};

void LongTextTest::tenMegabytesRefusedAndTheWindowAnswers_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("Ctrl+V") << "Ctrl+V";
    QTest::newRow("Shift+Insert") << "Shift+Insert";
    QTest::newRow("context menu") << "menu";
    QTest::newRow("dropped") << "drop";
}

// The paste is refused at once with the field's word, nothing of it stays in the field or its
// undo history, and every command after it answers as quickly as ever.
void LongTextTest::tenMegabytesRefusedAndTheWindowAnswers()
{
    QFETCH(QString, way);
    const QString &text = tenMegabytes();
    click(form->Edit4);
    QTest::keyClicks(form->Edit4, "12");
    QTest::keyClick(form->Edit4, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(form->Edit4, Qt::Key_Delete);
    const qint64 before = residentBytes();

    QElapsedTimer clock;
    clock.start();
    Paste(form->Edit4, way, text);
    QTRY_COMPARE_WITH_TIMEOUT(boxes->shown.size(), qsizetype(1), 1000);
    const qint64 pasted = clock.elapsed();
    qInfo("%s: refused in %lld ms, memory %s", qPrintable(way), pasted,
          qPrintable(before > 0
                         ? QStringLiteral("%1 KiB more").arg((residentBytes() - before) / 1024)
                         : QStringLiteral("not measured")));
    QVERIFY2(pasted < 1000, qPrintable(QString::number(pasted)));
    QCOMPARE(boxes->shown.front().kind, QStringLiteral("MessageWindow"));
    QCOMPARE(boxes->shown.front().text, lengthMessage());
    QCOMPARE(form->Edit4->Text(), String());
    QTest::keyClick(form->Edit4, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(form->Edit4->Text(), String("12")); // the undo history holds the last edit only
    QTest::keyClick(form->Edit4, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(form->Edit4->Text(), String());
    boxes->shown.clear();

    // A click on "Выполнить" with no column numbers asks for them.
    clock.restart();
    click(form->Button1);
    const qint64 clicked = clock.elapsed();
    QVERIFY2(clicked < 1000, qPrintable(QString::number(clicked)));
    QCOMPARE(boxTexts(), QStringList{QString::fromUtf8(ColumnNumbersMessage)});
    boxes->shown.clear();

    // Enter in the field, still empty, says why nothing was stored.
    form->Edit4->SetFocus();
    clock.restart();
    QTest::keyClick(form->Edit4, Qt::Key_Return);
    const qint64 entered = clock.elapsed();
    QVERIFY2(entered < 2000, qPrintable(QString::number(entered)));
    QCOMPARE(boxTexts(), QStringList{ToQString(NotAnIntegerMessage("") + ".")});

    if (before > 0) {
        const qint64 grown = residentBytes() - before;
        QVERIFY2(grown < 100 * megabyte, qPrintable(QString::number(grown / megabyte)));
    }
}

// The longest text a field takes reaches the grid cell whole and is refused as a number in a
// box that stays readable; the cell keeps and copies the whole text.
void LongTextTest::longestTextIsEnteredWhole()
{
    const QString text(TEdit::MaxTextLength, QLatin1Char('8'));
    click(form->Edit4);
    QElapsedTimer clock;
    clock.start();
    Paste(form->Edit4, QStringLiteral("Ctrl+V"), text);
    QTest::keyClick(form->Edit4, Qt::Key_Return);
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    form->StringGrid1->repaint();
    const qint64 took = clock.elapsed();
    qInfo("longest text pasted, entered and shown in %lld ms", took);
    QVERIFY2(took < 2000, qPrintable(QString::number(took)));
    QCOMPARE(boxes->shown.size(), 1);
    QCOMPARE(boxes->shown.front().kind, QStringLiteral("ErrorBox"));
    QVERIFY(boxes->shown.front().text.size() < 300);
    QCOMPARE(form->Edit4->Text(), FromQString(text));
    QCOMPARE(form->StringGrid1->Cells(0, 0), FromQString(text));
    form->StringGrid1->setCurrentIndex(form->StringGrid1->model()->index(0, 0));
    QCOMPARE(form->StringGrid1->SelectedText(), text);
}

// Pasting the longest text and deleting it again, over and over, holds no more memory for it:
// what the field keeps to undo stays within a bound.
void LongTextTest::editingLongTextsKeepsMemoryInBounds()
{
    const QString text(TEdit::MaxTextLength, QLatin1Char('9'));
    QGuiApplication::clipboard()->setText(text);
    click(form->Edit6);
    const qint64 before = residentBytes();
    for (int round = 0; round < 500; ++round) {
        QTest::keyClick(form->Edit6, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(form->Edit6, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(form->Edit6, Qt::Key_Delete);
    }
    const qint64 grown = residentBytes() - before;
    if (before > 0)
        qInfo("500 pastes deleted again: memory %lld KiB more", grown / 1024);
    QCOMPARE(boxTexts(), QStringList());
    QCOMPARE(form->Edit6->Text(), String());
    QTest::keyClick(form->Edit6, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(form->Edit6->Text(), FromQString(text));
    if (before > 0)
        QVERIFY2(grown < 20 * megabyte, qPrintable(QString::number(grown / megabyte)));
}

QTEST_MAIN(LongTextTest)
#include "long_text_test.moc"
