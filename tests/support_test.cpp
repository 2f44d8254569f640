// What the tests' own helpers promise: a failed compare of the program's text prints the text, and
// a box that never becomes the active window fails the test that opened it.
#include "tests/support/ModalBoxes.h"
#include "tests/support/Printers.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>

#include <memory>

class SupportTest : public QObject {
    Q_OBJECT

private slots:
    void textPrintedAsItReads_data();
    void textPrintedAsItReads();
    void boxNeverActiveFailsTheTest();
};

void SupportTest::textPrintedAsItReads_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("printed");
    const auto bytes = [](const char *text, std::size_t size) { return QByteArray(text, size); };
    // One row a line, which clang-format would break apart.
    // clang-format off
    QTest::newRow("empty") << QByteArray() << QByteArray(R"("")");
    QTest::newRow("latin") << QByteArray("abc 12") << QByteArray(R"("abc 12")");
    QTest::newRow("cyrillic") << QByteArray("Столбцы не равны") << QByteArray(R"("Столбцы не равны")");
    QTest::newRow("a character of four bytes") << QByteArray("1😀2") << QByteArray(R"("1😀2")");
    QTest::newRow("a quote and a backslash") << QByteArray(R"(a"b\c)") << QByteArray(R"("a\"b\\c")");
    QTest::newRow("line breaks and a tab") << QByteArray("1\r\n2\t") << QByteArray(R"("1\r\n2\t")");
    QTest::newRow("NUL inside") << bytes("1\0" "2", 3) << QByteArray(R"("1\x002")");
    QTest::newRow("other controls") << QByteArray("\x1B\x7F") << QByteArray(R"("\x1B\x7F")");
    QTest::newRow("a control beyond ASCII") << QByteArray("1\xC2\x85") << QByteArray(R"("1\u0085")");
    QTest::newRow("a byte that starts nothing") << QByteArray("1\xFF") << QByteArray(R"("1\xFF")");
    QTest::newRow("a continuation alone") << QByteArray("\x80" "a") << QByteArray(R"("\x80a")");
    QTest::newRow("a character cut short") << QByteArray("\xD0" "a") << QByteArray(R"("\xD0a")");
    QTest::newRow("a character cut at the end") << QByteArray("a\xE2\x80") << QByteArray(R"("a\xE2\x80")");
    QTest::newRow("an overlong form") << QByteArray("\xC0\xAF") << QByteArray(R"("\xC0\xAF")");
    QTest::newRow("an overlong form of three") << QByteArray("\xE0\x80\xAF") << QByteArray(R"("\xE0\x80\xAF")");
    QTest::newRow("a surrogate") << QByteArray("\xED\xA0\x80") << QByteArray(R"("\xED\xA0\x80")");
    QTest::newRow("beyond U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << QByteArray(R"("\xF4\x90\x80\x80")");
    // clang-format on
    const QByteArray most = QByteArray("ж").repeated(PrintedCharacters);
    QTest::newRow("as long as is printed") << most << "\"" + most + "\"";
    QTest::newRow("a character longer")
        << most + "ж"
        << "\"" + most + "\"... (" + QByteArray::number(most.size() + 2) + " bytes)";
    QTest::newRow("ten million bytes")
        << QByteArray(10'000'000, '9')
        << "\"" + QByteArray(PrintedCharacters, '9') + "\"... (10000000 bytes)";
}

void SupportTest::textPrintedAsItReads()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, printed);
    // As a failed QCOMPARE asks for it.
    const std::unique_ptr<char[]> shown(QTest::toString(text.toStdString()));
    QVERIFY(shown);
    QCOMPARE(QByteArray(shown.get()), printed);
}

// A box the window system never activates takes no key of a user's: it is closed at the limit,
// marked, and the test fails.
void SupportTest::boxNeverActiveFailsTheTest()
{
    using namespace std::chrono_literals;
    ModalBoxes boxes(ModalBoxes::Closer::ClickOk, 300ms);
    QDialog box;
    box.setObjectName(QStringLiteral("MessageWindow"));
    auto *ok = new QPushButton(QStringLiteral("OK"), &box);
    ok->setObjectName(QStringLiteral("OK"));
    connect(ok, &QPushButton::clicked, &box, &QDialog::accept);
    // The offscreen platform activates every window it shows but a tool tip.
    box.setWindowFlags(Qt::ToolTip);
    QElapsedTimer open;
    open.start();
    QEXPECT_FAIL("", "the box is never the active window", Continue);
    QCOMPARE(box.exec(), int(QDialog::Accepted));
    QVERIFY2(open.elapsed() >= 300 && open.elapsed() < 5000,
             qPrintable(QString::number(open.elapsed())));
    QCOMPARE(boxes.shown.size(), 1);
    QCOMPARE(boxes.shown.front().kind, QStringLiteral("MessageWindow (never active)"));
    QVERIFY(!boxes.shown.front().active);
}

QTEST_MAIN(SupportTest)
#include "support_test.moc"
