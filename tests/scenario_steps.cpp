// Prints the typical use as steps for a tool that drives the window under X, one a line, in
// points of the window's client area at a scale of 1:
//   click X Y   a click of the left button
//   type TEXT   the text typed into the focused control
//   key KEYS    a key with its modifiers, as in ctrl+a or Return
// tools/screenshot.sh plays them with xdotool.
#include "tests/TypicalUse.h"

#include <QAbstractButton>
#include <QApplication>

#include <cstdio>
#include <span>

namespace {

void clickAt(const QWidget *control, QPoint at)
{
    const QPoint point = control->mapTo(control->window(), at);
    std::printf("click %d %d\n", point.x(), point.y());
}

void clickMiddle(const QWidget *control)
{
    clickAt(control, control->rect().center());
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qunsetenv("QT_SCALE_FACTOR");
    QApplication application(argc, argv);
    TForm1 form;
    const scenario::Each print{
        [&](const scenario::Pick &step) {
            // On the item's round mark, where a click selects it whatever its caption's width.
            const QAbstractButton *item = (form.*step.group)->Item(step.item);
            clickAt(item, QPoint(8, item->height() / 2));
        },
        [&](const scenario::Type &step) {
            clickMiddle(form.*step.field);
            std::printf("key ctrl+a\ntype %s\n", step.text);
        },
        [&](const scenario::Click &step) { clickMiddle(form.*step.button); },
        [&](const scenario::Enter &step) {
            clickMiddle(form.*step.field);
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
