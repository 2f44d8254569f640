// What the program does in a web page where a desktop would do otherwise.
#include "platform/kernel/WindowSystemParts.h"

#include "platform/web/PageWheel.h"
#include "platform/web/TypelessPaste.h"
#include "platform/web/ZoomRepaint.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDirIterator>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QWidget>

namespace {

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

} // namespace

std::unique_ptr<QApplication> StartApplication(int &argc, char **argv)
{
    return std::make_unique<QApplication>(argc, argv);
}

void PrepareApplication(QApplication &application)
{
    addOwnFonts();
    application.installEventFilter(new WebClipboardKeys(&application));
    application.installEventFilter(new TPageWheel(&application));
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
    // A web page has no nested event loop, which exec() needs: the box is shown and the command
    // that showed it ends, doing nothing further; the box goes once it is closed. Meanwhile no
    // window of the program takes input: the box is modal to the whole program, as exec() makes
    // it (the box's own setModal). Not open(), which makes it modal to its owner alone: Qt 6.4's
    // web platform then takes the owner for its own blocker, and a click on it recurses until
    // the page's stack runs out.
    QObject::connect(box, &QDialog::finished, box, [box, closed = std::move(closed)] {
        closed();
        box->deleteLater();
    });
    box->show();
}
