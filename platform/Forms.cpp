// The form and the application.
#include "Forms.h"

#include "Dialogs.h"
#include "Icons.h"

#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QTimer>

#include <algorithm>

namespace {
TApplication theApplication;
}

TApplication *const Application = &theApplication;

TForm::TForm(const char *name) : QWidget(nullptr)
{
    InstallAccessibleInterfaces();
    setObjectName(QString::fromLatin1(name));
}

TForm::~TForm()
{
    ControlsMade();
}

String TForm::Caption() const
{
    return FromQString(windowTitle());
}

void TForm::SetCaption(const String &caption)
{
    setWindowTitle(ToQString(caption));
}

void TForm::SetIcon(const String &resource)
{
    setWindowIcon(PreparedIcon(ToQString(resource)));
}

void TForm::SetFont(const std::vector<String> &families, int pixelSize)
{
    QStringList names;
    for (const String &family : families)
        names.append(ToQString(family));
    // The one family installed is asked for alone: with more in the request, every face Qt opens
    // for it has fontconfig sort all the installed faces for the ones after it.
    const auto installed = std::find_if(names.cbegin(), names.cend(), [](const QString &name) {
        return QFontDatabase::hasFamily(name);
    });
    QFont font;
    if (installed != names.cend())
        font.setFamily(*installed);
    else
        font.setFamilies(names);
    font.setPixelSize(pixelSize);
    setFont(font);
    // Each control is made in the application's font and takes the window's only then, and a
    // field lays out its text in the first: that opened a face of the default family for nothing.
    // While the controls are made, the window's font is the application's.
    if (!applicationFont)
        applicationFont = QApplication::font();
    QApplication::setFont(font);
}

void TForm::ControlsMade()
{
    if (!applicationFont)
        return;
    const QFont own = *applicationFont;
    applicationFont.reset();
    if (QCoreApplication::instance())
        QApplication::setFont(own);
}

void TForm::SetBounds(TBounds bounds)
{
    outerSize = QSize(bounds.Width, bounds.Height);
    move(bounds.Left, bounds.Top);
    resize(outerSize);
}

void TForm::EnsureActivated()
{
    if (activated)
        return;
    activated = true;
    Application->Dispatch(this, [this] {
        if (OnActivate)
            OnActivate(this);
    });
}

bool TForm::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
        ControlsMade();
        // The window manager's frame is known only once the window is on the screen.
        QTimer::singleShot(0, this, [this] { fitFrame(); });
        break;
    case QEvent::WindowActivate:
        fitFrame();
        EnsureActivated();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void TForm::fitFrame()
{
    if (outerSize.isEmpty() || !isVisible())
        return;
    const QSize frame = frameGeometry().size() - geometry().size();
    if (size() != outerSize - frame)
        resize(outerSize - frame);
}

void TApplication::Initialize(int &argc, char **argv)
{
    if (!QCoreApplication::instance())
        ownApplication = std::make_unique<QApplication>(argc, argv);
}

int TApplication::Run()
{
    int result = 0;
    if (mainForm) {
        mainForm->show();
        mainForm->raise();
        mainForm->activateWindow();
        result = QApplication::exec();
    }
    mainForm.reset();
    ownApplication.reset();
    return result;
}

String TApplication::Title() const
{
    return TitleFromProgramPath(FromQString(QCoreApplication::applicationFilePath()));
}

void TApplication::Dispatch(QWidget *origin, const std::function<void()> &handler)
{
    if (origin)
        if (auto *form = dynamic_cast<TForm *>(origin->window()))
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
    ShowErrorBox((own ? own->Message() : String(error.what())) + ".");
}

String TitleFromProgramPath(const String &path)
{
    QString name = QFileInfo(ToQString(path)).fileName();
    const qsizetype period = name.indexOf(QLatin1Char('.'));
    if (period >= 0)
        name.truncate(period);
    return FromQString(name.left(1) + name.mid(1).toLower());
}
