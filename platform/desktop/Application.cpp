// The application: the message loop, the application's title and the dispatch point.
#include "platform/desktop/Application.h"

#include "platform/desktop/Dialogs.h"
#include "platform/desktop/ProgramTitle.h"
#include "platform/desktop/SessionPlatform.h"
#include "platform/desktop/ShallowScreen.h"
#include "platform/desktop/WindowSystemParts.h"

#include <QApplication>
#include <QFileInfo>
#include <QLocale>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

TApplication theApplication;

// While Qt starts its window system. Qt ends a start that finds none with a fatal message
// ("Reinstalling the application may fix this problem") and an abort, which leaves a core
// behind; the program says instead what is missing and ends with status 1.
struct WindowSystemStart {
    QtMessageHandler qtHandler = nullptr;
    SessionFacts session;
    std::string program;
    std::string platformsTried; // as Qt names the platforms it could not start, ';' between
};
WindowSystemStart *windowSystemStart = nullptr;

void windowSystemStartMessage(QtMsgType type, const QMessageLogContext &context,
                              const QString &message)
{
    WindowSystemStart &start = *windowSystemStart;
    const QLatin1String plugin("Qt platform plugin \"");
    if (type == QtFatalMsg && message.contains(QLatin1String("platform plugin"))) {
        std::string tried = start.platformsTried;
        if (tried.empty())
            tried = qEnvironmentVariable("QT_QPA_PLATFORM", QStringLiteral("xcb")).toStdString();
        std::fputs(NoWindowSystemMessage(start.program, tried, start.session).c_str(), stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }
    if (const qsizetype at = message.indexOf(plugin); at >= 0) {
        const qsizetype from = at + plugin.size();
        const qsizetype to = message.indexOf(u'"', from);
        if (to > from)
            start.platformsTried.append(start.platformsTried.empty() ? "" : ";")
                .append(message.mid(from, to - from).toStdString());
    }
    if (start.qtHandler)
        start.qtHandler(type, context, message);
}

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
    WindowSystemStart start{
        nullptr,
        ThisSession(argc, argv),
        QFileInfo(QString::fromLocal8Bit(argc > 0 ? argv[0] : "")).fileName().toStdString(),
        {}};
    const std::string_view platform = PreferredPlatform(start.session);
    if (!platform.empty())
        qputenv("QT_QPA_PLATFORM", QByteArray(platform.data(), qsizetype(platform.size())));
    windowSystemStart = &start;
    start.qtHandler = qInstallMessageHandler(windowSystemStartMessage);
    ownApplication = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(start.qtHandler);
    windowSystemStart = nullptr;
    GuardShallowScreen(start.program);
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
