// The form: a top-level window of the program, the main window among them.
#pragma once

#include "platform/controls/Control.h"
#include "platform/kernel/Application.h"

#include <QMargins>
#include <QRect>
#include <QWidget>

#include <optional>
#include <vector>

// A top-level window. OnActivate runs once, on the window's first activation. The window takes
// its place and outer size once, when it is first shown; what the user makes of them stays. It
// fits the screen's available area, and where that is smaller than its controls need, they scroll
// inside the window (see ControlScroller.h). When
// the window is first shown, before it is drawn, it fits the caption of every control in it (see
// CaptionFitting.h).
// At its edges: a window maximised, minimised or full-screen keeps that state through every
// refit, which moves and sizes only a normal window. At a scale other than 1, the available
// area's edges that lie within the screen (a panel's), and its far edges, are taken one pixel
// inwards, so that the window, rounded to device pixels, lies neither over a panel nor off the
// screen; its near edges at the screen's own corner stay where they are.
class ControlScroller;

class TForm : public QWidget, public TActivatedWindow {
    Q_OBJECT

public:
    explicit TForm(const char *name = "");
    ~TForm() override;

    String Caption() const;
    void SetCaption(const String &caption);
    // The window's icon, drawn from the image the program carries under that resource name; the
    // sizes the build drew beforehand come ready (see PreparedIcon).
    void SetIcon(const String &resource);
    // The font of the window and of every control in it: the first of the families installed
    // that draws Russian letters itself, at the size in pixels (all of them, in their order,
    // where none is). Until ControlsMade, at the latest until the window is first shown, it is
    // the application's font as well.
    void SetFont(const std::vector<String> &families, int pixelSize);
    // The application's font is its own again; CreateForm calls it once the form is made.
    void ControlsMade();
    // Place and outer size, the window frame included where the window manager draws one. The
    // place is kept where the whole window fits the screen's available area; otherwise the window
    // moves just enough to fit, and where it is larger than the area, it takes the area's size at
    // its near edge.
    void SetBounds(TBounds bounds);
    // Closes the window; closing the main window ends the program.
    void Close() { close(); }
    // Controls whose captions the window fits in one font between them.
    void KeepCaptionsAlike(const std::vector<QWidget *> &controls);

    TNotifyEvent OnActivate;

    // Runs OnActivate if it has not run yet.
    void EnsureActivated() override;

protected:
    bool event(QEvent *event) override;

private:
    void fitFrame();
    QRect availableArea() const;
    QPoint reachablePlace() const;
    QSize minimumFor(QSize room) const;

    QSize extent;         // what the controls take from the client area's corner
    QRect designed;       // the outer bounds asked for
    bool fitting = false; // from the first showing to the first activation, or a while after it
                          // where the frame is not known by then
    QMargins fittedFrame; // the frame the window was last fitted to
    bool activated = false;
    bool captionsFitted = false;
    ControlScroller *scroller = nullptr; // made where the controls do not fit the window
    std::vector<std::vector<QWidget *>> alikeCaptions;
    // The application's own font while the window's stands in for it.
    std::optional<QFont> applicationFont;
};
