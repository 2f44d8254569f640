// What the program does on a desktop where a web page would do otherwise.
#include "platform/kernel/WindowSystemParts.h"

#include "platform/desktop/SessionPlatform.h"
#include "platform/desktop/ShallowScreen.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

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

std::unique_ptr<QApplication> StartApplication(int &argc, char **argv)
{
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
    auto application = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(start.qtHandler);
    windowSystemStart = nullptr;
    GuardShallowScreen(start.program);
    return application;
}

void PrepareApplication(QApplication &)
{
}

void ShowMainWindow(QWidget &window)
{
    window.show();
}

QString ProgramFilePath()
{
    return QCoreApplication::applicationFilePath();
}

QString QtCatalogueFolder()
{
    // The one the system's Qt programs read (on Debian, qt6-translations-l10n's).
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

void ShowModalBox(QDialog *box, std::function<void()> closed)
{
    const std::unique_ptr<QDialog> kept(box);
    box->exec();
    closed();
}
