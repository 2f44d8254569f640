// The form.
#include "platform/controls/Form.h"

#include "platform/controls/Accessibility.h"
#include "platform/controls/ControlScroller.h"
#include "platform/controls/Icons.h"
#include "platform/typography/CaptionFitting.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QIcon>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <algorithm>

namespace {

// How long after its first activation a window is still fitted to a frame the window manager
// tells only then, in milliseconds.
constexpr int lateFrameWait = 2000;

// The frame of a window whose frame the platform does not tell: none, but on Wayland, where a
// compositor that draws the title bar itself (KWin) gives no size for it; room is kept for one of
// the usual height.
QMargins untoldFrame()
{
    constexpr int titleBar = 40; // KWin's Breeze, as it comes: 37
    return QGuiApplication::platformName() == QLatin1String("wayland") ? QMargins(0, titleBar, 0, 0)
                                                                       : QMargins();
}

// Qt tells a window's frame and the screen's area in the window's own pixels, rounded to whole
// ones, and at a display scale other than 1 a device pixel may go in the rounding: a frame side
// one device pixel wide reads as none at scales 2.5 and 3, and the 1280 device pixels of a screen
// read as 427 at 3, one more than they hold. There each side of a frame the window manager tells
// is reckoned a pixel wider, and the area a pixel smaller at the edges the rounding may move
// (TForm::availableArea), so that the whole frame stays on the screen.
bool roundsDevicePixels(qreal scale)
{
    return !qFuzzyCompare(scale, 1.0);
}

QMargins reckonedFrame(const QMargins &told, qreal scale)
{
    return told.isNull() || !roundsDevicePixels(scale) ? told : told + QMargins(1, 1, 1, 1);
}

// Whether the family is installed and draws Russian letters itself. The font database knows it of
// an outline family. A bitmap family is asked for a letter: Qt on Windows maps a bitmap face's
// glyphs by code point up to 255, so it draws no Cyrillic from one, whatever its character set.
bool writesRussian(const QString &family, int pixelSize)
{
    if (!QFontDatabase::hasFamily(family)
        || !QFontDatabase::writingSystems(family).contains(QFontDatabase::Cyrillic))
        return false;
    if (QFontDatabase::isSmoothlyScalable(family))
        return true;
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setStyleStrategy(QFont::NoFontMerging);
    return QFontMetrics(font).inFont(QChar(0x041A)); // К
}

} // namespace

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
    // for it has fontconfig sort all the installed faces for the ones after it. A family counts
    // only where it writes Russian: in Windows's bitmap MS Sans Serif every caption would be
    // patched together from fallback faces.
    const auto installed = std::find_if(names.cbegin(), names.cend(), [&](const QString &name) {
        return writesRussian(name, pixelSize);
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
    designed = QRect(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
    if (isVisible()) {
        fittedFrame = QMargins(-1, -1, -1, -1);
        fitFrame();
        return;
    }
    // Before the window is on the screen its place is that of its frame.
    move(reachablePlace());
    const QRect area = availableArea();
    resize(area.isEmpty() ? designed.size() : designed.size().boundedTo(area.size()));
}

// The available area of the screen the window is designed for; none where there is no screen.
QRect TForm::availableArea() const
{
    QScreen *screen = QGuiApplication::screenAt(designed.topLeft());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    QRect area = screen->availableGeometry();
    if (roundsDevicePixels(screen->devicePixelRatio())) {
        // The screen's own corner is where it is; an edge within it, or its far edges, may be
        // rounded outwards.
        const QRect whole = screen->geometry();
        area.adjust(area.left() > whole.left() ? 1 : 0, area.top() > whole.top() ? 1 : 0, -1, -1);
    }
    return area;
}

QPoint TForm::reachablePlace() const
{
    const QRect area = availableArea();
    if (area.isEmpty())
        return designed.topLeft();
    // Along each axis: the designed place where the window fits, else just inside the area's far
    // edge, and at its near edge where the window is larger than the area.
    const auto fit = [](int place, int length, int start, int areaLength) {
        if (length > areaLength)
            return start;
        return std::clamp(place, start, start + areaLength - length);
    };
    return {fit(designed.left(), designed.width(), area.left(), area.width()),
            fit(designed.top(), designed.height(), area.top(), area.height())};
}

void TForm::KeepCaptionsAlike(const std::vector<QWidget *> &controls)
{
    alikeCaptions.push_back(controls);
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
        if (!captionsFitted) {
            captionsFitted = true;
            FitCaptions(this, alikeCaptions);
        }
        if (!activated && !fitting) {
            // The window cannot be made smaller than its controls need, those shown later too.
            QRect controls;
            for (const QWidget *control : findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
                if (!control->isWindow())
                    controls |= control->geometry();
            extent = QSize(std::max(0, controls.right() + 1), std::max(0, controls.bottom() + 1));
            const QRect area = availableArea();
            setMinimumSize(area.isEmpty() ? extent
                                          : minimumFor(area.size().shrunkBy(untoldFrame())));
            fitting = true;
            fittedFrame = QMargins(-1, -1, -1, -1);
            // The window manager's frame is known only once the window is on the screen.
            QTimer::singleShot(0, this, [this] { fitFrame(); });
        }
        break;
    case QEvent::Move:
    case QEvent::Resize:
        // The window manager reports its frame by moving the window into it.
        if (fitting && windowHandle() && windowHandle()->frameMargins() != fittedFrame)
            fitFrame();
        break;
    case QEvent::WindowActivate:
        if (fitting) {
            fitFrame();
            // A window manager may tell its frame only after the activation (KWin does, now and
            // then): the window is fitted to it when it comes, for a while.
            if (fittedFrame.isNull())
                QTimer::singleShot(lateFrameWait, this, [this] {
                    if (fitting && windowHandle() && windowHandle()->frameMargins() != fittedFrame)
                        fitFrame();
                    fitting = false;
                });
            else
                fitting = false;
        }
        EnsureActivated();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

// No smaller than the controls where the room holds them. Where it does not, they scroll, and
// the window may be made smaller still: a compositor that knows of a panel the program is not told
// of (GNOME's top bar, on Wayland) then shrinks the window to the room that is left.
QSize TForm::minimumFor(QSize room) const
{
    if (extent.width() <= room.width() && extent.height() <= room.height())
        return extent;
    return QSize(extent.width() / 2, extent.height() / 2).boundedTo(room);
}

// Sizes the window so that its frame has the designed outer size, at the reachable place.
void TForm::fitFrame()
{
    if (designed.isEmpty() || !isVisible() || !windowHandle()
        || (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    const QMargins told = windowHandle()->frameMargins();
    fittedFrame = told;
    const QMargins frame = reckonedFrame(told, devicePixelRatio());
    QSize client = designed.size().shrunkBy(told).expandedTo(extent);
    const QRect area = availableArea();
    if (!area.isEmpty()) {
        // No larger than the area; a side that scrolls keeps the room of its bar where the area
        // has it.
        const QSize room = area.size().shrunkBy(frame.isNull() ? untoldFrame() : frame);
        const int bar = ControlScroller::BarExtent(*this);
        if (extent.width() > room.width())
            client.rheight() = std::max(client.height(), extent.height() + bar);
        if (extent.height() > room.height())
            client.rwidth() = std::max(client.width(), extent.width() + bar);
        client = client.boundedTo(room);
        setMinimumSize(minimumFor(room));
        if (!scroller && (client.width() < extent.width() || client.height() < extent.height()))
            scroller = new ControlScroller(*this, extent);
    }
    if (size() != client)
        resize(client);
    // Qt places the frame it tells; at the area's edges the frame as reckoned stays within it.
    QPoint place = reachablePlace();
    if (!area.isEmpty() && frame != told) {
        const QSize outer = client.grownBy(told);
        const auto within = [](int at, int length, int start, int end, int before, int after) {
            return std::max(start + before, std::min(at, end - after - length));
        };
        place = {within(place.x(), outer.width(), area.left(), area.right() + 1,
                        frame.left() - told.left(), frame.right() - told.right()),
                 within(place.y(), outer.height(), area.top(), area.bottom() + 1,
                        frame.top() - told.top(), frame.bottom() - told.bottom())};
    }
    if (frameGeometry().topLeft() != place)
        move(place);
}
