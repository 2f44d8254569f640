// The application: the message loop, the application's title and the dispatch point.
#include "platform/kernel/Application.h"

#include "platform/kernel/Dialogs.h"
#include "platform/kernel/ProgramTitle.h"
#include "platform/kernel/WindowSystemParts.h"

#include <QApplication>
#include <QLocale>
#include <QTranslator>

namespace {

TApplication theApplication;

} // namespace

TApplication *const Application = &theApplication;

TApplication::~TApplication()
{
    // The process ends from inside the message loop where Qt calls exit(), as its X platform does
    // when the connection to the X server breaks (a logout, a dropped ssh -X). Qt's own globals,
    // made after this object, are gone by now, and a window destroyed now would tell the
    // accessibility layer of its closing through them: the window and the application are left
    // to the system, which takes back all they hold.
    if (looping) {
        (void)mainForm.release();
        (void)ownApplication.release();
    }
}

void TApplication::Initialize(int &argc, char **argv)
{
    if (QCoreApplication::instance())
        return;
    ownApplication = StartApplication(argc, argv);
    InstallQtTranslation();
    PrepareApplication(*ownApplication);
}

int TApplication::Run()
{
    int result = 0;
    if (mainForm) {
        ShowMainWindow(*mainForm);
        mainForm->raise();
        mainForm->activateWindow();
        looping = true;
        result = QApplication::exec();
        looping = false;
    }
    mainForm.reset();
    ownApplication.reset();
    return result;
}

String TApplication::Title() const
{
    return ProgramTitle();
}

void TApplication::Dispatch(QWidget *origin, const std::function<void()> &handler)
{
    // A form's OnActivate sets up what its handlers work with (the main window makes its model
    // objects there), so it runs before any other handler of the form, also where an input
    // event comes before the window manager's activation.
    if (origin)
        if (auto *form = dynamic_cast<TActivatedWindow *>(origin->window()))
            form->EnsureActivated();
    // No exception may cross Qt's event loop: this is where every one of them ends.
    try {
        handler();
    } catch (const std::exception &error) {
        ShowException(error);
    } catch (...) {
        ShowErrorBox("Unknown error.");
    }
}

void TApplication::ShowException(const std::exception &error)
{
    // The program's own exceptions carry their whole message, also past a NUL character.
    const auto *own = dynamic_cast<const Exception *>(&error);
    ShowErrorBox((own ? own->Message() : String(error.what())) + ".", own ? own->About() : "");
}

QTranslator *InstallQtTranslation()
{
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"),
                          QStringLiteral("_"), QtCatalogueFolder())) {
        delete translator;
        return nullptr;
    }
    QCoreApplication::installTranslator(translator);
    return translator;
}
