// Ends a program at the moment it has started: its window is on screen and the event loop idle.
#pragma once

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QWidget>
#include <QWindow>

// Leaves the event loop the first time it is about to wait for input while window is shown and
// exposed, that is, drawn and waiting for its user. Needs the application to exist.
inline void ExitWhenShownAndIdle(QWidget *window)
{
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                     window, [window] {
                         const QWindow *handle = window->windowHandle();
                         if (window->isVisible() && handle && handle->isExposed())
                             QCoreApplication::exit(0);
                     });
}
