// A form's controls scrolled inside its client area, where the area is smaller than the controls
// need: on a screen smaller than the window, or at a large scale.
#pragma once

#include <QObject>
#include <QPoint>
#include <QSize>

class QScrollBar;
class QWidget;

// Shows a scroll bar along each side of the form that is shorter than the controls' extent, and
// moves the form's controls as the bars move; the focused control, reached by the keyboard or the
// mouse, is scrolled into view, and the mouse wheel over the form scrolls it. Made only where it
// is needed: a form that fits has neither bars nor moved controls.
class ControlScroller : public QObject {
public:
    ControlScroller(QWidget &form, QSize extent);

    // The room each scroll bar takes across: what the client area gives up along a side that
    // scrolls.
    static int BarExtent(const QWidget &form);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void layOut();
    void scrollTo(QPoint place);
    void bringIntoView(QWidget *focused);

    QWidget &form;
    QSize extent;  // what the controls take from the client area's corner
    QPoint offset; // how far the controls are scrolled
    QScrollBar *horizontal;
    QScrollBar *vertical;
};
