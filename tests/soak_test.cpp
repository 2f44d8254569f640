// A long random use of the real window: typing or pasting any text into any field, Enter and
// Ctrl+Enter anywhere, any button and any radio item, in any order. After every action the events
// it caused run, as they would before a user's next key, and the window must be the active window
// again, so that the next action's keys meet the window's shortcuts as a user's do. Then the
// window's invariants must hold, every box that opens must carry one of the program's own
// messages, and what every command shows must agree with a result computed apart from the
// window's model: the value entered, the grids cleared, the comparison, the transposition and
// the product.
//   SOAK_ACTIONS  number of actions (100000 unless set)
//   SOAK_RUN      number of the run, from which its sequence follows (from the clock unless
//                 set); printed, so that a run can be repeated
#include "platform/text/PastedText.h"
#include "platform/text/VisibleText.h"
#include "tests/support/ModalBoxes.h"
#include "tests/support/Printers.h"
#include "ui/Unit4.h"

#include <QApplication>
#include <QClipboard>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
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

// What "Наследник" must show in the result grid, computed apart from the model: its rows and
// columns, and element (r, c) from 1. Its size is empty where it shows nothing.
struct Result {
    Integer rows = 0, cols = 0;
    std::function<Integer(Integer r, Integer c)> element;
};

// The result of each item of RadioGroup2, with the window's state as it is after the command;
// none where the command refuses (its box is checked apart). Every item of the group has its
// case here; the soak fails at its start where the group has an item this does not know.
std::optional<Result> expectedResult(ActionItem item, const TForm1 &form)
{
    switch (item) {
    case ActionItem::TransposeAction: {
        const bool first = form.Edit9->Text() == "1";
        const Integer n = first ? n1 : n2, m = first ? m1 : m2;
        const TMatrArray &source = first ? Matr1 : Matr2;
        return Result{m, n, [&source](Integer r, Integer c) { return source(c, r); }};
    }
    case ActionItem::MultiplyAction:
        if (m1 != n2)
            return std::nullopt;
        return Result{n1, m2,
                      [](Integer r, Integer c) { return productElement(Matr1, Matr2, r, c, m1); }};
    }
    return std::nullopt;
}
const ActionItem checkedActions[] = {ActionItem::TransposeAction, ActionItem::MultiplyAction};

// Whether column a of the first matrix equals column b of the second, each of rows rows,
// compared apart from TMatr: row counts that differ never match, no rows always do, and a
// column outside the storage matches nothing.
bool columnsEqual(Integer rows1, Integer rows2, Integer a, Integer b)
{
    if (rows1 != rows2)
        return false;
    if (rows1 <= 0)
        return true;
    if (!TMatrArray::Contains(rows1, a) || !TMatrArray::Contains(rows1, b))
        return false;
    for (Integer r = 1; r <= rows1; ++r)
        if (Matr1(r, a) != Matr2(r, b))
            return false;
    return true;
}

String dimsShown(Integer n, Integer m)
{
    return "(" + IntToStr(n) + ";" + IntToStr(m) + ")";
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
    void checkCommand(TForm1 &form, const std::function<bool(bool, const char *)> &verify);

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
        QPoint cursor;          // CurCol, CurRow
    } untouched,                // a field where Ctrl+Enter was pressed, as it was before
        entered;                // a field where Enter was pressed, as it was before
    TButton *clicked = nullptr; // the button the action pressed

    // What the grids of the entry matrices show since the last "Ok!" that completed.
    QSize grid1{5, 5}, grid2{5, 5};
    const TMatr *matrObj = nullptr;
    const TMatr_do *matrDoObj = nullptr;
    int setups = 0, entries = 0, comparisons = 0, products = 0, transpositions = 0, largest = 0;
    // how much of the window the run reached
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
    entered = {};
    clicked = nullptr;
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
        entered = {field, text, QPoint(CurCol, CurRow)};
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
        entered = {field, ToQString(field->Text()), QPoint(CurCol, CurRow)};
        QTest::keyClick(field, Qt::Key_Return);
    } else if (kind < 65) {
        action = QStringLiteral("step %1: Ctrl+Enter in %2").arg(step).arg(field->objectName());
        untouched = {field, ToQString(field->Text()), QPoint(CurCol, CurRow)};
        QTest::keyClick(field, random() % 2 ? Qt::Key_Return : Qt::Key_Enter, Qt::ControlModifier);
    } else if (kind < 92) {
        TButton *button = buttons[random() % std::size(buttons)];
        action = QStringLiteral("step %1: click %2").arg(step).arg(button->objectName());
        clicked = button;
        button->Click();
    } else {
        TRadioGroup *group = random() % 2 ? form.RadioGroup1 : form.RadioGroup2;
        const int item = int(random() % std::uint64_t(group->ItemCount()));
        action = QStringLiteral("step %1: pick item %2 of %3")
                     .arg(step)
                     .arg(item)
                     .arg(group->objectName());
        group->SetItemIndex(TItemIndex(item));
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
        QStringLiteral("^'.*") + QRegularExpression::escape(ToQString(NotAnIntegerEnd)) + "\\.$",
        QRegularExpression::DotMatchesEverythingOption);
    QStringList messages;
    for (const char *text : BoxTexts)
        messages.append(QString::fromUtf8(text));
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

    // A box that closed gives the window the activation back.
    if (!verify(QApplication::activeWindow() == &form,
                "the window is not the active window after the action"))
        return;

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

    if (clicked == form.Button6 && boxes.isEmpty()) {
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

    if (!boxes.isEmpty())
        return;
    checkCommand(form, verify);
}

// What the command of the last action shows, against its result computed apart; the action
// opened no box.
void SoakTest::checkCommand(TForm1 &form, const std::function<bool(bool, const char *)> &verify)
{
    // Enter in an entry field: the value at the cursor as it was, in the matrix and its grid.
    if (entered.field == form.Edit4 || entered.field == form.Edit6) {
        ++entries;
        const bool first = entered.field == form.Edit4;
        const int col = entered.cursor.x(), row = entered.cursor.y();
        const String text = FromQString(entered.text);
        verify((first ? Matr1 : Matr2)(row + 1, col + 1) == StrToInt(text)
                   && (first ? form.StringGrid1 : form.StringGrid2)->Cells(col, row) == text
                   && entered.field->Text().empty(),
               "the value entered is not where the cursor was");
        return;
    }
    if (clicked == form.Button4 || clicked == form.Button5) {
        // The cells of the matrix and a margin of two beyond it, as far as the grid shows them.
        const bool first = clicked == form.Button4;
        const TStringGrid *grid = first ? form.StringGrid1 : form.StringGrid2;
        const Integer n = first ? n1 : n2, m = first ? m1 : m2;
        bool blank = true;
        for (int col = 0; col < grid->ColCount() && col <= m + 1; ++col)
            for (int row = 0; row < grid->RowCount() && row <= n + 1; ++row)
                blank = blank && grid->Cells(col, row).empty();
        verify(blank && CurCol == 0 && CurRow == 0,
               "a fill/clear button left a cell or the cursor");
        return;
    }
    if (clicked == form.Button1) {
        ++comparisons;
        const bool equal =
            columnsEqual(n1, n2, StrToInt(form.Edit7->Text()), StrToInt(form.Edit8->Text()));
        verify(form.Label6->Caption() == dimsShown(n1, m1)
                   && form.Label7->Caption() == dimsShown(n2, m2) && ColsEqual == equal
                   && form.Label8->Caption() == (equal ? ColumnsEqualText : ColumnsDifferText),
               "the comparison differs from the columns compared apart");
        return;
    }
    if (clicked != form.Button3 || form.RadioGroup2->ItemIndex() == TItemIndex::None())
        return;
    const auto item = ActionItem(form.RadioGroup2->ItemIndex().Position());
    const std::optional<Result> result = expectedResult(item, form);
    if (!result || result->rows < 1 || result->cols < 1)
        return;
    ++(item == ActionItem::MultiplyAction ? products : transpositions);
    const TStringGrid *grid = form.StringGrid3;
    if (!verify(grid->RowCount() == result->rows && grid->ColCount() == result->cols,
                "the result grid's size differs from the result's"))
        return;
    for (Integer r = 1; r <= result->rows; ++r)
        for (Integer c = 1; c <= result->cols; ++c)
            if (!verify(grid->Cells(c - 1, r - 1) == IntToStr(result->element(r, c)),
                        qPrintable(QStringLiteral("the result differs from the one computed "
                                                  "apart at row %1, column %2")
                                       .arg(r)
                                       .arg(c))))
                return;
    if (item == ActionItem::MultiplyAction)
        for (Integer r = 1; r <= result->rows; ++r)
            for (Integer c = 1; c <= result->cols; ++c)
                if (!verify(MatrProd(r, c) == result->element(r, c), "MatrProd differs"))
                    return;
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
    // Each item of "Выберите действие:" has its result in expectedResult and checkedActions.
    QVERIFY2(form.RadioGroup2->ItemCount() == int(std::size(checkedActions)),
             "RadioGroup2 has an item that expectedResult does not check");

    int boxesShown = 0;
    for (std::uint64_t step = 1; step <= actions; ++step) {
        boxes.shown.clear();
        act(form, int(step));
        // What the action posted, the activation a closed box gives back among it.
        QCoreApplication::processEvents();
        if (QApplication::activeWindow() != &form)
            (void)QTest::qWaitFor([&] { return QApplication::activeWindow() == &form; },
                                  int(ModalBoxes::ActivationLimit.count()));
        check(form, boxes.shown);
        if (QTest::currentTestFailed())
            return;
        boxesShown += int(boxes.shown.size());
    }
    qInfo("soak: done; %d boxes shown and closed, %d setups completed (largest matrix %d "
          "elements), %d values entered, %d comparisons, %d products and %d transpositions "
          "shown",
          boxesShown, setups, largest, entries, comparisons, products, transpositions);
}

QTEST_MAIN(SoakTest)
#include "soak_test.moc"
