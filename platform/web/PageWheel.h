// The wheel over the window scrolls the page where no control takes it.
#pragma once

#include <QObject>

// An event filter of the application's: a wheel turn that reaches a main window unused by its
// controls scrolls the page, as it scrolls the form on a desktop where the window is smaller
// than its controls.
class TPageWheel : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
