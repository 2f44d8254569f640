// The main window driven as a user drives it: its controls at start, the single activation, and
// every command with what it shows, its messages and what stays done when it stops.
#include "tests/support/Pasting.h"
#include "tests/support/Printers.h"
#include "tests/support/WindowTest.h"

#include <QAbstractItemModelTester>
#include <QClipboard>
#include <QFontDatabase>
#include <QInputMethodEvent>
#include <QScreen>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

QString q(const String &s)
{
    return ToQString(s);
}

// The cells a grid shows, rows separated by "|" and cells by blanks.
QString shown(const TStringGrid *grid)
{
    QStringList rows;
    for (int row = 0; row < grid->RowCount(); ++row) {
        QStringList cells;
        for (int col = 0; col < grid->ColCount(); ++col)
            cells.append(q(grid->Cells(col, row)));
        rows.append(cells.join(' '));
    }
    return rows.join('|');
}

QString cursor()
{
    return QStringLiteral("(%1, %2)").arg(CurCol).arg(CurRow);
}

// The window and every control in it by name, as designed: its parent, its place and size, its
// text; for a radio group its items in order and its number of columns, for a grid the width of
// its columns and the height of its rows without the grid line.
struct ControlPlace {
    const char *name, *parent;
    QRect bounds;
    const char *text;
    std::vector<const char *> items = {};
    int columns = 0;
    QSize cell = {};
};

const ControlPlace windowPlace = {"Form1", "", {46, 116, 829, 579}, "Класс матрица"};

const ControlPlace controlPlaces[] = {
    {"Label9", "Form1", {136, 432, 214, 13}, "Введите номера  столбцов для сравнения"},
    {"Button1", "Form1", {148, 496, 75, 25}, "Выполнить"},
    {"Button2", "Form1", {276, 496, 75, 25}, "Выход"},
    {"Button3", "Form1", {596, 472, 75, 25}, "Наследник"},
    {"Panel1", "Form1", {40, 72, 329, 105}, ""},
    {"Label3", "Panel1", {8, 40, 57, 13}, "Введите n1"},
    {"Label4", "Panel1", {6, 80, 59, 13}, "Введите m1"},
    {"Label2", "Panel1", {192, 40, 57, 13}, "Введите n2"},
    {"Label18", "Panel1", {190, 72, 59, 13}, "Введите m2"},
    {"Label19", "Panel1", {29, 8, 52, 13}, "1 матрица"},
    {"Label20", "Panel1", {197, 8, 52, 13}, "2 матрица"},
    {"Edit2", "Panel1", {72, 72, 49, 21}, ""},
    {"Edit3", "Panel1", {256, 40, 49, 21}, ""},
    {"Edit1", "Panel1", {72, 40, 49, 21}, ""},
    {"Edit5", "Panel1", {256, 72, 49, 21}, ""},
    {"RadioGroup1",
     "Form1",
     {44, 16, 333, 41},
     "Выберите режим",
     {"по умолчанию", "введите данные"},
     2},
    {"Button4", "Form1", {28, 224, 157, 25}, "Заполнить/Очистить 1 матр"},
    {"Button5", "Form1", {260, 224, 149, 25}, "Заполнить/Очистить 2 матр"},
    {"StringGrid2", "Form1", {276, 296, 197, 120}, "", {}, 0, {34, 24}},
    {"Button6", "Form1", {180, 192, 57, 25}, "Ok!"},
    {"Edit4", "Form1", {40, 264, 81, 21}, ""},
    {"Edit6", "Form1", {280, 264, 73, 21}, ""},
    {"GroupBox1", "Form1", {464, 16, 249, 121}, "Результат"},
    {"Label1", "GroupBox1", {16, 24, 108, 13}, "Размерность 1 матр."},
    {"Label5", "GroupBox1", {16, 56, 108, 13}, "Размерность 2 матр."},
    {"Label6", "GroupBox1", {128, 24, 3, 13}, ""},
    {"Label7", "GroupBox1", {128, 56, 3, 13}, ""},
    {"Label8", "GroupBox1", {56, 88, 3, 13}, ""},
    {"Edit7", "Form1", {160, 456, 57, 21}, ""},
    {"Edit8", "Form1", {272, 456, 57, 21}, ""},
    {"GroupBox2", "Form1", {512, 272, 289, 177}, "Результат"},
    {"StringGrid3", "GroupBox2", {24, 24, 217, 113}, "", {}, 0, {34, 24}},
    {"RadioGroup2",
     "Form1",
     {496, 176, 241, 65},
     "Выберите действие:",
     {"транспонирование           матрицы", "умножение"},
     1},
    {"Edit9", "Form1", {624, 192, 17, 21}, "1"},
    {"StringGrid1", "Form1", {24, 296, 233, 121}, "", {}, 0, {34, 24}},
    // Made with the window, for a screen reader only: it paints nothing and takes no input.
    {"Announcement", "Form1", {0, 0, 1, 1}, ""},
};

QString errorFor(const QString &text)
{
    return q(NotAnIntegerMessage(FromQString(text))) + '.';
}

} // namespace

Q_DECLARE_METATYPE(ActionItem)

class FormTest : public WindowTest {
    Q_OBJECT

private slots:

    // The window
    void windowCaptionPlaceAndSize();
    void everyControlInPlace_data();
    void everyControlInPlace();
    void everyControlHasAPlace();
    void textsAsWritten_data();
    void textsAsWritten();
    void startState();
    void focusStartsOnExecuteButton();
    void modelObjectsMadeOnceOnFirstActivation();
    void exitClosesTheWindow();

    // Dimension setup
    void panelShownOnlyInDataMode();
    void defaultModeRightAfterStart();
    void dataModeSizesBothGrids();
    void defaultModeTakesLastTypedPair();
    void dimensionFailures_data();
    void dimensionFailures();
    void nothingSelectedActsAsDataMode();
    void zeroAndNegativeDimensions();
    void shrunkGridShowsOldTextsWhenGrown();

    // Matrix entry
    void entryFillsColumnByColumn();
    void valuesPastTheLastColumnGoBeyondTheMatrix();
    void singleRowStartsNewColumnEachTime();
    void cellShowsTextAsTyped();
    void invalidValueStaysForCorrection_data();
    void invalidValueStaysForCorrection();
    void fillClearBlanksGridButKeepsElements();
    void bothMatricesShareOneCursor();
    void otherKeysOnlyEditTheField();
    void valuesFromAnOnScreenKeyboard();
    void workingStateStartsEmpty();
    void entryRefusedOutsideTheStorage();
    void entryAtTheStorageEdges_data();
    void entryAtTheStorageEdges();

    // Column comparison
    void emptyColumnFieldsAsked_data();
    void emptyColumnFieldsAsked();
    void columnComparison_data();
    void columnComparison();
    void columnFieldFailures_data();
    void columnFieldFailures();
    void comparisonAtTheStorageEdges_data();
    void comparisonAtTheStorageEdges();

    // Descendant operations
    void numberFieldShownOnlyForTransposition();
    void transposesMatrixOne();
    void otherTextsInNumberFieldTransposeMatrixTwo_data();
    void otherTextsInNumberFieldTransposeMatrixTwo();
    void multipliesMatrices();
    void multiplicationRefusedWhenSizesDisagree();
    void multiplicationWithEmptyInnerDimension();
    void productWrapsAround();
    void emptyResultWritesNoCell();
    void nothingSelectedDoesNothing();
    void entryAfterResultContinuesAtCursor();
    void resultAndClearingReachTheGridAsOneChange();
    void resultAtTheStorageEdges_data();
    void resultAtTheStorageEdges();
    void gridModelsStayConsistent();

    void typicalUse();

    void badTextRefusedReadably_data();
    void badTextRefusedReadably();
    void copiedValueIsStored_data();
    void copiedValueIsStored();
};

// The window

void FormTest::windowCaptionPlaceAndSize()
{
    QCOMPARE(q(form->Caption()), QString::fromUtf8(windowPlace.text));
    // At its place where the screen holds it (tests/placement_test.cpp has the other cases).
    const QRect designed = windowPlace.bounds;
    const QRect area = form->screen()->availableGeometry();
    if (area.contains(designed))
        QCOMPARE(form->frameGeometry().topLeft(), designed.topLeft());
    else
        QVERIFY(area.contains(form->frameGeometry().topLeft()));
    QCOMPARE(form->frameGeometry().size(), designed.size());
    // No smaller than the controls placed on the window reach: "Наследник"'s group and the
    // bottom buttons.
    QSize reached;
    for (const auto &c : controlPlaces)
        if (QByteArrayView(c.parent) == windowPlace.name)
            reached = reached.expandedTo(QSize(c.bounds.right() + 1, c.bounds.bottom() + 1));
    QCOMPARE(form->minimumSize(), reached);
    QCOMPARE(form->font().pixelSize(), 11);
    // The window's own family where the system has one with Cyrillic letters, else the stand-in
    // of Linux, alone.
    const bool ownFamily = QFontDatabase::writingSystems(QStringLiteral("MS Sans Serif"))
                               .contains(QFontDatabase::Cyrillic);
    const QString family =
        ownFamily ? QStringLiteral("MS Sans Serif") : QStringLiteral("Liberation Sans");
    QCOMPARE(form->font().families(), QStringList{family});
    QVERIFY(form->Button3->font().bold());
    QVERIFY(!form->Button1->font().bold());
}

void FormTest::everyControlInPlace_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("bounds");
    QTest::addColumn<QString>("text");
    for (const auto &c : controlPlaces)
        QTest::newRow(c.name) << c.name << c.parent << c.bounds << QString::fromUtf8(c.text);
}

void FormTest::everyControlInPlace()
{
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, bounds);
    QFETCH(QString, text);
    auto *control = form->findChild<QWidget *>(name);
    QVERIFY(control);
    QCOMPARE(control->parentWidget()->objectName(), parent);
    QCOMPARE(control->pos(), bounds.topLeft());
    if (auto *label = qobject_cast<QLabel *>(control)) {
        // Labels size themselves to their text: its width in the window's font, and at a scale of
        // 1 a caption's designed height.
        QCOMPARE(label->text(), text);
        QCOMPARE(label->size(), label->sizeHint());
        if (!text.isEmpty())
            QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance(text));
        if (!text.isEmpty() && qFuzzyCompare(form->devicePixelRatioF(), 1.0))
            QCOMPARE(label->height(), bounds.height());
        return;
    }
    QCOMPARE(control->size(), bounds.size());
    const ControlPlace &designed =
        *std::find_if(std::begin(controlPlaces), std::end(controlPlaces),
                      [&](const ControlPlace &c) { return name == QLatin1StringView(c.name); });
    if (auto *grid = dynamic_cast<TStringGrid *>(control)) {
        // Each section of the view holds its cell and the grid line at its far edge.
        QCOMPARE(QSize(grid->columnWidth(0) - 1, grid->rowHeight(0) - 1), designed.cell);
    }
    if (auto *group = dynamic_cast<TRadioGroup *>(control)) {
        QSet<int> columns;
        for (int i = 0; i < group->ItemCount(); ++i)
            columns.insert(group->Item(TItemIndex(i))->x());
        QCOMPARE(int(columns.size()), designed.columns);
    }
    if (auto *button = qobject_cast<QPushButton *>(control))
        QCOMPARE(button->text(), text);
    else if (auto *edit = qobject_cast<QLineEdit *>(control))
        QCOMPARE(edit->text(), text);
    else if (auto *group = qobject_cast<QGroupBox *>(control))
        QCOMPARE(group->title(), text);
}

// A control the window makes has a row above, so that its place is checked.
void FormTest::everyControlHasAPlace()
{
    QStringList rows;
    for (const auto &c : controlPlaces)
        rows.append(QString::fromLatin1(c.name));
    const QString trouble = rowsMissedOrExtra(rows, controlNames(false));
    QVERIFY2(trouble.isEmpty(), qPrintable(trouble));
}

// The texts of the window's message boxes, of the conversion's error, of the comparison's outcome
// and of what the commands tell a screen reader, written out once here; every other test, the
// soak and the scripts use the program's names for them.
void FormTest::textsAsWritten_data()
{
    QTest::addColumn<QString>("named");
    QTest::addColumn<QString>("written");
    QTest::newRow("capacity") << q(CapacityMessage)
                              << "Внимание! Матрица может иметь не более 100 строк и 100 столбцов.";
    QTest::newRow("field length")
        << q(FieldLengthMessage)
        << "Внимание! Поле может содержать не более 4096 символов. Текст поля не изменён.";
    QTest::newRow("column numbers")
        << q(ColumnNumbersMessage) << "Введите номера столбцов для сравнения";
    QTest::newRow("multiplication")
        << q(MultiplicationMessage) << "Внимание!Умножение возможно только,если m1=n2.";
    QTest::newRow("not an integer")
        << q(NotAnIntegerMessage("abc")) << "'abc' is not a valid integer value";
    QTest::newRow("columns equal") << q(ColumnsEqualText) << "Столбцы равны";
    QTest::newRow("columns differ") << q(ColumnsDifferText) << "Столбцы не равны";
    QTest::newRow("told: dimension fields shown")
        << q(DimsFieldsShownText)
        << "Показаны четыре поля размерностей n1, m1, n2, m2: Shift+Tab ведёт к ним.";
    QTest::newRow("told: grid sizes")
        << q(GridSizesText(2, 3, 3, 2)) << "Размеры: 1 матрица 2 на 3, 2 матрица 3 на 2.";
    QTest::newRow("told: cleared") << q(ClearedText(2)) << "2 матрица очищена.";
    QTest::newRow("told: stored") << q(StoredText(-7, 2, 1)) << "Записано -7: строка 2, столбец 1.";
    QTest::newRow("told: comparison") << q(ComparisonText(2, 3, 3, 2, ColumnsDifferText))
                                      << "1 матрица 2 на 3, 2 матрица 3 на 2: Столбцы не равны.";
    TMatrArray result;
    result(1, 1) = 58;
    result(1, 2) = 64;
    result(2, 1) = 139;
    result(2, 2) = 154;
    QTest::newRow("told: result") << q(ResultText(result, 2, 2))
                                  << "Результат 2 на 2: 58 64, 139 154.";
    QTest::newRow("told: large result, its first row")
        << q(ResultText(result, 7, 7)) << "Результат 7 на 7, первая строка: 58 64 0 0 0 0 0.";
    QTest::newRow("told: empty result") << q(ResultText(result, 0, 2)) << "Результат 0 на 2.";
    QTest::newRow("told: bad field") << q(BadFieldText("Введите n1")) << "Поле «Введите n1»";
    QTest::newRow("told: cell") << q(CellText(1, 0, "5")) << "строка 1, столбец 2: 5";
    QTest::newRow("told: empty cell") << q(CellText(0, 0, "")) << "строка 1, столбец 1: пусто";
}

void FormTest::textsAsWritten()
{
    QFETCH(QString, named);
    QFETCH(QString, written);
    // Compared as the program's text, which a failed compare prints as it reads.
    QCOMPARE(FromQString(named), FromQString(written));
}

void FormTest::startState()
{
    // Every radio group of the window with nothing selected and its items as the table has them.
    for (const ControlPlace &c : controlPlaces) {
        if (c.items.empty())
            continue;
        const auto *group = dynamic_cast<TRadioGroup *>(form->findChild<QWidget *>(c.name));
        QVERIFY2(group, c.name);
        QVERIFY2(group->ItemIndex() == TItemIndex::None(),
                 qPrintable(QStringLiteral("%1 starts with an item selected").arg(c.name)));
        const int count = std::max(group->ItemCount(), int(c.items.size()));
        for (int i = 0; i < count; ++i) {
            const QString shown = i < group->ItemCount() ? group->Item(TItemIndex(i))->text()
                                                         : QStringLiteral("none");
            const QString designed =
                i < int(c.items.size()) ? QString::fromUtf8(c.items[i]) : QStringLiteral("none");
            QVERIFY2(shown == designed, qPrintable(QStringLiteral("%1 item %2: the window has "
                                                                  "«%3», controlPlaces «%4»")
                                                       .arg(c.name)
                                                       .arg(i)
                                                       .arg(shown, designed)));
        }
    }
    // The radio groups are all in the table.
    for (QGroupBox *box : form->findChildren<QGroupBox *>())
        if (auto *group = dynamic_cast<TRadioGroup *>(box))
            QVERIFY2(
                std::any_of(std::begin(controlPlaces), std::end(controlPlaces),
                            [&](const ControlPlace &c) {
                                return group->objectName() == QLatin1StringView(c.name)
                                       && !c.items.empty();
                            }),
                qPrintable(group->objectName() + QStringLiteral(" has no items in the table")));
    QVERIFY(!form->Panel1->Visible());
    QVERIFY(!form->Edit9->Visible());
    for (TEdit *edit : {form->Edit1, form->Edit2, form->Edit3, form->Edit4, form->Edit5,
                        form->Edit6, form->Edit7, form->Edit8})
        QCOMPARE(edit->Text(), String());
    for (TStringGrid *grid : {form->StringGrid1, form->StringGrid2, form->StringGrid3})
        QCOMPARE(shown(grid), QStringLiteral("    |    |    |    |    "));
    QCOMPARE(n1, 0);
    QCOMPARE(m2, 0);
    QCOMPARE(cursor(), QStringLiteral("(0, 0)"));
    QCOMPARE(Matr1, TMatrArray{});
}

void FormTest::focusStartsOnExecuteButton()
{
    QCOMPARE(QApplication::focusWidget(), form->Button1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(boxTexts(), QStringList{q(ColumnNumbersMessage)});
    QTRY_COMPARE(QApplication::focusWidget(), form->Button1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(boxes->shown.size(), 2);
    QCOMPARE(boxes->shown.back().kind, QStringLiteral("MessageWindow"));
    QCOMPARE(boxes->shown.back().caption, QStringLiteral("form_test"));
    QVERIFY(!boxes->shown.back().icon);
}

void FormTest::modelObjectsMadeOnceOnFirstActivation()
{
    QVERIFY(MatrObj);
    QVERIFY(MatrDoObj);
    Integer n = 0, m = 0;
    MatrObj->GetDims(n, m);
    QCOMPARE(QPoint(n, m), QPoint(1, 1));
    QCOMPARE(QPoint(MatrDoObj->SrcN, MatrDoObj->SrcM), QPoint(0, 0));

    const TMatr *matr = MatrObj.get();
    const TMatr_do *matrDo = MatrDoObj.get();
    typeDims("4", "5", "abc", "2"); // stores 4 × 5, then fails on the error box
    QCOMPARE(boxTexts(), QStringList{errorFor("abc")});
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    QCOMPARE(MatrObj.get(), matr);
    QCOMPARE(MatrDoObj.get(), matrDo);
    MatrObj->GetDims(n, m);
    QCOMPARE(QPoint(n, m), QPoint(4, 5));
}

void FormTest::exitClosesTheWindow()
{
    enter(form->Edit4, "5");
    click(form->Button2);
    QVERIFY(!form->isVisible());
    QCOMPARE(boxTexts(), QStringList());
}

// Dimension setup

void FormTest::panelShownOnlyInDataMode()
{
    pick(form->RadioGroup1, ModeItem::DataMode);
    QVERIFY(form->Panel1->Visible());
    pick(form->RadioGroup1, ModeItem::DefaultMode);
    QVERIFY(!form->Panel1->Visible());
}

void FormTest::defaultModeRightAfterStart()
{
    pick(form->RadioGroup1, ModeItem::DefaultMode);
    click(form->Button6);
    QCOMPARE(QList<Integer>({n1, m1, n2, m2}), QList<Integer>({1, 1, 1, 1}));
    QCOMPARE(shown(form->StringGrid1), QString());
    QCOMPARE(form->StringGrid1->RowCount(), 1);
    QCOMPARE(form->StringGrid2->ColCount(), 1);
}

void FormTest::dataModeSizesBothGrids()
{
    typeDims("2", "3", "3", "2");
    QCOMPARE(QList<Integer>({n1, m1, n2, m2}), QList<Integer>({2, 3, 3, 2}));
    QCOMPARE(QSize(form->StringGrid1->ColCount(), form->StringGrid1->RowCount()), QSize(3, 2));
    QCOMPARE(QSize(form->StringGrid2->ColCount(), form->StringGrid2->RowCount()), QSize(2, 3));
    QCOMPARE(boxTexts(), QStringList());
}

void FormTest::defaultModeTakesLastTypedPair()
{
    typeDims("2", "3", "4", "5");
    pick(form->RadioGroup1, ModeItem::DefaultMode);
    click(form->Button6);
    QCOMPARE(QList<Integer>({n1, m1, n2, m2}), QList<Integer>({4, 5, 4, 5}));
    QCOMPARE(QSize(form->StringGrid1->ColCount(), form->StringGrid1->RowCount()), QSize(5, 4));
}

void FormTest::dimensionFailures_data()
{
    QTest::addColumn<QStringList>("fields"); // n1, m1, n2, m2
    QTest::addColumn<QString>("message");
    QTest::addColumn<QList<Integer>>("dims"); // n1, m1, n2, m2 afterwards
    QTest::addColumn<QList<Integer>>("pair"); // MatrObj's pair afterwards
    const QString capacity = QString::fromUtf8(CapacityMessage);
    const QList<Integer> before{3, 3, 3, 3};
    QTest::newRow("column field of matrix 1 converted first")
        << QStringList{"abc", "xyz", "2", "2"} << errorFor("xyz") << before << QList<Integer>{3, 3};
    QTest::newRow("row field of matrix 1")
        << QStringList{"abc", "2", "2", "2"} << errorFor("abc") << before << QList<Integer>{3, 3};
    QTest::newRow("field of matrix 2") << QStringList{"2", "4", "abc", "2"} << errorFor("abc")
                                       << QList<Integer>{2, 4, 3, 3} << QList<Integer>{2, 4};
    QTest::newRow("trailing blank")
        << QStringList{"2", "4 ", "2", "2"} << errorFor("4 ") << before << QList<Integer>{3, 3};
    QTest::newRow("rows of matrix 1 beyond the storage")
        << QStringList{"101", "2", "2", "2"} << capacity << before << QList<Integer>{3, 3};
    QTest::newRow("columns of matrix 2 beyond the storage")
        << QStringList{"2", "4", "2", "2147483647"} << capacity << QList<Integer>{2, 4, 3, 3}
        << QList<Integer>{2, 4};
}

void FormTest::dimensionFailures()
{
    QFETCH(QStringList, fields);
    QFETCH(QString, message);
    QFETCH(QList<Integer>, dims);
    QFETCH(QList<Integer>, pair);
    typeDims("3", "3", "3", "3");
    typeDims(fields[0], fields[1], fields[2], fields[3]);
    QCOMPARE(boxTexts(), QStringList{message});
    QCOMPARE(QList<Integer>({n1, m1, n2, m2}), dims);
    Integer n = 0, m = 0;
    MatrObj->GetDims(n, m);
    QCOMPARE(QList<Integer>({n, m}), pair);
    // Neither grid is resized by a setup that stops.
    QCOMPARE(QSize(form->StringGrid1->ColCount(), form->StringGrid1->RowCount()), QSize(3, 3));
    QCOMPARE(QSize(form->StringGrid2->ColCount(), form->StringGrid2->RowCount()), QSize(3, 3));
}

void FormTest::nothingSelectedActsAsDataMode()
{
    click(form->Button6);
    QCOMPARE(boxTexts(), QStringList{errorFor("")});
    QCOMPARE(boxes->shown.front().kind, QStringLiteral("ErrorBox"));
    QVERIFY(boxes->shown.front().icon);
    QCOMPARE(boxes->shown.front().caption, QStringLiteral("form_test"));
}

void FormTest::zeroAndNegativeDimensions()
{
    typeDims("0", "2", "-2147483648", "-3");
    QCOMPARE(boxTexts(), QStringList());
    QCOMPARE(QList<Integer>({n1, m1, n2, m2}), QList<Integer>({0, 2, -2147483647 - 1, -3}));
    QCOMPARE(QSize(form->StringGrid1->ColCount(), form->StringGrid1->RowCount()), QSize(2, 1));
    QCOMPARE(QSize(form->StringGrid2->ColCount(), form->StringGrid2->RowCount()), QSize(1, 1));
    // The arithmetic on such dimensions stays sound in every command.
    click(form->Button5);
    enterAll(form->Edit6, {"1", "2"});
    QCOMPARE(cursor(), QStringLiteral("(2, 0)"));
    form->Edit7->SetText("1");
    form->Edit8->SetText("1");
    click(form->Button1);
    QCOMPARE(form->Label7->Caption(), String("(-2147483648;-3)"));
    QCOMPARE(form->Label8->Caption(), String(ColumnsDifferText));
    QCOMPARE(boxTexts(), QStringList());
}

void FormTest::shrunkGridShowsOldTextsWhenGrown()
{
    typeDims("2", "2", "1", "1");
    click(form->Button4);
    enterAll(form->Edit4, {"1", "2", "3", "4"});
    typeDims("1", "1", "1", "1");
    QCOMPARE(shown(form->StringGrid1), QStringLiteral("1"));
    typeDims("2", "2", "1", "1");
    QCOMPARE(shown(form->StringGrid1), QStringLiteral("1 3|2 4"));
}

// Matrix entry

void FormTest::entryFillsColumnByColumn()
{
    typeDims("2", "2", "1", "1");
    click(form->Button4);
    enterAll(form->Edit4, {"1", "2", "3", "4"});
    QCOMPARE(shown(form->StringGrid1), QStringLiteral("1 3|2 4"));
    QCOMPARE(QList<Integer>({Matr1(1, 1), Matr1(1, 2), Matr1(2, 1), Matr1(2, 2)}),
             QList<Integer>({1, 3, 2, 4}));
    QCOMPARE(cursor(), QStringLiteral("(2, 0)"));
    QCOMPARE(form->Edit4->Text(), String());
}

void FormTest::valuesPastTheLastColumnGoBeyondTheMatrix()
{
    typeDims("2", "2", "1", "1");
    click(form->Button4);
    enterAll(form->Edit4, {"1", "2", "3", "4", "5"});
    QCOMPARE(form->StringGrid1->Cells(2, 0), String("5"));
    QCOMPARE(Matr1(1, 3), 5);
    QCOMPARE(shown(form->StringGrid1), QStringLiteral("1 3|2 4"));
}

void FormTest::singleRowStartsNewColumnEachTime()
{
    typeDims("1", "3", "1", "1");
    click(form->Button4);
    QStringList cursors;
    for (const char *value : {"7", "8", "9"}) {
        enter(form->Edit4, value);
        cursors.append(cursor());
    }
    QCOMPARE(cursors, (QStringList{"(1, 0)", "(2, 0)", "(3, 0)"}));
    QCOMPARE(shown(form->StringGrid1), QStringLiteral("7 8 9"));
}

void FormTest::cellShowsTextAsTyped()
{
    typeDims("2", "2", "2", "2");
    click(form->Button4);
    enterAll(form->Edit4, {"007", " -5", "$1F"});
    QCOMPARE(shown(form->StringGrid1), QStringLiteral("007 $1F| -5 "));
    QCOMPARE(QList<Integer>({Matr1(1, 1), Matr1(2, 1), Matr1(1, 2)}), QList<Integer>({7, -5, 31}));
}

void FormTest::invalidValueStaysForCorrection_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("letters") << "abc";
    QTest::newRow("too large") << "2147483648";
    QTest::newRow("cyrillic") << "пять";
}

void FormTest::invalidValueStaysForCorrection()
{
    QFETCH(QString, text);
    typeDims("2", "2", "2", "2");
    click(form->Button4);
    enter(form->Edit4, "1");
    Matr1(2, 1) = 77; // an earlier value in the cell about to be written
    form->StringGrid1->SetCells(0, 1, "77");
    enter(form->Edit4, text);
    QCOMPARE(boxTexts(), QStringList{errorFor(text)});
    QCOMPARE(q(form->StringGrid1->Cells(0, 1)), text);
    QCOMPARE(Matr1(2, 1), 77);
    QCOMPARE(cursor(), QStringLiteral("(0, 1)"));
    QCOMPARE(q(form->Edit4->Text()), text);

    enter(form->Edit4, "2"); // the corrected value writes the same cell
    QCOMPARE(shown(form->StringGrid1), QStringLiteral("1 |2 "));
    QCOMPARE(Matr1(2, 1), 2);
}

void FormTest::fillClearBlanksGridButKeepsElements()
{
    typeDims("2", "5", "1", "1");
    click(form->Button4);
    enterAll(form->Edit4, {"1", "2", "3"});
    form->StringGrid1->SetCells(6, 3, "margin"); // two columns and rows past the grid
    form->StringGrid1->SetCells(7, 0, "beyond");
    form->StringGrid1->SetCells(0, 4, "below");
    click(form->Button4);
    QCOMPARE(shown(form->StringGrid1), QStringLiteral("    |    "));
    QCOMPARE(form->StringGrid1->Cells(6, 3), String());
    QCOMPARE(form->StringGrid1->Cells(7, 0), String("beyond"));
    QCOMPARE(form->StringGrid1->Cells(0, 4), String("below"));
    QCOMPARE(cursor(), QStringLiteral("(0, 0)"));
    QCOMPARE(QList<Integer>({Matr1(1, 1), Matr1(2, 1), Matr1(1, 2)}), QList<Integer>({1, 2, 3}));
}

void FormTest::bothMatricesShareOneCursor()
{
    typeDims("2", "2", "2", "2");
    click(form->Button4);
    enterAll(form->Edit4, {"1", "2", "3"});
    QCOMPARE(cursor(), QStringLiteral("(1, 1)"));
    enter(form->Edit6, "9");
    QCOMPARE(form->StringGrid2->Cells(1, 1), String("9"));
    QCOMPARE(Matr2(2, 2), 9);
    QCOMPARE(cursor(), QStringLiteral("(2, 0)"));
}

void FormTest::otherKeysOnlyEditTheField()
{
    typeDims("2", "2", "2", "2");
    click(form->Button4);
    form->Edit4->SetFocus();
    QTest::keyClicks(form->Edit4, "12");
    QTest::keyClick(form->Edit4, Qt::Key_Backspace);
    QTest::keyClick(form->Edit4, Qt::Key_Tab);
    QCOMPARE(form->Edit4->Text(), String("1"));
    QCOMPARE(shown(form->StringGrid1), QStringLiteral(" | "));
    QCOMPARE(cursor(), QStringLiteral("(0, 0)"));
}

// An on-screen keyboard or an input method commits its text, Enter as a line break: each value
// is stored as typing it and Enter stores it.
void FormTest::valuesFromAnOnScreenKeyboard()
{
    typeDims("2", "2", "2", "2");
    click(form->Button4);
    form->Edit4->SetFocus();
    const auto commit = [&](const QString &text, const QString &composing = {}) {
        QInputMethodEvent event(composing, {});
        event.setCommitString(text);
        QApplication::sendEvent(form->Edit4, &event);
    };
    commit("1\n-2\r\n", "3");
    commit("3");
    commit("\n");
    QCOMPARE(shown(form->StringGrid1), QStringLiteral("1 3|-2 "));
    QCOMPARE(QList<Integer>({Matr1(1, 1), Matr1(2, 1), Matr1(1, 2)}), QList<Integer>({1, -2, 3}));
    QCOMPARE(cursor(), QStringLiteral("(1, 1)"));
    QCOMPARE(form->Edit4->Text(), String());
}

// The working state a window starts from holds nothing from an earlier one.
void FormTest::workingStateStartsEmpty()
{
    typeDims("2", "3", "4", "5");
    click(form->Button4);
    enter(form->Edit4, "7");
    QVERIFY(n1 != 0 && CurRow != 0);
    form.reset();
    StartWorkingState();
    QCOMPARE(QList<Integer>({n1, m1, n2, m2, CurCol, CurRow}), QList<Integer>({0, 0, 0, 0, 0, 0}));
    QVERIFY(Matr1 == TMatrArray{} && Matr2 == TMatrArray{} && MatrProd == TMatrArray{});
    QVERIFY(!ColsEqual && !MatrObj && !MatrDoObj);
}

void FormTest::entryRefusedOutsideTheStorage()
{
    typeDims("1", "100", "1", "1");
    click(form->Button4);
    for (int i = 1; i <= 100; ++i)
        enter(form->Edit4, QString::number(i));
    QCOMPARE(boxTexts(), QStringList());
    QCOMPARE(Matr1(1, 100), 100);
    QCOMPARE(cursor(), QStringLiteral("(100, 0)"));
    enter(form->Edit4, "101");
    QCOMPARE(boxTexts(), QStringList{QString::fromUtf8(CapacityMessage)});
    QCOMPARE(cursor(), QStringLiteral("(100, 0)"));
    QCOMPARE(form->StringGrid1->Cells(100, 0), String());
    QCOMPARE(form->Edit4->Text(), String("101"));
}

// The cursor at the storage's last row or column takes a value; one past it is refused.
void FormTest::entryAtTheStorageEdges_data()
{
    QTest::addColumn<int>("matrix");
    QTest::addColumn<QPoint>("from");   // the cursor, CurCol and CurRow, as a display leaves it
    QTest::addColumn<QString>("after"); // the cursor afterwards; empty when refused
    for (int matrix : {1, 2}) {
        const QByteArray name = "matrix " + QByteArray::number(matrix) + ", ";
        QTest::newRow(name + "row 100") << matrix << QPoint(0, 99) << "(1, 0)";
        QTest::newRow(name + "row 101") << matrix << QPoint(0, 100) << "";
        QTest::newRow(name + "column 100") << matrix << QPoint(99, 0) << "(99, 1)";
        QTest::newRow(name + "column 101") << matrix << QPoint(100, 0) << "";
        QTest::newRow(name + "last element") << matrix << QPoint(99, 99) << "(100, 0)";
    }
}

void FormTest::entryAtTheStorageEdges()
{
    QFETCH(int, matrix);
    QFETCH(QPoint, from);
    QFETCH(QString, after);
    typeDims("100", "100", "100", "100");
    TEdit *field = matrix == 1 ? form->Edit4 : form->Edit6;
    TStringGrid *grid = matrix == 1 ? form->StringGrid1 : form->StringGrid2;
    const TMatrArray &matr = matrix == 1 ? Matr1 : Matr2;
    const TMatrArray before = matr;
    CurCol = from.x();
    CurRow = from.y();
    enter(field, "7");
    if (after.isEmpty()) {
        QCOMPARE(boxTexts(), QStringList{QString::fromUtf8(CapacityMessage)});
        QCOMPARE(cursor(), QStringLiteral("(%1, %2)").arg(from.x()).arg(from.y()));
        QCOMPARE(grid->Cells(from.x(), from.y()), String());
        QCOMPARE(field->Text(), String("7"));
        QVERIFY(matr == before);
        return;
    }
    QCOMPARE(boxTexts(), QStringList());
    QCOMPARE(matr(from.y() + 1, from.x() + 1), 7);
    QCOMPARE(grid->Cells(from.x(), from.y()), String("7"));
    QCOMPARE(cursor(), after);
    QCOMPARE(field->Text(), String());
}

// Column comparison

void FormTest::emptyColumnFieldsAsked_data()
{
    QTest::addColumn<QString>("col1");
    QTest::addColumn<QString>("col2");
    // One row a line, which clang-format would break apart.
    // clang-format off
    QTest::newRow("both empty") << "" << "";
    QTest::newRow("first empty") << "" << "1";
    QTest::newRow("second empty") << "1" << "";
    // clang-format on
}

void FormTest::emptyColumnFieldsAsked()
{
    QFETCH(QString, col1);
    QFETCH(QString, col2);
    typeDims("2", "3", "2", "3");
    form->Edit7->SetText(FromQString(col1));
    form->Edit8->SetText(FromQString(col2));
    click(form->Button1);
    QCOMPARE(boxTexts(), QStringList{q(ColumnNumbersMessage)});
    QCOMPARE(boxes->shown.front().kind, QStringLiteral("MessageWindow"));
    QCOMPARE(form->Label6->Caption(), String());
    QCOMPARE(form->Label7->Caption(), String());
    QCOMPARE(form->Label8->Caption(), String());
}

void FormTest::columnComparison_data()
{
    QTest::addColumn<QStringList>("dims");
    QTest::addColumn<QStringList>("values1"); // typed into matrix 1, column by column
    QTest::addColumn<QStringList>("values2");
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<QStringList>("captions"); // Label6, Label7, Label8
    const QString equal = q(ColumnsEqualText);
    const QString differ = q(ColumnsDifferText);
    QTest::newRow("row counts differ")
        << QStringList{"2", "3", "3", "2"} << QStringList{"1", "1", "1", "1", "1", "1"}
        << QStringList{"1", "1", "1", "1", "1", "1"} << QStringList{"1", "1"}
        << QStringList{"(2;3)", "(3;2)", differ};
    QTest::newRow("column 1 against column 2")
        << QStringList{"2", "2", "2", "2"} << QStringList{"5", "6", "7", "8"}
        << QStringList{"1", "2", "5", "6"} << QStringList{"1", "2"}
        << QStringList{"(2;2)", "(2;2)", equal};
    QTest::newRow("column 2 against column 1")
        << QStringList{"2", "2", "2", "2"} << QStringList{"5", "6", "7", "8"}
        << QStringList{"1", "2", "5", "6"} << QStringList{"2", "1"}
        << QStringList{"(2;2)", "(2;2)", differ};
    QTest::newRow("differ in last row only")
        << QStringList{"2", "1", "2", "1"} << QStringList{"5", "6"} << QStringList{"5", "7"}
        << QStringList{"1", "1"} << QStringList{"(2;1)", "(2;1)", differ};
    QTest::newRow("no rows") << QStringList{"0", "2", "0", "5"} << QStringList{} << QStringList{}
                             << QStringList{"3", "4"} << QStringList{"(0;2)", "(0;5)", equal};
    QTest::newRow("negative dimensions shown with minus")
        << QStringList{"-1", "2", "-1", "2"} << QStringList{} << QStringList{}
        << QStringList{"1", "1"} << QStringList{"(-1;2)", "(-1;2)", equal};
    QTest::newRow("never filled, beyond the width")
        << QStringList{"3", "1", "3", "1"} << QStringList{} << QStringList{}
        << QStringList{"100", "7"} << QStringList{"(3;1)", "(3;1)", equal};
    QTest::newRow("column beyond the storage")
        << QStringList{"2", "2", "2", "2"} << QStringList{} << QStringList{}
        << QStringList{"101", "1"} << QStringList{"(2;2)", "(2;2)", differ};
    QTest::newRow("column zero") << QStringList{"2", "2", "2", "2"} << QStringList{}
                                 << QStringList{} << QStringList{"0", "1"}
                                 << QStringList{"(2;2)", "(2;2)", differ};
    QTest::newRow("column in hexadecimal")
        << QStringList{"2", "2", "2", "2"} << QStringList{"5", "6", "7", "8"}
        << QStringList{"1", "2", "5", "6"} << QStringList{"$1", " 0x2"}
        << QStringList{"(2;2)", "(2;2)", equal};
}

void FormTest::columnComparison()
{
    QFETCH(QStringList, dims);
    QFETCH(QStringList, values1);
    QFETCH(QStringList, values2);
    QFETCH(QStringList, columns);
    QFETCH(QStringList, captions);
    typeDims(dims[0], dims[1], dims[2], dims[3]);
    click(form->Button4);
    enterAll(form->Edit4, values1);
    click(form->Button5);
    enterAll(form->Edit6, values2);
    form->Edit7->SetText(FromQString(columns[0]));
    form->Edit8->SetText(FromQString(columns[1]));
    click(form->Button1);
    QCOMPARE(boxTexts(), QStringList());
    QCOMPARE(QStringList({q(form->Label6->Caption()), q(form->Label7->Caption()),
                          q(form->Label8->Caption())}),
             captions);
    QCOMPARE(ColsEqual, captions[2] == q(ColumnsEqualText));
}

void FormTest::columnFieldFailures_data()
{
    QTest::addColumn<QString>("col1");
    QTest::addColumn<QString>("col2");
    QTest::addColumn<QString>("message");
    // One row a line, which clang-format would break apart.
    // clang-format off
    QTest::newRow("single blank") << " " << "1" << errorFor(" ");
    QTest::newRow("both invalid, first named") << "abc" << "xyz" << errorFor("abc");
    QTest::newRow("second invalid") << "1" << "1.5" << errorFor("1.5");
    // clang-format on
}

void FormTest::columnFieldFailures()
{
    QFETCH(QString, col1);
    QFETCH(QString, col2);
    QFETCH(QString, message);
    typeDims("2", "2", "3", "4");
    form->Edit7->SetText("1");
    form->Edit8->SetText("1");
    click(form->Button1);
    QCOMPARE(form->Label8->Caption(), String(ColumnsDifferText));

    typeDims("2", "2", "2", "1");
    form->Edit7->SetText(FromQString(col1));
    form->Edit8->SetText(FromQString(col2));
    click(form->Button1);
    QCOMPARE(boxTexts(), QStringList{message});
    QCOMPARE(form->Label6->Caption(), String("(2;2)"));
    QCOMPARE(form->Label7->Caption(), String("(2;1)"));
    QCOMPARE(form->Label8->Caption(), String(ColumnsDifferText));
    QVERIFY(!ColsEqual);
}

void FormTest::comparisonAtTheStorageEdges_data()
{
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<QList<Integer>>("last"); // row 100 of column 100, in matrix 1 and 2
    QTest::addColumn<bool>("equal");
    QTest::newRow("column 100 of both, alike")
        << QStringList{"100", "100"} << QList<Integer>{5, 5} << true;
    QTest::newRow("row 100 differs in matrix 1")
        << QStringList{"100", "100"} << QList<Integer>{5, 0} << false;
    QTest::newRow("row 100 differs in matrix 2")
        << QStringList{"100", "100"} << QList<Integer>{0, 5} << false;
    QTest::newRow("column 101 of matrix 1")
        << QStringList{"101", "100"} << QList<Integer>{0, 0} << false;
    QTest::newRow("column 101 of matrix 2")
        << QStringList{"100", "101"} << QList<Integer>{0, 0} << false;
}

// Both matrices at the storage's full size: the last row of the last column is compared, and a
// column past the storage is no column.
void FormTest::comparisonAtTheStorageEdges()
{
    QFETCH(QStringList, columns);
    QFETCH(QList<Integer>, last);
    QFETCH(bool, equal);
    typeDims("100", "100", "100", "100");
    Matr1(100, 100) = last[0];
    Matr2(100, 100) = last[1];
    form->Edit7->SetText(FromQString(columns[0]));
    form->Edit8->SetText(FromQString(columns[1]));
    click(form->Button1);
    QCOMPARE(boxTexts(), QStringList());
    QCOMPARE(form->Label6->Caption(), String("(100;100)"));
    QCOMPARE(form->Label7->Caption(), String("(100;100)"));
    QCOMPARE(form->Label8->Caption(), String(equal ? ColumnsEqualText : ColumnsDifferText));
}

// Descendant operations

void FormTest::numberFieldShownOnlyForTransposition()
{
    pick(form->RadioGroup2, ActionItem::TransposeAction);
    QVERIFY(form->Edit9->Visible());
    pick(form->RadioGroup2, ActionItem::MultiplyAction);
    QVERIFY(!form->Edit9->Visible());
}

void FormTest::transposesMatrixOne()
{
    play(scenario::ExampleMatrices);
    const TMatrArray kept = Matr1;
    pick(form->RadioGroup2, ActionItem::TransposeAction);
    click(form->Button3);
    QCOMPARE(shown(form->StringGrid3), QStringLiteral("1 4|2 5|3 6"));
    QCOMPARE(cursor(), QStringLiteral("(4, 3)"));
    QCOMPARE(Matr1, kept);
    QCOMPARE(QPoint(MatrDoObj->SrcN, MatrDoObj->SrcM), QPoint(2, 3));
}

void FormTest::otherTextsInNumberFieldTransposeMatrixTwo_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("blank before") << " 1";
    QTest::newRow("leading zero") << "01";
    QTest::newRow("empty") << "";
    QTest::newRow("two") << "2";
}

void FormTest::otherTextsInNumberFieldTransposeMatrixTwo()
{
    QFETCH(QString, text);
    play(scenario::ExampleMatrices);
    pick(form->RadioGroup2, ActionItem::TransposeAction);
    form->Edit9->SetText(FromQString(text));
    click(form->Button3);
    QCOMPARE(shown(form->StringGrid3), QStringLiteral("7 9 11|8 10 12"));
    QCOMPARE(cursor(), QStringLiteral("(3, 4)"));
}

void FormTest::multipliesMatrices()
{
    play(scenario::ExampleMatrices);
    pick(form->RadioGroup2, ActionItem::MultiplyAction);
    click(form->Button3);
    QCOMPARE(shown(form->StringGrid3), QStringLiteral("58 64|139 154"));
    QCOMPARE(QList<Integer>({MatrProd(1, 1), MatrProd(1, 2), MatrProd(2, 1), MatrProd(2, 2)}),
             QList<Integer>({58, 64, 139, 154}));
    QCOMPARE(cursor(), QStringLiteral("(3, 3)"));
    QCOMPARE(boxTexts(), QStringList());
}

void FormTest::multiplicationRefusedWhenSizesDisagree()
{
    typeDims("2", "3", "2", "3");
    click(form->Button4);
    enterAll(form->Edit4, {"1", "2", "3"});
    const QString gridBefore = shown(form->StringGrid3);
    const TMatrArray productBefore = MatrProd;
    pick(form->RadioGroup2, ActionItem::MultiplyAction);
    click(form->Button3);
    QCOMPARE(boxTexts(), QStringList{q(MultiplicationMessage)});
    QCOMPARE(boxes->shown.front().kind, QStringLiteral("MessageWindow"));
    QCOMPARE(shown(form->StringGrid3), gridBefore);
    QCOMPARE(MatrProd, productBefore);
    QCOMPARE(cursor(), QStringLiteral("(1, 1)"));
}

void FormTest::multiplicationWithEmptyInnerDimension()
{
    MatrProd(1, 1) = 5;
    MatrProd(2, 2) = 6;
    typeDims("2", "0", "0", "2");
    pick(form->RadioGroup2, ActionItem::MultiplyAction);
    click(form->Button3);
    QCOMPARE(shown(form->StringGrid3), QStringLiteral("0 0|0 0"));
}

void FormTest::productWrapsAround()
{
    typeDims("1", "1", "1", "1");
    click(form->Button4);
    enter(form->Edit4, "65536");
    click(form->Button5);
    enter(form->Edit6, "65537");
    pick(form->RadioGroup2, ActionItem::MultiplyAction);
    click(form->Button3);
    QCOMPARE(shown(form->StringGrid3), QStringLiteral("65536"));
}

void FormTest::emptyResultWritesNoCell()
{
    play(scenario::ExampleMatrices);
    pick(form->RadioGroup2, ActionItem::MultiplyAction);
    click(form->Button3); // leaves 58 64 / 139 154 and the cursor at (3, 3)

    typeDims("2", "0", "2", "2"); // transposing matrix 1 gives 0 rows
    click(form->Button4);
    enter(form->Edit4, "1"); // cursor (0, 1)
    pick(form->RadioGroup2, ActionItem::TransposeAction);
    click(form->Button3);
    QCOMPARE(QSize(form->StringGrid3->ColCount(), form->StringGrid3->RowCount()), QSize(2, 1));
    QCOMPARE(shown(form->StringGrid3), QStringLiteral("58 64"));
    QCOMPARE(cursor(), QStringLiteral("(0, 1)"));

    typeDims("-4", "2", "2", "2"); // 2 rows, no columns: only CurCol moves
    click(form->Button3);
    QCOMPARE(QSize(form->StringGrid3->ColCount(), form->StringGrid3->RowCount()), QSize(1, 2));
    QCOMPARE(shown(form->StringGrid3), QStringLiteral("58|139"));
    QCOMPARE(cursor(), QStringLiteral("(3, 1)"));
    QCOMPARE(boxTexts(), QStringList());
}

void FormTest::nothingSelectedDoesNothing()
{
    play(scenario::ExampleMatrices);
    const QString before = cursor();
    click(form->Button3);
    QCOMPARE(shown(form->StringGrid3), QStringLiteral("    |    |    |    |    "));
    QCOMPARE(cursor(), before);
    QCOMPARE(boxTexts(), QStringList());
}

void FormTest::entryAfterResultContinuesAtCursor()
{
    play(scenario::ExampleMatrices);
    pick(form->RadioGroup2, ActionItem::TransposeAction);
    click(form->Button3);
    enter(form->Edit4, "9");
    QCOMPARE(form->StringGrid1->Cells(4, 3), String("9"));
    QCOMPARE(Matr1(4, 5), 9);
}

// A display or a clearing writes many cells; the grid hears of them once, as one block.
void FormTest::resultAndClearingReachTheGridAsOneChange()
{
    play(scenario::ExampleMatrices);
    QSignalSpy result(form->StringGrid3->model(), &QAbstractItemModel::dataChanged);
    pick(form->RadioGroup2, ActionItem::MultiplyAction);
    click(form->Button3);
    QCOMPARE(result.size(), 1);
    QCOMPARE(result.front().at(0).value<QModelIndex>(), form->StringGrid3->model()->index(0, 0));
    QCOMPARE(result.front().at(1).value<QModelIndex>(), form->StringGrid3->model()->index(1, 1));

    QSignalSpy cleared(form->StringGrid1->model(), &QAbstractItemModel::dataChanged);
    click(form->Button4);
    QCOMPARE(cleared.size(), 1);
    QCOMPARE(shown(form->StringGrid1), QStringLiteral("  |  "));
}

void FormTest::resultAtTheStorageEdges_data()
{
    QTest::addColumn<ActionItem>("action");
    QTest::addColumn<QString>("number"); // Edit9: which matrix is transposed
    QTest::addColumn<QStringList>("dims");
    QTest::addColumn<QList<int>>("marks"); // matrix, row, column, value; repeated
    QTest::addColumn<QSize>("size");       // the result grid's columns × rows
    QTest::addColumn<QList<int>>("shown"); // column, row, value of a result cell; repeated
    QTest::newRow("transposed 100 × 1 of matrix 1")
        << ActionItem::TransposeAction << "1" << QStringList{"100", "1", "1", "1"}
        << QList<int>{1, 100, 1, 7, 1, 1, 1, 3} << QSize(100, 1) << QList<int>{99, 0, 7, 0, 0, 3};
    QTest::newRow("transposed 1 × 100 of matrix 2")
        << ActionItem::TransposeAction << "2" << QStringList{"1", "1", "1", "100"}
        << QList<int>{2, 1, 100, 7, 2, 1, 1, 3} << QSize(1, 100) << QList<int>{0, 99, 7, 0, 0, 3};
    QTest::newRow("transposed 100 × 100")
        << ActionItem::TransposeAction << "1" << QStringList{"100", "100", "1", "1"}
        << QList<int>{1, 100, 1, 7, 1, 1, 100, 8, 1, 100, 100, 9} << QSize(100, 100)
        << QList<int>{99, 0, 7, 0, 99, 8, 99, 99, 9};
    QTest::newRow("product 100 × 1 by 1 × 100")
        << ActionItem::MultiplyAction << "" << QStringList{"100", "1", "1", "100"}
        << QList<int>{1, 100, 1, 3, 2, 1, 100, 4} << QSize(100, 100)
        << QList<int>{99, 99, 12, 0, 99, 0, 99, 0, 0};
    QTest::newRow("product 1 × 100 by 100 × 1")
        << ActionItem::MultiplyAction << "" << QStringList{"1", "100", "100", "1"}
        << QList<int>{1, 1, 100, 3, 2, 100, 1, 4, 1, 1, 1, 5, 2, 1, 1, 6} << QSize(1, 1)
        << QList<int>{0, 0, 42};
}

// Results that reach row and column 100: the last of them shown, nothing written past them, and
// the cursor one past each count.
void FormTest::resultAtTheStorageEdges()
{
    QFETCH(ActionItem, action);
    QFETCH(QString, number);
    QFETCH(QStringList, dims);
    QFETCH(QList<int>, marks);
    QFETCH(QSize, size);
    QFETCH(QList<int>, shown);
    typeDims(dims[0], dims[1], dims[2], dims[3]);
    for (qsizetype i = 0; i < marks.size(); i += 4)
        (marks[i] == 1 ? Matr1 : Matr2)(marks[i + 1], marks[i + 2]) = marks[i + 3];
    TStringGrid *result = form->StringGrid3;
    result->SetCells(size.width(), 0, "past"); // column 101 of a 100-column result
    result->SetCells(0, size.height(), "past");
    pick(form->RadioGroup2, action);
    form->Edit9->SetText(FromQString(number));
    click(form->Button3);
    QCOMPARE(boxTexts(), QStringList());
    QCOMPARE(QSize(result->ColCount(), result->RowCount()), size);
    for (qsizetype i = 0; i < shown.size(); i += 3)
        QCOMPARE(result->Cells(shown[i], shown[i + 1]), IntToStr(shown[i + 2]));
    QCOMPARE(result->Cells(size.width(), 0), String("past"));
    QCOMPARE(result->Cells(0, size.height()), String("past"));
    QCOMPARE(cursor(), QStringLiteral("(%1, %2)").arg(size.height() + 1).arg(size.width() + 1));
}

// The form's three grids under Qt's own model checks along the form's paths: dimensions that
// grow and shrink the grids, entry, clearing beyond the grid, and results of every size.
void FormTest::gridModelsStayConsistent()
{
    std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;
    for (TStringGrid *grid : {form->StringGrid1, form->StringGrid2, form->StringGrid3})
        testers.push_back(std::make_unique<QAbstractItemModelTester>(
            grid->model(), QAbstractItemModelTester::FailureReportingMode::QtTest));
    const auto checked = [&](const char *step) {
        if (QTest::currentTestFailed())
            QFAIL(step);
    };
    play(scenario::ExampleMatrices); // 5 × 5 to 2 × 3 and 3 × 2, cleared, entered
    checked("the example matrices");
    playTypicalUse();
    checked("the typical use");
    pick(form->RadioGroup2, ActionItem::TransposeAction);
    click(form->Button3); // the result grid from 2 × 2 to 3 × 2
    checked("a transposition");
    typeDims("100", "100", "100", "100");
    click(form->Button4);
    click(form->Button5);
    enterAll(form->Edit4, {"1", "2"});
    checked("the grids grown to the storage's size");
    pick(form->RadioGroup2, ActionItem::MultiplyAction);
    click(form->Button3);
    checked("a product of 100 × 100");
    typeDims("1", "1", "1", "1");
    click(form->Button4);
    enterAll(form->Edit4, {"1", "2", "3"}); // the last two go past the grid
    checked("the grids shrunk to 1 × 1");
    click(form->Button3);
    typeDims("0", "1", "1", "-5");
    click(form->Button3); // an empty product: the result grid to one row and column
    pick(form->RadioGroup2, ActionItem::TransposeAction);
    click(form->Button3);
    checked("empty results");
    QCOMPARE(boxTexts(), QStringList());
}

// The whole of a typical session, from the dimensions to the product and the comparison.
void FormTest::typicalUse()
{
    playTypicalUse();
    QCOMPARE(shown(form->StringGrid1), QString::fromUtf8(scenario::Matrix1Shown));
    QCOMPARE(shown(form->StringGrid2), QString::fromUtf8(scenario::Matrix2Shown));
    QCOMPARE(shown(form->StringGrid3), QString::fromUtf8(scenario::ProductShown));
    QCOMPARE(form->Label6->Caption(), String("(2;3)"));
    QCOMPARE(form->Label7->Caption(), String("(3;2)"));
    QCOMPARE(form->Label8->Caption(), String(ColumnsDifferText));
    QCOMPARE(boxTexts(), QStringList());
}

// Text that is no number at all is refused like any other, in a box that stays readable and
// quotes the text as it was typed: in its order, left to right, with every character that draws
// nothing or moves others named; the field and the grid cell keep the whole text.
void FormTest::badTextRefusedReadably_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("pasted");
    QTest::addColumn<QString>("shown"); // the box's quote, or the start of the box's text
    QTest::newRow("longest text a field holds, pasted")
        << QString(TEdit::MaxTextLength, QLatin1Char('7')) << true << "'777";
    QTest::newRow("embedded nul") << QStringLiteral("12").append(QChar(0)).append(u'3') << false
                                  << "'12<U+0000>3'";
    QTest::newRow("right to left") << QStringLiteral("שלום") << false << "'שלום'";
    QTest::newRow("arabic digits") << QStringLiteral("١٢٣") << false << "'١٢٣'";
    QTest::newRow("bidi override")
        << QString(QChar(0x202E)).append(u"12") << false << "'<U+202E>12'";
    QTest::newRow("combining accent")
        << QString::fromUtf16(u"1\u0301") << false << QString::fromUtf16(u"'1\u0301'");
    QTest::newRow("emoji") << QStringLiteral("😀") << false << "'😀'";
    QTest::newRow("apostrophe") << "1'2" << true << "'1'2'";
    // Right-to-left letters among digits, and the marks and format characters, pasted.
    const struct {
        const char16_t *text;
        const char *shown;
    } pastedTexts[] = {
        {u"1ש2", "'1ש2'"},
        {u"ש12", "'ש12'"},
        {u"12ب", "'12ب'"},
        {u"12\u200F", "'12<U+200F>'"},
        {u"12\u061C", "'12<U+061C>'"},
        {u"1\uFEFF2", "'1<U+FEFF>2'"},
        {u"1\u00AD2", "'1<U+00AD>2'"},
        {u"\u200B12", "'<U+200B>12'"},
        {u"\u200E12", "'<U+200E>12'"},
        {u"12\u2060", "'12<U+2060>'"},
        {u"1\u034F2", "'1<U+034F>2'"},
        {u"1\u20282", "'1<U+2028>2'"},
        {u"1\u20292", "'1<U+2029>2'"},
        {u"\u2067ש\u206912", "'<U+2067>ש<U+2069>12'"},
        {u"1\uFE0F2", "'1<U+FE0F>2'"},
        {u"1\U000E01002", "'1<U+E0100>2'"},
        {u"1\u00012\u007F", "'1<U+0001>2<U+007F>'"},
        {u"1\t2", "'1<U+0009>2'"},
        {u"12\u0085", "'12<U+0085>'"},
        {u"\n12", "'<U+000A>12'"},
    };
    for (const auto &row : pastedTexts) {
        const QString text = QString::fromUtf16(row.text);
        QTest::addRow("%s", qPrintable(QString::fromUtf8(row.shown)))
            << text << true << QString::fromUtf8(row.shown);
    }
}

void FormTest::badTextRefusedReadably()
{
    QFETCH(QString, text);
    QFETCH(bool, pasted);
    QFETCH(QString, shown);
    typeDims("2", "2", "2", "2");
    click(form->Button4);
    form->Edit4->SetFocus();
    if (pasted) {
        Paste(form->Edit4, QStringLiteral("Ctrl+V"), text);
    } else {
        form->Edit4->SetText(FromQString(text));
    }
    QCOMPARE(form->Edit4->Text().size(), FromQString(text).size());
    QTest::keyClick(form->Edit4, Qt::Key_Return);

    QCOMPARE(boxes->shown.size(), 1);
    const ShownBox &box = boxes->shown.front();
    QCOMPARE(box.kind, QStringLiteral("ErrorBox"));
    if (shown.size() > 1 && shown.endsWith(u'\''))
        QCOMPARE(box.text, shown + q(NotAnIntegerEnd).mid(1) + '.');
    QVERIFY2(box.text.startsWith(shown), qPrintable(box.text.left(80)));
    QVERIFY(box.text.endsWith(q(NotAnIntegerEnd) + '.'));
    QVERIFY(box.inReadingOrder);
    // A screen reader reads the same sentence, without the marks that order it on the screen.
    QCOMPARE(box.spoken, box.text);
    QVERIFY(box.text.size() < 300);
    QVERIFY(box.textWidth <= QGuiApplication::primaryScreen()->geometry().width() / 2);
    QCOMPARE(form->StringGrid1->Cells(0, 0), FromQString(text));
    QCOMPARE(form->Edit4->Text(), FromQString(text));
    QCOMPARE(cursor(), QStringLiteral("(0, 0)"));
}

// A value copied from a spreadsheet, a text editor or the program's own grid, pasted and
// confirmed, is stored; the line break after it is not part of it.
void FormTest::copiedValueIsStored_data()
{
    QTest::addColumn<QString>("copied"); // empty for the grid's own copy
    const std::pair<const char *, const char *> copies[] = {{"spreadsheet", "12\r\n"},
                                                            {"text editor", "12\n"},
                                                            {"a column", "12\n7\n"},
                                                            {"the program's grid", ""}};
    for (const auto &[from, copied] : copies)
        QTest::newRow(from) << QString::fromLatin1(copied);
}

void FormTest::copiedValueIsStored()
{
    QFETCH(QString, copied);
    typeDims("2", "2", "2", "2");
    click(form->Button4);
    // The grid's copy is of a value entered before, which the new one goes below.
    const bool fromGrid = copied.isEmpty();
    if (fromGrid) {
        enter(form->Edit4, "12");
        form->StringGrid1->setCurrentIndex(form->StringGrid1->model()->index(0, 0));
        QTest::keyClick(form->StringGrid1, Qt::Key_C, Qt::ControlModifier);
        copied = QGuiApplication::clipboard()->text();
        QCOMPARE(copied, QStringLiteral("12"));
    }
    form->Edit4->SetFocus();
    form->Edit4->SetText("");
    Paste(form->Edit4, QStringLiteral("Ctrl+V"), copied);
    QTest::keyClick(form->Edit4, Qt::Key_Return);
    QCOMPARE(boxTexts(), QStringList());
    const int row = fromGrid ? 1 : 0;
    QCOMPARE(Matr1(row + 1, 1), 12);
    QCOMPARE(form->StringGrid1->Cells(0, row), String("12"));
}

QTEST_MAIN(FormTest)
#include "form_test.moc"
