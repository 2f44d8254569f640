// The main window as a screen reader sees it through Qt's accessibility interfaces: every
// control's role and name, the result labels read with their values, the grids as tables, and a
// field's text item by item.
#include "tests/support/Printers.h"
#include "tests/support/WindowTest.h"

#include <QAccessible>
#include <QApplication>
#include <QIntValidator>
#include <QLineEdit>
#include <QTest>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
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

namespace {

// A screen reader's question of a field's text: the item of a kind (a character, a word, a
// sentence, ...) before, at or after an offset.
enum class Side { Before, At, After };

struct TextQuery {
    Side side;
    int offset;
};

struct TextAnswer {
    QString text;
    int start, end;
    friend bool operator==(const TextAnswer &, const TextAnswer &) = default;
};

QString describe(const TextQuery &query)
{
    static const char *const sides[] = {"textBeforeOffset", "textAtOffset", "textAfterOffset"};
    return QStringLiteral("%1(%2)").arg(QLatin1String(sides[int(query.side)])).arg(query.offset);
}

QString describe(const std::optional<TextAnswer> &answer)
{
    if (!answer)
        return QStringLiteral("no answer");
    return QStringLiteral("\"%1\" [%2, %3]").arg(answer->text).arg(answer->start).arg(answer->end);
}

TextAnswer askNow(QAccessibleTextInterface *text, QAccessible::TextBoundaryType boundary,
                  const TextQuery &query)
{
    TextAnswer answer{{}, -3, -3};
    switch (query.side) {
    case Side::Before:
        answer.text = text->textBeforeOffset(query.offset, boundary, &answer.start, &answer.end);
        break;
    case Side::At:
        answer.text = text->textAtOffset(query.offset, boundary, &answer.start, &answer.end);
        break;
    case Side::After:
        answer.text = text->textAfterOffset(query.offset, boundary, &answer.start, &answer.end);
        break;
    }
    return answer;
}

// Reads exactly size bytes from the pipe by the deadline; false at its end or past the deadline.
bool readBy(int pipe, void *into, std::size_t size, std::chrono::steady_clock::time_point deadline)
{
    auto *bytes = static_cast<char *>(into);
    while (size > 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd ready{pipe, POLLIN, 0};
        if (left.count() <= 0 || poll(&ready, 1, int(left.count())) <= 0)
            return false;
        const ssize_t got = read(pipe, bytes, size);
        if (got <= 0)
            return false;
        bytes += got;
        size -= std::size_t(got);
    }
    return true;
}

// The answers to the queries, asked in turn in a child process of the test: a query that is not
// answered within the limit (Qt's own interface spins for ever on some) is killed with the child,
// has no answer, and the next one is asked in a new child.
std::vector<std::optional<TextAnswer>> askInTime(QAccessibleTextInterface *text,
                                                 QAccessible::TextBoundaryType boundary,
                                                 const std::vector<TextQuery> &queries,
                                                 std::chrono::milliseconds limit)
{
    std::vector<std::optional<TextAnswer>> answers(queries.size());
    std::size_t next = 0;
    while (next < queries.size()) {
        int ends[2];
        if (pipe(ends) != 0)
            qFatal("no pipe for the queries");
        const pid_t child = fork();
        if (child < 0)
            qFatal("no child for the queries");
        if (child == 0) {
            close(ends[0]);
            for (std::size_t i = next; i < queries.size(); ++i) {
                const TextAnswer answer = askNow(text, boundary, queries[i]);
                const std::int32_t head[] = {answer.start, answer.end,
                                             std::int32_t(answer.text.size())};
                if (write(ends[1], head, sizeof head) != sizeof head
                    || write(ends[1], answer.text.utf16(), std::size_t(answer.text.size()) * 2)
                           != ssize_t(answer.text.size()) * 2)
                    _exit(1);
            }
            _exit(0);
        }
        close(ends[1]);
        for (; next < queries.size(); ++next) {
            const auto deadline = std::chrono::steady_clock::now() + limit;
            std::int32_t head[3];
            if (!readBy(ends[0], head, sizeof head, deadline))
                break;
            QString answered(head[2], Qt::Uninitialized);
            if (!readBy(ends[0], answered.data(), std::size_t(head[2]) * 2, deadline))
                break;
            answers[next] = TextAnswer{answered, head[0], head[1]};
        }
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        close(ends[0]);
        ++next; // the one not answered, if any
    }
    return answers;
}

// Whether the answer is one at all: nothing, as -1 to -1, or the text's own piece between its
// ends.
bool sound(const TextAnswer &answer, const QString &text)
{
    if (answer.start == -1 && answer.end == -1)
        return answer.text.isEmpty();
    return 0 <= answer.start && answer.start <= answer.end && answer.end <= text.size()
           && answer.text == text.mid(answer.start, answer.end - answer.start);
}

// Whether the answer stands where the query asks: an item before the offset ends at or before it,
// one after starts after it, and the one at an offset inside the text holds it. No item stands
// outside the text.
bool placed(const TextAnswer &answer, Side side, int offset, const QString &text)
{
    if (offset < 0 || offset > text.size())
        return answer.start == -1 && answer.end == -1;
    if (answer.start == -1)
        return true;
    switch (side) {
    case Side::Before:
        return answer.end <= offset;
    case Side::After:
        return answer.start > offset;
    case Side::At:
        return offset == text.size() || (answer.start <= offset && offset < answer.end);
    }
    return false;
}

// What a screen reader does with a field and what it reads back, as a transcript, each step on a
// line edit with the text "12 -7 abc", the cursor at 4 and the name "Элемент", and its interface.
using FieldSteps = std::function<QString(QLineEdit *, QAccessibleInterface *)>;

QString stateRead(QAccessibleInterface *face)
{
    const QAccessible::State state = face->state();
    return QStringLiteral("editable %1 read-only %2 password %3 selectable %4 focusable %5")
        .arg(state.editable)
        .arg(state.readOnly)
        .arg(state.passwordEdit)
        .arg(state.selectableText)
        .arg(state.focusable);
}

QString selectionRead(QAccessibleTextInterface *text)
{
    int start = -3, end = -3, other = -3, otherEnd = -3;
    text->selection(0, &start, &end);
    text->selection(1, &other, &otherEnd);
    return QStringLiteral("%1 selected: %2-%3 (second: %4-%5)")
        .arg(text->selectionCount())
        .arg(start)
        .arg(end)
        .arg(other)
        .arg(otherEnd);
}

QString itemRead(QAccessibleTextInterface *text, int offset, QAccessible::TextBoundaryType kind)
{
    int start = -3, end = -3;
    const QString item = text->textAtOffset(offset, kind, &start, &end);
    return QStringLiteral("\"%1\" %2-%3").arg(item).arg(start).arg(end);
}

const struct FieldCase {
    const char *name;
    FieldSteps steps;
} fieldCases[] = {
    {"value, name and description",
     [](QLineEdit *, QAccessibleInterface *face) {
         return face->text(QAccessible::Value) + '|' + face->text(QAccessible::Name) + '|'
                + face->text(QAccessible::Description);
     }},
    {"role, state and interfaces",
     [](QLineEdit *, QAccessibleInterface *face) {
         return QString::number(face->role()) + ' ' + stateRead(face)
                + QStringLiteral(" text %1 editable %2 value %3")
                      .arg(face->textInterface() != nullptr)
                      .arg(face->editableTextInterface() != nullptr)
                      .arg(face->valueInterface() != nullptr);
     }},
    {"read-only",
     [](QLineEdit *edit, QAccessibleInterface *face) {
         edit->setReadOnly(true);
         return stateRead(face);
     }},
    {"password",
     [](QLineEdit *edit, QAccessibleInterface *face) {
         edit->setEchoMode(QLineEdit::Password);
         QAccessibleTextInterface *text = face->textInterface();
         return face->text(QAccessible::Value) + '|' + stateRead(face) + '|' + text->text(0, 3)
                + '|' + itemRead(text, 1, QAccessible::CharBoundary) + '|'
                + itemRead(text, 1, QAccessible::WordBoundary);
     }},
    {"no echo",
     [](QLineEdit *edit, QAccessibleInterface *face) {
         edit->setEchoMode(QLineEdit::NoEcho);
         return face->text(QAccessible::Value) + '|' + stateRead(face);
     }},
    {"placeholder",
     [](QLineEdit *edit, QAccessibleInterface *face) {
         edit->clear();
         edit->setPlaceholderText(QStringLiteral("число"));
         return face->text(QAccessible::Value) + '|' + face->text(QAccessible::Description);
     }},
    {"cursor",
     [](QLineEdit *edit, QAccessibleInterface *face) {
         QAccessibleTextInterface *text = face->textInterface();
         const int before = text->cursorPosition();
         text->setCursorPosition(2);
         const int after = edit->cursorPosition();
         text->scrollToSubstring(6, 8);
         return QStringLiteral("%1 %2 %3").arg(before).arg(after).arg(edit->cursorPosition());
     }},
    {"selection",
     [](QLineEdit *edit, QAccessibleInterface *face) {
         QAccessibleTextInterface *text = face->textInterface();
         QString read = selectionRead(text);
         text->setSelection(0, 1, 4);
         read += '|' + selectionRead(text) + '|' + edit->selectedText();
         text->setSelection(1, 5, 6);
         read += '|' + selectionRead(text);
         text->removeSelection(1);
         read += '|' + selectionRead(text);
         text->removeSelection(0);
         read += '|' + selectionRead(text);
         text->addSelection(3, 9);
         return read + '|' + selectionRead(text) + '|' + edit->selectedText();
     }},
    {"ranges and attributes",
     [](QLineEdit *, QAccessibleInterface *face) {
         QAccessibleTextInterface *text = face->textInterface();
         int start = -3, end = -3;
         const QString attributes = text->attributes(3, &start, &end);
         return text->text(0, 3) + '|' + text->text(3, 1) + '|' + text->text(6, 100) + '|'
                + QString::number(text->characterCount()) + '|' + attributes
                + QStringLiteral(" %1-%2").arg(start).arg(end);
     }},
    {"edited",
     [](QLineEdit *edit, QAccessibleInterface *face) {
         QAccessibleEditableTextInterface *editable = face->editableTextInterface();
         editable->deleteText(0, 3);
         QString read = edit->text();
         editable->insertText(1, QStringLiteral("xy"));
         read += '|' + edit->text();
         editable->replaceText(0, 2, QStringLiteral("Z"));
         return read + '|' + edit->text();
     }},
    {"value and name set",
     [](QLineEdit *edit, QAccessibleInterface *face) {
         face->setText(QAccessible::Value, QStringLiteral("42"));
         face->setText(QAccessible::Name, QStringLiteral("Другое"));
         return edit->text() + '|' + face->text(QAccessible::Name);
     }},
    {"value refused by the validator",
     [](QLineEdit *edit, QAccessibleInterface *face) {
         const QValidator *own = edit->validator();
         const QIntValidator digits(0, 99);
         edit->setValidator(&digits);
         face->setText(QAccessible::Value, QStringLiteral("abc"));
         QString refused = edit->text();
         face->setText(QAccessible::Value, QString()); // not yet a number
         refused += '|' + edit->text();
         face->setText(QAccessible::Value, QStringLiteral("17"));
         const QString read = refused + '|' + edit->text();
         edit->setValidator(own);
         return read;
     }},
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
    void textQueriesAnswered_data();
    void textQueriesAnswered();
    void fieldReadAsALineEdit_data();
    void fieldReadAsALineEdit();
    void characterPlaces();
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

void AccessibilityTest::textQueriesAnswered_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("boundary");
    const struct {
        const char *row, *text;
    } texts[] = {
        {"empty", ""},
        {"abc", "abc"},
        {"numbers between blanks", " 1 4 2 "},
        {"a sentence", "Two numbers, 3 and 4. Then more"},
        {"Cyrillic", "Введите n1. Матрица 2 на 3!"},
    };
    const struct {
        const char *row;
        QAccessible::TextBoundaryType boundary;
    } boundaries[] = {
        {"character", QAccessible::CharBoundary},    {"word", QAccessible::WordBoundary},
        {"sentence", QAccessible::SentenceBoundary}, {"paragraph", QAccessible::ParagraphBoundary},
        {"line", QAccessible::LineBoundary},         {"whole", QAccessible::NoBoundary},
    };
    for (const auto &t : texts)
        for (const auto &b : boundaries)
            QTest::addRow("%s, %s", t.row, b.row) << QString::fromUtf8(t.text) << int(b.boundary);
}

// A screen reader may ask a field for the item of any kind before, at or after any offset, the
// text's ends and beyond them included, and -1 for the end and -2 for the cursor: each query is
// answered in time with a piece of the text or nothing. Where a plain line edit answers soundly,
// the field answers as it does; at the end, a field's last item is the one there.
void AccessibilityTest::textQueriesAnswered()
{
    QFETCH(QString, text);
    QFETCH(int, boundary);
    const auto kind = QAccessible::TextBoundaryType(boundary);
    form->Edit4->setText(text);
    form->Edit4->setCursorPosition(text.size() / 2);
    QLineEdit plain(text);
    plain.setCursorPosition(text.size() / 2);
    QAccessibleTextInterface *field = face("Edit4")->textInterface();
    QAccessibleTextInterface *plainText =
        QAccessible::queryAccessibleInterface(&plain)->textInterface();
    QVERIFY(field && plainText);

    std::vector<TextQuery> queries;
    for (Side side : {Side::Before, Side::At, Side::After})
        for (int offset = -2; offset <= text.size() + 1; ++offset)
            queries.push_back({side, offset});
    using namespace std::chrono_literals;
    // A query of so short a text takes microseconds; the field's limit allows for a loaded machine
    // and the sanitizers, the plain one's only tells where Qt does not come back at all.
    const auto answers = askInTime(field, kind, queries, 5s);
    const auto plainAnswers = askInTime(plainText, kind, queries, 500ms);

    QStringList wrong;
    for (std::size_t i = 0; i < queries.size(); ++i) {
        const TextQuery &query = queries[i];
        const auto &answer = answers[i];
        const int offset = query.offset == -1   ? int(text.size())
                           : query.offset == -2 ? int(text.size() / 2)
                                                : query.offset;
        QString trouble;
        if (!answer)
            trouble = QStringLiteral("not answered within 5 s");
        else if (!sound(*answer, text) || !placed(*answer, query.side, offset, text))
            trouble = QStringLiteral("no item of the text there");
        else if (plainAnswers[i] && sound(*plainAnswers[i], text)
                 && placed(*plainAnswers[i], query.side, offset, text)
                 && *answer != *plainAnswers[i])
            trouble = QStringLiteral("a plain line edit says ") + describe(plainAnswers[i]);
        else if (query.side == Side::At && offset == text.size() && !text.isEmpty()
                 && kind != QAccessible::CharBoundary && kind != QAccessible::NoBoundary
                 && *answer != askInTime(field, kind, {{Side::At, offset - 1}}, 5s).front())
            trouble = QStringLiteral("not the last item");
        if (!trouble.isEmpty())
            wrong.append(describe(query) + QStringLiteral(": ") + describe(answer)
                         + QStringLiteral(", ") + trouble);
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("\n   "))));
    // Each answered in time, they are safe to ask here too, of the window itself: the same
    // answers, and the field's text as it was.
    for (std::size_t i = 0; i < queries.size(); ++i)
        QCOMPARE(describe(askNow(field, kind, queries[i])), describe(answers[i]));
    QCOMPARE(form->Edit4->text(), text);
}

void AccessibilityTest::fieldReadAsALineEdit_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < int(std::size(fieldCases)); ++i)
        QTest::newRow(fieldCases[i].name) << i;
}

// Apart from its text by item, a field reads, and is changed, as Qt's own line edit interface
// reads and changes a plain line edit.
void AccessibilityTest::fieldReadAsALineEdit()
{
    QFETCH(int, index);
    const auto given = [](QLineEdit *edit) {
        edit->setText(QStringLiteral("12 -7 abc"));
        edit->setCursorPosition(4);
        edit->setAccessibleName(QStringLiteral("Элемент"));
    };
    QLineEdit plain;
    plain.setValidator(form->Edit4->validator()); // the field's own, which refuses no short text
    given(&plain);
    given(form->Edit4);
    const QString expected =
        fieldCases[index].steps(&plain, QAccessible::queryAccessibleInterface(&plain));
    QCOMPARE(fieldCases[index].steps(form->Edit4, face("Edit4")), expected);
}

// Each character of a field stands in its place: the field's point at a character's left quarter
// is that character's offset, from the first character to the last, after the field scrolled too.
void AccessibilityTest::characterPlaces()
{
    QAccessibleTextInterface *text = face("Edit4")->textInterface();
    for (const QString &shown : {QStringLiteral("12 -7 abc"), QString(200, u'Ж')}) {
        form->Edit4->setText(shown);
        for (int cursor : {0, int(shown.size())}) {
            form->Edit4->setCursorPosition(cursor);
            const QRect field(form->Edit4->mapToGlobal(QPoint(0, 0)), form->Edit4->size());
            int seen = 0;
            for (int offset = 0; offset < shown.size(); ++offset) {
                const QRect place = text->characterRect(offset);
                QVERIFY2(!place.isEmpty(), qPrintable(QString::number(offset)));
                if (!field.contains(place))
                    continue; // scrolled out of the field
                ++seen;
                const QPoint quarter(place.left() + place.width() / 4, place.center().y());
                QCOMPARE(text->offsetAtPoint(quarter), offset);
            }
            QVERIFY(seen >= 5);
            QVERIFY(text->characterRect(int(shown.size())).isEmpty());
            QVERIFY(text->characterRect(-1).isEmpty());
        }
    }
}

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
