// Prints the typical use as steps for a tool that drives the window under X, one a line, in
// points of the window's client area at a scale of 1:
//   click X Y   a click of the left button
//   type TEXT   the text typed into the focused control
//   key KEYS    a key with its modifiers, as in ctrl+a or Return
// tools/screenshot.sh plays them with xdotool.
//
// With one of these it answers a script's question about the window instead, in the same points:
//   --point NAME           X Y, where a click hits the control NAME: its middle, or the round mark
//                          of a radio group's item ("RadioGroup1Item1")
//   --box NAME             X Y WIDTH HEIGHT of the control NAME
//   --caption NAME         the caption the control NAME shows (a button's, a label's, a group's)
//   --cell GRID COL ROW    X Y WIDTH HEIGHT of the cell of the grid GRID inside its lines
//   --extent               WIDTH HEIGHT that the controls take from the client area's corner
//   --bounds               LEFT TOP WIDTH HEIGHT of the window's outer frame on the screen, as
//                          designed
//   --message NAME [VALUE...]  the text of the window's message NAME ("ColumnNumbersMessage"),
//                          or of a text it tells a screen reader, made from the values
//                          ("StoredText 4 2 1", "ResultText 1 2 58 64", "NotAnIntegerMessage abc")
//   --scrolled NAME W H    X Y, where a click hits the control NAME once the client area is W × H
//                          and its content is scrolled to the bottom and the left, as a user
//                          scrolls with the wheel to the window's last row
// tests/wm_check.sh, tests/desktop_check.sh, tests/orca_check.sh, tests/package_check.sh and
// tools/windows-build.sh ask it so.
#include "tests/support/TypicalUse.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <span>

namespace {

// The point where a click hits the control.
QPoint clickPoint(const QWidget *control)
{
    // On an item's round mark, where a click selects it whatever its caption's width.
    if (qobject_cast<const QRadioButton *>(control))
        return control->mapTo(control->window(), QPoint(8, control->height() / 2));
    return control->mapTo(control->window(), control->rect().center());
}

bool insideGrid(const QWidget *widget)
{
    for (; widget; widget = widget->parentWidget())
        if (qobject_cast<const QAbstractItemView *>(widget))
            return true;
    return false;
}

void clickAt(const QWidget *control)
{
    const QPoint point = clickPoint(control);
    std::printf("click %d %d\n", point.x(), point.y());
}

int printSteps(TForm1 &form)
{
    const scenario::Each print{
        [&](const scenario::Pick &step) { clickAt((form.*step.group)->Item(step.item)); },
        [&](const scenario::Type &step) {
            clickAt(form.*step.field);
            std::printf("key ctrl+a\ntype %s\n", step.text);
        },
        [&](const scenario::Click &step) { clickAt(form.*step.button); },
        [&](const scenario::Enter &step) {
            clickAt(form.*step.field);
            for (const QString &value : QString::fromUtf8(step.values).split(' '))
                std::printf("type %s\nkey Return\n", qPrintable(value));
        },
    };
    for (const std::span<const scenario::Step> steps :
         {std::span<const scenario::Step>(scenario::ExampleMatrices),
          std::span<const scenario::Step>(scenario::ProductAndComparison)})
        for (const scenario::Step &step : steps)
            std::visit(print, step);
    return 0;
}

int fail(const char *what, const char *name)
{
    std::fprintf(stderr, "scenario_steps: %s %s\n", what, name);
    return 2;
}

// The text of the window's message or spoken text NAME, made from the values after it where it
// takes any; none where NAME names none, or the values do not suit it.
std::optional<String> message(std::span<char *> args)
{
    const String name = args[0];
    const std::span<char *> values = args.subspan(1);
    const auto number = [&](std::size_t i) { return Integer(std::strtol(values[i], nullptr, 10)); };
    const struct {
        const char *name, *text;
    } constants[] = {{"CapacityMessage", CapacityMessage},
                     {"FieldLengthMessage", FieldLengthMessage},
                     {"ColumnNumbersMessage", ColumnNumbersMessage},
                     {"MultiplicationMessage", MultiplicationMessage},
                     {"ColumnsEqualText", ColumnsEqualText},
                     {"ColumnsDifferText", ColumnsDifferText},
                     {"DimsFieldsShownText", DimsFieldsShownText},
                     {"EmptyCellText", EmptyCellText}};
    for (const auto &constant : constants)
        if (name == constant.name && values.empty())
            return String(constant.text);
    if (name == "NotAnIntegerMessage" && values.size() == 1)
        return NotAnIntegerMessage(values[0]);
    if (name == "BadFieldText" && values.size() == 1)
        return BadFieldText(values[0]);
    if (name == "StoredText" && values.size() == 3)
        return StoredText(number(0), number(1), number(2));
    if (name == "GridSizesText" && values.size() == 4)
        return GridSizesText(number(0), number(1), number(2), number(3));
    if (name == "ClearedText" && values.size() == 1)
        return ClearedText(number(0));
    if (name == "ComparisonText" && values.size() == 5)
        return ComparisonText(number(0), number(1), number(2), number(3), values[4]);
    if (name == "CellText" && values.size() == 3)
        return CellText(number(0), number(1), values[2]);
    if (name == "ResultText" && values.size() >= 2) {
        const Integer rows = number(0), cols = number(1);
        if (rows < 0 || cols < 0 || !TMatrArray::BlockFits(rows, cols)
            || values.size() != 2 + std::size_t(rows) * std::size_t(cols))
            return std::nullopt;
        TMatrArray result;
        for (Integer r = 1; r <= rows; ++r)
            for (Integer c = 1; c <= cols; ++c)
                result(r, c) =
                    number(2 + std::size_t(r - 1) * std::size_t(cols) + std::size_t(c - 1));
        return ResultText(result, rows, cols);
    }
    return std::nullopt;
}

int answer(TForm1 &form, std::span<char *> args)
{
    const auto is = [&](const char *option, std::size_t count) {
        return std::strcmp(args[0], option) == 0 && args.size() == count;
    };
    // Laid out as shown: a grid places its cells once it is shown.
    form.show();
    QApplication::processEvents();
    if (is("--point", 2)) {
        const auto *control = form.findChild<QWidget *>(QString::fromUtf8(args[1]));
        if (!control)
            return fail("no control", args[1]);
        const QPoint point = clickPoint(control);
        std::printf("%d %d\n", point.x(), point.y());
        return 0;
    }
    if (is("--scrolled", 4)) {
        auto *control = form.findChild<QWidget *>(QString::fromUtf8(args[1]));
        if (!control)
            return fail("no control", args[1]);
        // The size the window has on its screen, whatever this one's screen allows.
        form.setMinimumSize(0, 0);
        form.resize(QString::fromUtf8(args[2]).toInt(), QString::fromUtf8(args[3]).toInt());
        QApplication::processEvents();
        // The window's own scroll bars, not those of a grid inside it.
        for (QScrollBar *bar : form.findChildren<QScrollBar *>())
            if (!insideGrid(bar))
                bar->setValue(bar->orientation() == Qt::Vertical ? bar->maximum() : bar->minimum());
        QApplication::processEvents();
        const QPoint point = clickPoint(control);
        std::printf("%d %d\n", point.x(), point.y());
        return 0;
    }
    if (is("--box", 2)) {
        const auto *control = form.findChild<QWidget *>(QString::fromUtf8(args[1]));
        if (!control)
            return fail("no control", args[1]);
        const QRect box(control->mapTo(&form, QPoint(0, 0)), control->size());
        std::printf("%d %d %d %d\n", box.x(), box.y(), box.width(), box.height());
        return 0;
    }
    if (is("--caption", 2)) {
        const auto *control = form.findChild<QWidget *>(QString::fromUtf8(args[1]));
        QString caption;
        if (const auto *button = qobject_cast<const QAbstractButton *>(control))
            caption = button->text();
        else if (const auto *label = qobject_cast<const QLabel *>(control))
            caption = label->text();
        else if (const auto *group = qobject_cast<const QGroupBox *>(control))
            caption = group->title();
        else
            return fail("no captioned control", args[1]);
        std::printf("%s\n", caption.toUtf8().constData());
        return 0;
    }
    if (is("--cell", 4)) {
        const auto *grid = form.findChild<TStringGrid *>(QString::fromUtf8(args[1]));
        if (!grid)
            return fail("no grid", args[1]);
        const QModelIndex cell = grid->model()->index(QString::fromUtf8(args[3]).toInt(),
                                                      QString::fromUtf8(args[2]).toInt());
        if (!cell.isValid())
            return fail("no such cell in", args[1]);
        const QRect inside = grid->visualRect(cell);
        const QPoint topLeft = grid->viewport()->mapTo(&form, inside.topLeft());
        std::printf("%d %d %d %d\n", topLeft.x(), topLeft.y(), inside.width(), inside.height());
        return 0;
    }
    if (is("--extent", 1)) {
        std::printf("%d %d\n", form.minimumWidth(), form.minimumHeight());
        return 0;
    }
    if (is("--bounds", 1)) {
        std::printf("%d %d %d %d\n", Form1Bounds.Left, Form1Bounds.Top, Form1Bounds.Width,
                    Form1Bounds.Height);
        return 0;
    }
    if (args.size() >= 2 && std::strcmp(args[0], "--message") == 0) {
        if (const std::optional<String> text = message(args.subspan(1))) {
            std::printf("%s\n", text->c_str());
            return 0;
        }
        return fail("no message", args[1]);
    }
    return fail("cannot answer", args[0]);
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qunsetenv("QT_SCALE_FACTOR");
    QApplication application(argc, argv);
    TForm1 form;
    if (argc > 1)
        return answer(form, std::span<char *>(argv + 1, std::size_t(argc - 1)));
    return printSteps(form);
}
