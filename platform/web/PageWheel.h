// The wheel over the window scrolls the page where no control takes it.
#pragma once

#include <QObject>
#include <QPoint>

#include <functional>

// An event filter of the application's: a wheel turn that reaches a main window unused by its
// controls scrolls the page, as it scrolls the form on a desktop where the window is smaller
// than its controls. The page is scrolled by the given function, by a distance in the page's
// pixels (positive to the right and down); the turn goes on to the window as before.
class TPageWheel : public QObject {
public:
    TPageWheel(QObject *parent, std::function<void(QPoint)> scrollPage);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<void(QPoint)> scrollPage;
};
