// The wheel over the window scrolls the page where no control takes it.
#pragma once

#include <QObject>
#include <QPoint>

#include <functional>
#include <optional>

class QWheelEvent;

// How far a wheel turn that reaches watched, unused by the controls below it, scrolls the page:
// only over a main window, not a popup menu or a box, which stay where they are. The browser's
// own distance in the page's pixels where the turn carries one, else 40 pixels a notch of the
// wheel (120 eighths of a degree); positive to the right and down, against the turn.
std::optional<QPoint> PageScrollOf(const QObject *watched, const QWheelEvent &turn);

// An event filter of the application's: a wheel turn that reaches a main window unused by its
// controls scrolls the page, as it scrolls the form on a desktop where the window is smaller
// than its controls: only a turn from the window system, by PageScrollOf's distance, through the
// given function. The turn goes on to the window as before.
class TPageWheel : public QObject {
public:
    TPageWheel(QObject *parent, std::function<void(QPoint)> scrollPage);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<void(QPoint)> scrollPage;
};
