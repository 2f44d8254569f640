// What the program does in a web page where a desktop would do otherwise.
#include "platform/kernel/WindowSystemParts.h"

#include "platform/web/PageClipboardKeys.h"
#include "platform/web/PageModalBox.h"
#include "platform/web/PageWheel.h"
#include "platform/web/TypelessPaste.h"
#include "platform/web/ZoomRepaint.h"

#include <QApplication>
#include <QDialog>
#include <QDirIterator>
#include <QFontDatabase>
#include <QWidget>

#include <emscripten/val.h>

#include <utility>

namespace {

// A web page offers the program none of the system's fonts: the faces the window's layout is
// made for come with the program, so that its captions fit as they do on a desktop.
void addOwnFonts()
{
    QDirIterator faces(QStringLiteral(":/fonts/own"));
    while (faces.hasNext())
        QFontDatabase::addApplicationFont(faces.next());
}

} // namespace

std::unique_ptr<QApplication> StartApplication(int &argc, char **argv)
{
    return std::make_unique<QApplication>(argc, argv);
}

void PrepareApplication(QApplication &application)
{
    addOwnFonts();
    application.installEventFilter(new TPageClipboardKeys(&application));
    application.installEventFilter(new TPageWheel(&application, [](QPoint distance) {
        emscripten::val::global("window").call<void>("scrollBy", distance.x(), distance.y());
    }));
    WatchPageZoom();
    TakeTypelessPastes();
}

void ShowMainWindow(QWidget &window)
{
    // Qt's web platform shows a window over the whole page, without a frame, where show() is
    // called; shown plainly, it keeps its designed place and size, in a frame of Qt's.
    window.setVisible(true);
}

QString ProgramFilePath()
{
    // The program is no file of the page's file system, which Qt would find it in: its name is
    // the one the build gave its program file.
    return QStringLiteral(MATRIX_PROGRAM_FILE);
}

QString QtCatalogueFolder()
{
    // A web page has no Qt installed: the program brings the part of the catalogue it needs.
    return QStringLiteral(":/catalogue");
}

void ShowModalBox(QDialog *box, std::function<void()> closed)
{
    ShowPageModalBox(box, std::move(closed));
}
