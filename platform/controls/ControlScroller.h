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
// At its edges: the bars lie along the client area's right and bottom edges, inside it, a bar
// along one side taking its room from the other; a bar's range is what the controls' extent
// passes the view by, 0 where they fit, and a notch of the wheel scrolls as many steps of 20
// pixels as the system's wheel lines (three by default), as far as the range goes. A wheel the
// form scrolls with is taken (accepted); where no bar shows, the form leaves it unused.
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
