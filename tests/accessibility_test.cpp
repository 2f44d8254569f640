// The main window as a screen reader sees it through Qt's accessibility interfaces: every
// control's role and name, the result labels read with their values, and the grids as tables.
#include "tests/WindowTest.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>

#include <memory>
#include <vector>

namespace {

// What the announcement told, one text each time it was shown. Qt tells a screen reader of a
// widget that is shown (ObjectShow) as it sends the widget its Show event, but sends no
// accessibility event at all where no screen reader is there, as on the offscreen platform: the
// Show events stand in for them here, and tests/orca_check.sh hears what Orca makes of them.
class ShownTexts : public QObject {
public:
    explicit ShownTexts(QWidget *announcement) : announcement(announcement)
    {
        announcement->installEventFilter(this);
    }

    QStringList texts;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == announcement && event->type() == QEvent::Show)
            texts.append(
                QAccessible::queryAccessibleInterface(announcement)->text(QAccessible::Name));
        return false;
    }

private:
    QWidget *announcement;
};

// Steps taken first, the steps of the command, and what the command tells: each text in turn.
struct Told {
    const char *name;
    std::vector<scenario::Step> given;
    std::vector<scenario::Step> command;
    std::vector<String> texts;
    String box; // the text of the box the command opens, if any
};

// A matrix of the given rows.
TMatrArray matrix(const std::vector<std::vector<Integer>> &rows)
{
    TMatrArray m;
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            m(Integer(r + 1), Integer(c + 1)) = rows[r][c];
    return m;
}

const std::vector<scenario::Step> exampleDims(std::begin(scenario::ExampleMatrices),
                                              std::begin(scenario::ExampleMatrices) + 5);

// An n × 1 column and a 1 × m row entered, each from the top left, and «умножение» chosen; m is
// n where not given.
std::vector<scenario::Step> columnByRow(const char *n, const char *column, const char *row,
                                        const char *m = nullptr)
{
    return {scenario::Pick{&TForm1::RadioGroup1, ModeItem::DataMode},
            scenario::Type{&TForm1::Edit1, n},
            scenario::Type{&TForm1::Edit2, "1"},
            scenario::Type{&TForm1::Edit3, "1"},
            scenario::Type{&TForm1::Edit5, m ? m : n},
            scenario::Click{&TForm1::Button6},
            scenario::Enter{&TForm1::Edit4, column},
            scenario::Click{&TForm1::Button5},
            scenario::Enter{&TForm1::Edit6, row},
            scenario::Pick{&TForm1::RadioGroup2, ActionItem::MultiplyAction}};
}

const Told toldCases[] = {
    {"введите данные",
     {},
     {scenario::Pick{&TForm1::RadioGroup1, ModeItem::DataMode}},
     {DimsFieldsShownText},
     {}},
    {"Ok!", exampleDims, {scenario::Click{&TForm1::Button6}}, {GridSizesText(2, 3, 3, 2)}, {}},
    {"Ok! with a dimension of 0",
     {scenario::Pick{&TForm1::RadioGroup1, ModeItem::DataMode}, scenario::Type{&TForm1::Edit1, "0"},
      scenario::Type{&TForm1::Edit2, "3"}, scenario::Type{&TForm1::Edit3, "1"},
      scenario::Type{&TForm1::Edit5, "1"}},
     {scenario::Click{&TForm1::Button6}},
     {GridSizesText(1, 3, 1, 1)}, // as the grids show it
     {}},
    {"Заполнить/Очистить 1 матр", {}, {scenario::Click{&TForm1::Button4}}, {ClearedText(1)}, {}},
    {"Заполнить/Очистить 2 матр", {}, {scenario::Click{&TForm1::Button5}}, {ClearedText(2)}, {}},
    {"Enter, down the columns",
     exampleDims,
     {scenario::Click{&TForm1::Button6}, scenario::Enter{&TForm1::Edit4, "1 4 2"},
      scenario::Enter{&TForm1::Edit6, "-7"}},
     {GridSizesText(2, 3, 3, 2), StoredText(1, 1, 1), StoredText(4, 2, 1), StoredText(2, 1, 2),
      StoredText(-7, 2, 2)},
     {}},
    {"Enter after no number",
     {},
     {scenario::Enter{&TForm1::Edit4, "abc"}},
     {},
     NotAnIntegerMessage("abc") + "."},
    {"Наследник, умножение",
     {std::begin(scenario::ExampleMatrices), std::end(scenario::ExampleMatrices)},
     {scenario::Pick{&TForm1::RadioGroup2, ActionItem::MultiplyAction},
      scenario::Click{&TForm1::Button3}},
     {ResultText(matrix({{58, 64}, {139, 154}}), 2, 2)},
     {}},
    {"Наследник, транспонирование",
     {std::begin(scenario::ExampleMatrices), std::end(scenario::ExampleMatrices)},
     {scenario::Pick{&TForm1::RadioGroup2, ActionItem::TransposeAction},
      scenario::Click{&TForm1::Button3}},
     {ResultText(matrix({{1, 4}, {2, 5}, {3, 6}}), 3, 2)},
     {}},
    {"Наследник, a result of 49 cells",
     columnByRow("7", "1 2 3 4 5 6 7", "1 2 3 4 5 6 7"),
     {scenario::Click{&TForm1::Button3}},
     {ResultText(matrix(std::vector(7, std::vector<Integer>{1, 2, 3, 4, 5, 6, 7})), 7, 7)},
     {}},
    {"Наследник, a result of 36 cells",
     columnByRow("6", "1 1 1 1 1 2", "1 1 1 1 1 3"),
     {scenario::Click{&TForm1::Button3}},
     {ResultText(matrix({{1, 1, 1, 1, 1, 3},
                         {1, 1, 1, 1, 1, 3},
                         {1, 1, 1, 1, 1, 3},
                         {1, 1, 1, 1, 1, 3},
                         {1, 1, 1, 1, 1, 3},
                         {2, 2, 2, 2, 2, 6}}),
                 6, 6)},
     {}},
    // Written out: a one-column result's own wording, which the rows above take from ResultText.
    {"Наследник, a column times a number",
     columnByRow("3", "1 2 3", "2", "1"),
     {scenario::Click{&TForm1::Button3}},
     {"Результат 3 на 1: 2, 4, 6."},
     {}},
    {"Наследник, a row transposed",
     {scenario::Pick{&TForm1::RadioGroup1, ModeItem::DataMode}, scenario::Type{&TForm1::Edit1, "1"},
      scenario::Type{&TForm1::Edit2, "3"}, scenario::Type{&TForm1::Edit3, "3"},
      scenario::Type{&TForm1::Edit5, "1"}, scenario::Click{&TForm1::Button6},
      scenario::Enter{&TForm1::Edit4, "1 2 3"},
      scenario::Pick{&TForm1::RadioGroup2, ActionItem::TransposeAction}},
     {scenario::Click{&TForm1::Button3}},
     {"Результат 3 на 1: 1, 2, 3."},
     {}},
    {"Наследник, no product",
     {scenario::Pick{&TForm1::RadioGroup1, ModeItem::DataMode}, scenario::Type{&TForm1::Edit1, "2"},
      scenario::Type{&TForm1::Edit2, "3"}, scenario::Type{&TForm1::Edit3, "2"},
      scenario::Type{&TForm1::Edit5, "2"}, scenario::Click{&TForm1::Button6}},
     {scenario::Pick{&TForm1::RadioGroup2, ActionItem::MultiplyAction},
      scenario::Click{&TForm1::Button3}},
     {},
     MultiplicationMessage},
    {"Выполнить",
     {std::begin(scenario::ExampleMatrices), std::end(scenario::ExampleMatrices)},
     {std::begin(scenario::ProductAndComparison), std::end(scenario::ProductAndComparison)},
     {ResultText(matrix({{58, 64}, {139, 154}}), 2, 2),
      ComparisonText(2, 3, 3, 2, ColumnsDifferText)},
     {}},
    {"Выполнить, equal columns",
     {std::begin(scenario::ExampleMatrices), std::end(scenario::ExampleMatrices)},
     {scenario::Type{&TForm1::Edit7, "2"}, scenario::Type{&TForm1::Edit8, "2"},
      scenario::Click{&TForm1::Button1}},
     {ComparisonText(2, 3, 3, 2, ColumnsDifferText)},
     {}},
};

} // namespace

namespace {

// Every control of the window and the window itself: the role and the name a screen reader gives.
const struct ControlRead {
    const char *control;
    QAccessible::Role role;
    const char *name;
} controlsRead[] = {
    {"Form1", QAccessible::Window, "Класс матрица"},
    {"Label9", QAccessible::StaticText, "Введите номера  столбцов для сравнения"},
    {"Button1", QAccessible::Button, "Выполнить"},
    {"Button2", QAccessible::Button, "Выход"},
    {"Button3", QAccessible::Button, "Наследник"},
    {"Panel1", QAccessible::Grouping, "Размерности матриц"},
    {"Label3", QAccessible::StaticText, "Введите n1"},
    {"Label4", QAccessible::StaticText, "Введите m1"},
    {"Label2", QAccessible::StaticText, "Введите n2"},
    {"Label18", QAccessible::StaticText, "Введите m2"},
    {"Label19", QAccessible::StaticText, "1 матрица"},
    {"Label20", QAccessible::StaticText, "2 матрица"},
    {"Edit2", QAccessible::EditableText, "Введите m1"},
    {"Edit3", QAccessible::EditableText, "Введите n2"},
    {"Edit1", QAccessible::EditableText, "Введите n1"},
    {"Edit5", QAccessible::EditableText, "Введите m2"},
    {"RadioGroup1", QAccessible::Grouping, "Выберите режим"},
    {"RadioGroup1Item0", QAccessible::RadioButton, "по умолчанию"},
    {"RadioGroup1Item1", QAccessible::RadioButton, "введите данные"},
    {"Button4", QAccessible::Button, "Заполнить/Очистить 1 матр"},
    {"Button5", QAccessible::Button, "Заполнить/Очистить 2 матр"},
    {"StringGrid2", QAccessible::Table, "2 матрица"},
    {"Button6", QAccessible::Button, "Ok!"},
    {"Edit4", QAccessible::EditableText, "Элемент 1 матрицы"},
    {"Edit6", QAccessible::EditableText, "Элемент 2 матрицы"},
    {"GroupBox1", QAccessible::Grouping, "Результат"},
    {"Label1", QAccessible::StaticText, "Размерность 1 матр."},
    {"Label5", QAccessible::StaticText, "Размерность 2 матр."},
    // Read by their values alone, labelled by Label1 and Label5; empty at start.
    {"Label6", QAccessible::StaticText, ""},
    {"Label7", QAccessible::StaticText, ""},
    {"Label8", QAccessible::StaticText, "Итог сравнения"},
    {"Edit7", QAccessible::EditableText, "Номер столбца 1 матрицы"},
    {"Edit8", QAccessible::EditableText, "Номер столбца 2 матрицы"},
    {"GroupBox2", QAccessible::Grouping, "Результат"},
    {"StringGrid3", QAccessible::Table, "Результат"},
    {"RadioGroup2", QAccessible::Grouping, "Выберите действие:"},
    {"RadioGroup2Item0", QAccessible::RadioButton, "транспонирование матрицы"},
    {"RadioGroup2Item1", QAccessible::RadioButton, "умножение"},
    {"Edit9", QAccessible::EditableText, "Номер транспонируемой матрицы"},
    {"StringGrid1", QAccessible::Table, "1 матрица"},
    // Unnamed until a command tells its first result.
    {"Announcement", QAccessible::Notification, ""},
};

} // namespace

class AccessibilityTest : public WindowTest {
    Q_OBJECT

private:
    QAccessibleInterface *face(const QString &name) const
    {
        QObject *control =
            name == QLatin1String("Form1") ? form.get() : form->findChild<QObject *>(name);
        return control ? QAccessible::queryAccessibleInterface(control) : nullptr;
    }

private slots:

    void everyControlNamed_data();
    void everyControlNamed();
    void everyControlHasARow();
    void resultLabelsReadWithTheirValues();
    void gridsReadAsTables_data();
    void gridsReadAsTables();
    void gridReadOnArrival();
    void errorBoxNamesTheField_data();
    void errorBoxNamesTheField();
    void announcementIsANotification();
    void eachCommandTellsItsResult_data();
    void eachCommandTellsItsResult();
};

void AccessibilityTest::everyControlNamed_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    for (const auto &c : controlsRead)
        QTest::newRow(c.control) << c.control << int(c.role) << QString::fromUtf8(c.name);
}

void AccessibilityTest::everyControlNamed()
{
    QFETCH(QString, control);
    QFETCH(int, role);
    QFETCH(QString, name);
    QAccessibleInterface *accessible = face(control);
    QVERIFY(accessible);
    QCOMPARE(int(accessible->role()), role);
    QCOMPARE(accessible->text(QAccessible::Name), name);
}

// A control the window makes, or an item of its radio groups, has a row above.
void AccessibilityTest::everyControlHasARow()
{
    QStringList rows;
    for (const auto &c : controlsRead)
        rows.append(QString::fromLatin1(c.control));
    const QString trouble =
        rowsMissedOrExtra(rows, QStringList{form->objectName()} + controlNames(true));
    QVERIFY2(trouble.isEmpty(), qPrintable(trouble));
}

void AccessibilityTest::resultLabelsReadWithTheirValues()
{
    playTypicalUse();
    QCOMPARE(boxTexts(), QStringList());
    // Each caption is read once: a dimension by its value, labelled by its caption label.
    const struct {
        const char *value, *caption, *read;
    } dims[] = {{"Label6", "Label1", "(2;3)"}, {"Label7", "Label5", "(3;2)"}};
    for (const auto &d : dims) {
        QCOMPARE(face(d.value)->text(QAccessible::Name), QString::fromUtf8(d.read));
        QVERIFY(!face(d.value)->text(QAccessible::Name).contains(u"Размерность"));
        // Labelled by its caption label (and, as Qt has it, by its group's title).
        QStringList labelledBy;
        for (const auto &relation : face(d.value)->relations(QAccessible::Label))
            labelledBy.append(relation.first->object()->objectName());
        QVERIFY2(labelledBy.contains(QLatin1String(d.caption)), qPrintable(labelledBy.join(' ')));
        const auto labelFor = face(d.caption)->relations(QAccessible::Labelled);
        QCOMPARE(labelFor.size(), 1);
        QCOMPARE(labelFor.front().first->object()->objectName(), QLatin1String(d.value));
    }
    // The outcome has no caption label of its own: its name says what it is.
    QCOMPARE(face("Label8")->text(QAccessible::Name),
             QStringLiteral("Итог сравнения: ") + ToQString(ColumnsDifferText));
    for (const auto &relation : face("Label8")->relations(QAccessible::Label))
        QCOMPARE(relation.first->object()->objectName(), QStringLiteral("GroupBox1"));
}

void AccessibilityTest::gridsReadAsTables_data()
{
    QTest::addColumn<QString>("grid");
    QTest::addColumn<QStringList>("rows"); // cells separated by blanks
    const auto rows = [](const char *shown) { return QString::fromUtf8(shown).split('|'); };
    QTest::newRow("matrix 1") << "StringGrid1" << rows(scenario::Matrix1Shown);
    QTest::newRow("matrix 2") << "StringGrid2" << rows(scenario::Matrix2Shown);
    QTest::newRow("product") << "StringGrid3" << rows(scenario::ProductShown);
}

void AccessibilityTest::gridsReadAsTables()
{
    QFETCH(QString, grid);
    QFETCH(QStringList, rows);
    playTypicalUse();
    QAccessibleTableInterface *table = face(grid)->tableInterface();
    QVERIFY(table);
    QCOMPARE(table->rowCount(), rows.size());
    QCOMPARE(table->columnCount(), rows.front().split(' ').size());
    for (int row = 0; row < rows.size(); ++row) {
        const QStringList cells = rows[row].split(' ');
        for (int col = 0; col < cells.size(); ++col) {
            QAccessibleInterface *cell = table->cellAt(row, col);
            QVERIFY(cell);
            QCOMPARE(cell->role(), QAccessible::Cell);
            QCOMPARE(cell->text(QAccessible::Name), cells[col]);
            QAccessibleTableCellInterface *place = cell->tableCellInterface();
            QVERIFY(place);
            QCOMPARE(QPoint(place->columnIndex(), place->rowIndex()), QPoint(col, row));
        }
    }
}

// A screen reader arriving in a grid reads its current cell; the hidden headers say nothing.
void AccessibilityTest::gridReadOnArrival()
{
    playTypicalUse();
    form->StringGrid1->setFocus(Qt::TabFocusReason);
    QAccessibleInterface *grid = face("StringGrid1");
    QCOMPARE(grid->text(QAccessible::Description), ToQString(CellText(0, 0, "1")));
    QTest::keyClick(form->StringGrid1, Qt::Key_Down);
    QTest::keyClick(form->StringGrid1, Qt::Key_Right);
    QCOMPARE(grid->text(QAccessible::Description), ToQString(CellText(1, 1, "5")));
    form->StringGrid3->setFocus(Qt::TabFocusReason);
    form->StringGrid3->SetCells(0, 0, "");
    form->StringGrid3->setCurrentIndex(form->StringGrid3->model()->index(0, 1));
    form->StringGrid3->setCurrentIndex(form->StringGrid3->model()->index(0, 0));
    QCOMPARE(face("StringGrid3")->text(QAccessible::Description), ToQString(CellText(0, 0, "")));
    QAccessibleTableCellInterface *cell =
        grid->tableInterface()->cellAt(1, 1)->tableCellInterface();
    // Qt makes the header cells anew on each call and leaves them to the caller, who can delete
    // an interface only through Qt's registry.
    const QList<QAccessibleInterface *> headers =
        cell->columnHeaderCells() + cell->rowHeaderCells();
    QStringList headerNames;
    for (QAccessibleInterface *header : headers) {
        headerNames.append(header->text(QAccessible::Name));
        QAccessible::deleteAccessibleInterface(QAccessible::registerAccessibleInterface(header));
    }
    QCOMPARE(headerNames, QStringList({QString(), QString()}));
}

void AccessibilityTest::errorBoxNamesTheField_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("button"); // empty: Enter in the field
    QTest::addColumn<QString>("about");
    const struct {
        const char *row, *field, *button, *about;
    } fields[] = {
        {"n1", "Edit1", "Button6", "Введите n1"},
        {"m2", "Edit5", "Button6", "Введите m2"},
        {"element of matrix 2", "Edit6", "", "Элемент 2 матрицы"},
        {"column of matrix 2", "Edit8", "Button1", "Номер столбца 2 матрицы"},
    };
    for (const auto &f : fields)
        QTest::newRow(f.row) << f.field << f.button << ToQString(BadFieldText(f.about));
}

// The error box shows the message alone and tells a screen reader which field holds the text.
void AccessibilityTest::errorBoxNamesTheField()
{
    QFETCH(QString, field);
    QFETCH(QString, button);
    QFETCH(QString, about);
    typeDims("2", "3", "3", "2");
    type(form->Edit7, "1");
    type(form->Edit8, "1");
    auto *edit = form->findChild<TEdit *>(field);
    if (button.isEmpty()) {
        enter(edit, "abc");
    } else {
        type(edit, "abc");
        click(form->findChild<TButton *>(button));
    }
    QCOMPARE(boxes->shown.size(), 1);
    QCOMPARE(boxes->shown.front().kind, QStringLiteral("ErrorBox"));
    QCOMPARE(boxes->shown.front().text, ToQString(NotAnIntegerMessage("abc") + "."));
    QCOMPARE(boxes->shown.front().about, about);
}

void AccessibilityTest::announcementIsANotification()
{
    QAccessibleInterface *announcement = face("Announcement");
    QVERIFY(announcement);
    QCOMPARE(announcement->role(), QAccessible::Notification);
    // Nothing to hear, see, click or reach with Tab before the first command.
    QVERIFY(announcement->state().invisible);
    QCOMPARE(announcement->text(QAccessible::Name), QString());
    QCOMPARE(form->Announcement->focusPolicy(), Qt::NoFocus);
    QVERIFY(form->Announcement->testAttribute(Qt::WA_TransparentForMouseEvents));
    QCOMPARE(form->Announcement->size(), QSize(1, 1));
}

void AccessibilityTest::eachCommandTellsItsResult_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < int(std::size(toldCases)); ++i)
        QTest::newRow(toldCases[i].name) << i;
}

// Each announcement is shown anew, once, with its text as its name, and the focus stays where
// the command left it.
void AccessibilityTest::eachCommandTellsItsResult()
{
    QFETCH(int, index);
    const Told &c = toldCases[index];
    play(c.given);
    const qsizetype boxesBefore = boxes->shown.size();
    const ShownTexts told(form->Announcement);
    play(c.command);
    QStringList expected;
    for (const String &text : c.texts)
        expected.append(ToQString(text));
    QCOMPARE(told.texts, expected);
    const QStringList newBoxes = boxTexts().mid(boxesBefore);
    QCOMPARE(newBoxes, c.box.empty() ? QStringList() : QStringList{ToQString(c.box)});
    QVERIFY(QApplication::focusWidget() != form->Announcement);
    if (!expected.isEmpty()) {
        QAccessibleInterface *announcement = face("Announcement");
        QCOMPARE(announcement->text(QAccessible::Name), expected.back());
        QVERIFY(!announcement->state().invisible);
    }
}

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
