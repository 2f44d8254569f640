// A long random use of the real window: typing or pasting any text into any field, Enter and
// Ctrl+Enter anywhere, any button and any radio item, in any order. After every action the
// window's invariants must hold, and every box that opens must carry one of the program's own
// messages.
//   SOAK_ACTIONS  number of actions (100000 unless set)
//   SOAK_RUN      number of the run, from which its sequence follows (from the clock unless
//                 set); printed, so that a run can be repeated
#include "platform/PastedText.h"
#include "platform/VisibleText.h"
#include "tests/ModalBoxes.h"
#include "ui/Unit4.h"

#include <QClipboard>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <random>

namespace {

std::uint64_t fromEnvironment(const char *name, std::uint64_t fallback)
{
    bool ok = false;
    const std::uint64_t value = qEnvironmentVariable(name).toULongLong(&ok);
    return ok ? value : fallback;
}

// The product as plain 64-bit sums, kept to their low 32 bits only at the end.
Integer productElement(const TMatrArray &A, const TMatrArray &B, Integer i, Integer j, Integer k)
{
    std::uint64_t sum = 0;
    for (Integer l = 1; l <= k; ++l)
        sum += std::uint64_t(std::int64_t(A(i, l)) * std::int64_t(B(l, j)));
    return Integer(std::uint32_t(sum));
}

} // namespace

class SoakTest : public QObject {
    Q_OBJECT

private slots:
    void randomUseKeepsTheWindowSound();

private:
    QString randomText();
    void act(TForm1 &form, int step);
    void check(TForm1 &form, const QList<ShownBox> &boxes);

    std::mt19937_64 random;
    std::uint64_t run = 0;
    QString action; // what the last action did, for the failure message
    struct {
        TEdit *field = nullptr;
        QString text; // what the field holds after the paste, or still holds if it was refused
        bool refused = false;
    } pasted; // a field where a text was pasted
    struct {
        TEdit *field = nullptr;
        QString text;
        QPoint cursor; // CurCol, CurRow
    } untouched;       // a field where Ctrl+Enter was pressed, as it was before

    // What the grids of the entry matrices show since the last "Ok!" that completed.
    QSize grid1{5, 5}, grid2{5, 5};
    const TMatr *matrObj = nullptr;
    const TMatr_do *matrDoObj = nullptr;
    int setups = 0, products = 0, largest = 0; // how much of the window the run reached
};

QString SoakTest::randomText()
{
    static const char *const boundaries[] = {"-2147483648", "-1",         "0",   "1",
                                             "99",          "100",        "101", "2147483647",
                                             "2147483648",  "-2147483649"};
    static const char16_t *const odd[] = {u"",        u" ",       u"abc", u" 12", u"12 ",  u"пять",
                                          u"$1F",     u"0x10",    u"-$1", u"😀",   u"שלום", u"١٢",
                                          u"1\u0301", u"\u202E7", u"+",   u"1e2"};
    // Texts as they come from other programs: copies ending in line breaks, right-to-left letters
    // among digits, and the characters that draw nothing or move others.
    static const char16_t *const pastedOdd[] = {
        u"12\n",     u"12\r\n",   u"7\r",      u"1\t2\n3\t4\n", u"\n12",        u"\r\n",
        u"1ש2",      u"ש12",      u"12ب",      u"12\u200F",     u"12\u061C",    u"1\uFEFF2",
        u"1\u00AD2", u"\u200B12", u"\u200E12", u"12\u2060",     u"1\u034F2",    u"1\u20282",
        u"1\u20292", u"1\uFE0F2", u"\u206612", u"12\u0085",     u"1\U000E01002"};
    const unsigned pick = random() % 100;
    if (pick < 55)
        return QString::number(random() % 7);
    if (pick < 70)
        return QString::fromLatin1(boundaries[random() % std::size(boundaries)]);
    if (pick < 80)
        return QString::number(std::int32_t(std::uint32_t(random())));
    if (pick < 89)
        return QString::fromUtf16(odd[random() % std::size(odd)]);
    if (pick < 95)
        return QString::fromUtf16(pastedOdd[random() % std::size(pastedOdd)]);
    if (pick < 98)
        return QStringLiteral("1").append(QChar(0)).append(u'2');
    return QString(int(random() % 5000), QChar(u'9' - int(random() % 3)));
}

void SoakTest::act(TForm1 &form, int step)
{
    TEdit *const fields[] = {form.Edit1, form.Edit2, form.Edit3, form.Edit5, form.Edit4,
                             form.Edit4, form.Edit4, form.Edit6, form.Edit6, form.Edit6,
                             form.Edit7, form.Edit8, form.Edit9};
    TButton *const buttons[] = {form.Button1, form.Button3, form.Button4, form.Button5,
                                form.Button6};
    TEdit *field = fields[random() % std::size(fields)];
    pasted = {};
    untouched = {};
    const unsigned kind = random() % 100;
    if (kind < 30) {
        const QString text = randomText();
        action = QStringLiteral("step %1: text \"%2\" into %3")
                     .arg(step)
                     .arg(text.left(20), field->objectName());
        field->SetText(FromQString(text));
    } else if (kind < 52) {
        const QString text = randomText();
        action = QStringLiteral("step %1: \"%2\" and Enter in %3")
                     .arg(step)
                     .arg(text.left(20), field->objectName());
        field->SetText(FromQString(text));
        QTest::keyClick(field, Qt::Key_Return);
    } else if (kind < 55) {
        // Pasted at the cursor, which lies at the end of the field's text.
        const QString text = randomText();
        action = QStringLiteral("step %1: paste \"%2\" (%3 characters) into %4")
                     .arg(step)
                     .arg(text.left(20))
                     .arg(text.size())
                     .arg(field->objectName());
        const QString before = ToQString(field->Text());
        const QString line = PastedLine(text);
        const bool fits = before.size() + line.size() <= TEdit::MaxTextLength;
        pasted = {field, fits ? before + line : before, !fits};
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    } else if (kind < 63) {
        action = QStringLiteral("step %1: Enter in %2").arg(step).arg(field->objectName());
        QTest::keyClick(field, Qt::Key_Return);
    } else if (kind < 65) {
        action = QStringLiteral("step %1: Ctrl+Enter in %2").arg(step).arg(field->objectName());
        untouched = {field, ToQString(field->Text()), QPoint(CurCol, CurRow)};
        QTest::keyClick(field, random() % 2 ? Qt::Key_Return : Qt::Key_Enter, Qt::ControlModifier);
    } else if (kind < 92) {
        TButton *button = buttons[random() % std::size(buttons)];
        action = QStringLiteral("step %1: click %2").arg(step).arg(button->objectName());
        button->Click();
    } else {
        TRadioGroup *group = random() % 2 ? form.RadioGroup1 : form.RadioGroup2;
        const int item = int(random() % std::uint64_t(group->ItemCount()));
        action = QStringLiteral("step %1: pick item %2 of %3")
                     .arg(step)
                     .arg(item)
                     .arg(group->objectName());
        group->SetItemIndex(item);
    }
}

void SoakTest::check(TForm1 &form, const QList<ShownBox> &boxes)
{
    const QString where = QStringLiteral(" (run %1, %2)").arg(run).arg(action);
    const auto verify = [&](bool condition, const char *what) {
        if (!condition)
            QTest::qFail(qPrintable(QString::fromUtf8(what) + where), __FILE__, __LINE__);
        return condition;
    };

    static const QRegularExpression conversion(
        QStringLiteral("^'.*' is not a valid integer value\\.$"),
        QRegularExpression::DotMatchesEverythingOption);
    const QStringList messages{
        QString::fromUtf8(CapacityMessage), QString::fromUtf8(FieldLengthMessage),
        QString::fromUtf8(ColumnNumbersMessage), QString::fromUtf8(MultiplicationMessage)};
    for (const ShownBox &box : boxes) {
        const bool known = box.kind == QStringLiteral("ErrorBox")
                               ? conversion.match(box.text).hasMatch()
                               : messages.contains(box.text);
        if (!verify(known,
                    qPrintable(
                        QStringLiteral("unexpected box %1: %2").arg(box.kind, box.text.left(80)))))
            return;
        // Every character it shows can be seen, in the order of its text, left to right.
        const QList<uint> shown = box.text.toUcs4();
        if (!verify(std::none_of(shown.begin(), shown.end(), IsHiddenCharacter),
                    "a box shows a character that draws nothing")
            || !verify(box.inReadingOrder, "a box does not read left to right"))
            return;
    }

    // A paste is taken whole or, with the field's word, refused whole; Ctrl+Enter does nothing.
    const QString lengthMessage = QString::fromUtf8(FieldLengthMessage);
    if (pasted.field
        && (!verify(ToQString(pasted.field->Text()) == pasted.text, "paste left the wrong text")
            || !verify(pasted.refused ? boxes.size() == 1 && boxes.front().text == lengthMessage
                                      : boxes.isEmpty(),
                       "paste answered wrongly")))
        return;
    if (untouched.field
        && !verify(boxes.isEmpty() && ToQString(untouched.field->Text()) == untouched.text
                       && QPoint(CurCol, CurRow) == untouched.cursor,
                   "Ctrl+Enter did something"))
        return;

    if (action.contains(QStringLiteral("click Button6")) && boxes.isEmpty()) {
        ++setups;
        const auto elements = [](Integer n, Integer m) { return std::max(0, n) * std::max(0, m); };
        largest = std::max({largest, elements(n1, m1), elements(n2, m2)});
        grid1 = QSize(std::max(1, m1), std::max(1, n1));
        grid2 = QSize(std::max(1, m2), std::max(1, n2));
    }
    const auto size = [](const TStringGrid *grid) {
        return QSize(grid->ColCount(), grid->RowCount());
    };
    if (!verify(size(form.StringGrid1) == grid1, "grid of matrix 1 does not match its dimensions")
        || !verify(size(form.StringGrid2) == grid2,
                   "grid of matrix 2 does not match its dimensions")
        || !verify(form.StringGrid3->RowCount() >= 1 && form.StringGrid3->ColCount() >= 1,
                   "result grid has no cell")
        || !verify(n1 <= 100 && m1 <= 100 && n2 <= 100 && m2 <= 100, "dimension beyond the storage")
        || !verify(CurCol >= 0 && CurCol <= 101 && CurRow >= 0 && CurRow <= 101,
                   "cursor out of its range")
        || !verify(MatrObj.get() == matrObj && MatrDoObj.get() == matrDoObj,
                   "model objects were replaced"))
        return;
    Integer n = 0, m = 0;
    MatrObj->GetDims(n, m);
    if (!verify(n <= 100 && m <= 100, "MatrObj holds a pair beyond the storage"))
        return;

    // A product that was shown matches the product computed apart.
    if (action.contains(QStringLiteral("click Button3")) && boxes.isEmpty()
        && form.RadioGroup2->ItemIndex() == MultiplyAction) {
        ++products;
        for (Integer i = 1; i <= n1; ++i)
            for (Integer j = 1; j <= m2; ++j) {
                const Integer want = productElement(Matr1, Matr2, i, j, m1);
                if (!verify(MatrProd(i, j) == want
                                && form.StringGrid3->Cells(j - 1, i - 1) == IntToStr(want),
                            "product differs"))
                    return;
            }
    }
}

void SoakTest::randomUseKeepsTheWindowSound()
{
    const std::uint64_t actions = fromEnvironment("SOAK_ACTIONS", 100000);
    run = fromEnvironment(
        "SOAK_RUN", std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()));
    random = std::mt19937_64(run);
    qInfo("soak: %llu actions, run %llu", static_cast<unsigned long long>(actions),
          static_cast<unsigned long long>(run));

    ModalBoxes boxes;
    TForm1 form;
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    matrObj = MatrObj.get();
    matrDoObj = MatrDoObj.get();
    QVERIFY(matrObj && matrDoObj);

    int boxesShown = 0;
    for (std::uint64_t step = 1; step <= actions; ++step) {
        boxes.shown.clear();
        act(form, int(step));
        check(form, boxes.shown);
        if (QTest::currentTestFailed())
            return;
        boxesShown += int(boxes.shown.size());
    }
    qInfo("soak: done; %d boxes shown and closed, %d setups completed (largest matrix %d "
          "elements), %d products shown",
          boxesShown, setups, largest, products);
}

QTEST_MAIN(SoakTest)
#include "soak_test.moc"
