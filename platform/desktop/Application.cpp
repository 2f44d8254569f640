// The application: the message loop, the application's title and the dispatch point.
#include "platform/desktop/Application.h"

#include "platform/desktop/Dialogs.h"
#include "platform/desktop/ProgramTitle.h"
#include "platform/desktop/SessionPlatform.h"
#include "platform/desktop/ShallowScreen.h"

#include <QApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#ifdef Q_OS_WASM
#include <QClipboard>
#include <QDirIterator>
#include <QFontDatabase>
#include <QKeyEvent>

#include "platform/web/PageWheel.h"
#include "platform/web/TypelessPaste.h"
#include "platform/web/ZoomRepaint.h"
#endif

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

#ifdef Q_OS_WASM
// A web page offers the program none of the system's fonts: the faces the window's layout is
// made for come with the program, so that its captions fit as they do on a desktop.
void addOwnFonts()
{
    QDirIterator faces(QStringLiteral(":/fonts/own"));
    while (faces.hasNext())
        QFontDatabase::addApplicationFont(faces.next());
}

// The clipboard keys in a web page. The browser's copy that follows a copy key takes whatever
// Qt's own clipboard holds, and that keeps the last text copied or pasted in the page: a copy
// key where there is nothing to copy would put it back over what the user has copied elsewhere
// since. So Qt's clipboard is emptied as the key reaches the control: a control that copies
// fills it again, and where there is nothing to copy the browser's clipboard stays as it was,
// as on a desktop. The browser's clipboard comes in only with the browser's paste event, which
// Qt lets Ctrl+V raise: the other paste keys (Shift+Insert) are left to the browser too, so
// that they paste what it holds, not the page's last copy.
class WebClipboardKeys : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || watched != QGuiApplication::focusObject())
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Cut))
            QGuiApplication::clipboard()->clear();
        if (key->matches(QKeySequence::Paste) && key->key() != Qt::Key_V) {
            key->ignore();
            return true;
        }
        return false;
    }
};
#endif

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
#ifdef Q_OS_WASM
    addOwnFonts();
    ownApplication->installEventFilter(new WebClipboardKeys(ownApplication.get()));
    ownApplication->installEventFilter(new TPageWheel(ownApplication.get()));
    WatchPageZoom();
    TakeTypelessPastes();
#endif
}

int TApplication::Run()
{
    int result = 0;
    if (mainForm) {
#ifdef Q_OS_WASM
        // Qt's web platform shows a window over the whole page, without a frame, where show()
        // is called; shown plainly, it keeps its designed place and size, in a frame of Qt's.
        mainForm->setVisible(true);
#else
        mainForm->show();
#endif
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
#ifdef Q_OS_WASM
    // A web page has no Qt installed: the program brings the part of the catalogue it needs.
    const QString folder = QStringLiteral(":/catalogue");
#else
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
#endif
    if (!translator->load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"),
                          QStringLiteral("_"), folder)) {
        delete translator;
        return nullptr;
    }
    QCoreApplication::installTranslator(translator);
    return translator;
}
