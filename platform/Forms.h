// The form and the application: the main window, the message loop, the application's title and
// the one dispatch point through which every event handler runs.
#pragma once

#include "platform/Controls.h"

#include <QMargins>
#include <QRect>
#include <QWidget>

#include <exception>
#include <memory>
#include <optional>
#include <vector>

class QApplication;

// A top-level window. OnActivate runs once, on the window's first activation. The window takes
// its place and outer size once, when it is first shown; what the user makes of them stays. When
// the window is first shown, before it is drawn, it fits the caption of every control in it (see
// Captions.h).
class TForm : public QWidget {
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
    // moves just enough to fit, or to the area's edge where it is larger than the area.
    void SetBounds(TBounds bounds);
    // Closes the window; closing the main window ends the program.
    void Close() { close(); }
    // Controls whose captions the window fits in one font between them.
    void KeepCaptionsAlike(const std::vector<QWidget *> &controls);

    TNotifyEvent OnActivate;

    // Runs OnActivate if it has not run yet.
    void EnsureActivated();

protected:
    bool event(QEvent *event) override;

private:
    void fitFrame();
    QPoint reachablePlace() const;

    QRect designed;       // the outer bounds asked for
    bool fitting = false; // between the first showing and the first activation
    QMargins fittedFrame; // the frame the window was last fitted to
    bool activated = false;
    bool captionsFitted = false;
    std::vector<std::vector<QWidget *>> alikeCaptions;
    // The application's own font while the window's stands in for it.
    std::optional<QFont> applicationFont;
};

class TApplication {
public:
    // Sets up the window system; does nothing if that was done already.
    void Initialize(int &argc, char **argv);

    // Creates the main window, owned by the application.
    template <class Form>
    void CreateForm(Form *&form)
    {
        auto created = std::make_unique<Form>();
        created->ControlsMade();
        form = created.get();
        mainForm = std::move(created);
    }

    // Shows the main window and runs the message loop until it closes; then releases it.
    int Run();

    // The program file's name, as its title rule gives it.
    String Title() const;

    // Runs an event handler; an exception escaping it is shown in the error box, and the
    // program goes on with whatever the handler did before.
    void Dispatch(QWidget *origin, const std::function<void()> &handler);

    // The error box: the exception's message with a period added.
    void ShowException(const std::exception &error);

private:
    std::unique_ptr<QApplication> ownApplication;
    std::unique_ptr<TForm> mainForm;
};

extern TApplication *const Application;

// The title a program file gives: its name without the folder, cut before the first period,
// every character after the first in lower case ("/x/DEMO.MATRIX.EXE" gives "Demo").
String TitleFromProgramPath(const String &path);
