// The application: the message loop, the application's title and the one dispatch point through
// which every event handler runs.
#pragma once

#include "platform/text/SysUtils.h"

#include <QWidget>

#include <exception>
#include <functional>
#include <memory>

class QApplication;
class QTranslator;

// A window that sets up what its handlers work with when first activated (TForm): the dispatch
// point activates it before it runs a handler of one of its controls.
class TActivatedWindow {
public:
    virtual ~TActivatedWindow() = default;

    // Runs the window's activation if it has not run yet.
    virtual void EnsureActivated() = 0;
};

class TApplication {
public:
    // Releases the main window, then the application, unless the process ends from inside the
    // message loop (see Run).
    ~TApplication();

    // Sets up the window system, on the platform PreferredPlatform picks where the user has not
    // chosen one, with Qt's own texts in Russian (InstallQtTranslation); does nothing if that was
    // done already.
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

    // The program file's name, as its title rule gives it. The boxes take ProgramTitle itself;
    // this is kept for kernel_test's titleOfThisProgram, which checks the rule on the running
    // program through the application, as the program's own code would ask for it.
    String Title() const;

    // Runs an event handler; an exception escaping it is shown in the error box, and the
    // program goes on with whatever the handler did before.
    void Dispatch(QWidget *origin, const std::function<void()> &handler);

    // The error box: the exception's message with a period added.
    void ShowException(const std::exception &error);

private:
    std::unique_ptr<QApplication> ownApplication;
    std::unique_ptr<QWidget> mainForm;
    bool looping = false; // the message loop runs
};

extern TApplication *const Application;

// Qt's own texts (an entry field's context menu among them) in Russian, the window's language:
// Qt's catalogue qtbase_ru.qm from its translations folder, the one the system's Qt programs read
// (on Debian, qt6-translations-l10n); in a web page, the part of it the web build brings. Returns the translator, owned by the application, or null
// where the catalogue is not installed: Qt's texts then stay in English.
QTranslator *InstallQtTranslation();
