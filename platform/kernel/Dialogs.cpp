// The message window and the error box.
#include "platform/kernel/Dialogs.h"

#include "platform/kernel/ProgramTitle.h"
#include "platform/kernel/WindowSystemParts.h"
#include "platform/text/QtText.h"
#include "platform/text/VisibleText.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

namespace {

enum class BoxIcon { None, Error };

// The text as the box shows it: every character that would draw nothing or move others shown as
// a stand-in that names it, a word wider than the box elided in its middle to the box's width, a
// text too long to read at a glance elided in its middle as a whole, so that the beginning and the
// end of each both show, and the user's text, quoted, in the order it was typed (VisibleText.h).
QString readable(const QString &message, const QFontMetrics &metrics, int width)
{
    constexpr qsizetype kept = 500; // characters kept at each end before measuring
    QString text = message;
    if (text.size() > 2 * kept) {
        qsizetype head = kept;
        if (text.at(head).isLowSurrogate())
            ++head;
        qsizetype tail = text.size() - kept;
        if (text.at(tail).isLowSurrogate())
            ++tail;
        text = text.left(head) + QChar(0x2026) + text.mid(tail);
    }
    QStringList words = WithVisibleCharacters(text).split(QLatin1Char(' '));
    for (QString &word : words)
        if (metrics.horizontalAdvance(word) > width)
            word = ElidedInMiddle(word, metrics, width);
    text = words.join(QLatin1Char(' '));
    constexpr int lines = 8;
    if (metrics.horizontalAdvance(text) > lines * width)
        text = ElidedInMiddle(text, metrics, lines * width);
    return WithQuoteInTypedOrder(text);
}

// Keeps a box's outer frame centred in an area: the box is placed with the frame its owner has,
// the best guess before it is shown, and placed again when the window manager reports a frame of
// another size. The user may still move the box: that leaves its frame as it is.
class FrameCentring : public QObject {
public:
    // Owned by the box.
    FrameCentring(QWidget &box, const QRect &area, const QMargins &guess)
        : QObject(&box), box(box), area(area)
    {
        place(guess);
        box.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &box
            && (event->type() == QEvent::Move || event->type() == QEvent::Resize
                || event->type() == QEvent::Show)
            && box.isVisible() && box.windowHandle()) {
            // No frame at all is what a window has before the window manager takes it over.
            const QMargins frame = box.windowHandle()->frameMargins();
            if (frame != placedWith && !frame.isNull())
                place(frame);
        }
        return false;
    }

private:
    void place(const QMargins &frame)
    {
        placedWith = frame;
        const QSize outer = box.size().grownBy(frame);
        const QPoint topLeft = area.center() - QPoint(outer.width() / 2, outer.height() / 2);
        // A window's place is that of its frame.
        if (box.frameGeometry().topLeft() != topLeft || !box.isVisible())
            box.move(topLeft);
    }

    QWidget &box;
    QRect area;
    QMargins placedWith;
};

// Keeps the keyboard on an open box. Clicked while a box blocks it, a window of the program may be
// activated all the same: an X window manager gives the activation on to the box, a Wayland
// compositor does not, and the keys then reach neither window. On such an activation the box asks
// for the activation back, once the activation at hand is through.
class ActivationReturn : public QObject {
public:
    // Owned by the box.
    explicit ActivationReturn(QWidget &box) : QObject(&box), box(box)
    {
        qApp->installEventFilter(this);
    }
    ~ActivationReturn() override { qApp->removeEventFilter(this); }
    ActivationReturn(const ActivationReturn &) = delete;
    ActivationReturn &operator=(const ActivationReturn &) = delete;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::WindowActivate && watched != &box && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->isWindow() && box.isVisible())
            QMetaObject::invokeMethod(
                &box,
                [box = QPointer<QWidget>(&box)] {
                    if (box && box->isVisible())
                        box->activateWindow();
                },
                Qt::QueuedConnection);
        return false;
    }

private:
    QWidget &box;
};

// Whether the window a box was opened from takes the activation back as the box closes: only where
// this program has the activation then, in the box itself (closed by its button, by its keys or by
// the window manager's close on it) or in another of its windows. A box closed from outside while
// another program has the keyboard (a taskbar's or a pager's close) leaves that program the
// keyboard, and what the user types next goes on going there. Asked as the box begins to close,
// in its done(): the closing deactivates the box before it hides.
bool ownerTakesActivationBack()
{
    // The program's active window, or none while another program has the activation.
    return QApplication::activeWindow() != nullptr;
}

// A box that tells, once closed, whether the program was active as it closed.
class Box : public QDialog {
public:
    using QDialog::QDialog;

    void done(int result) override
    {
        returnActivation = ownerTakesActivationBack();
        QDialog::done(result);
    }

    bool returnActivation = false;
};

// The frame the window manager has drawn around a window; none before the window is shown.
QMargins frameOf(const QWidget *window)
{
    if (!window || !window->isVisible() || !window->windowHandle())
        return {};
    return window->windowHandle()->frameMargins();
}

// Once a box has closed, the window that was active when it opened takes the keyboard back, and
// its focus returns to the control that had it, where the program still had the activation.
void returnActivation(const QPointer<QWidget> &owner, const Box &box)
{
    if (owner && box.returnActivation)
        owner->activateWindow();
}

void showBox(const String &message, BoxIcon icon, const String &about = {})
{
    const QPointer<QWidget> owner = QApplication::activeWindow();
    auto *shown = new Box(owner.data());
    Box &box = *shown;
    box.setObjectName(icon == BoxIcon::Error ? QStringLiteral("ErrorBox")
                                             : QStringLiteral("MessageWindow"));
    box.setWindowTitle(ToQString(ProgramTitle()));
    box.setModal(true);
    box.setAccessibleDescription(ToQString(about));

    QScreen *screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    const QRect screenArea = screen ? screen->geometry() : QRect(0, 0, 800, 600);

    auto *text = new QLabel;
    text->setObjectName(QStringLiteral("Message"));
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The program's sentences read left to right.
    text->setLayoutDirection(Qt::LeftToRight);
    // A short text stays on one line; a long one wraps at half the screen's width.
    const int wrapWidth = screenArea.width() / 2;
    text->setText(readable(ToQString(message), text->fontMetrics(), wrapWidth));
    // A screen reader gets the sentence without the marks that only order it on the screen: Orca
    // reads them out as characters of the quote.
    text->setAccessibleName(WithoutQuoteMarks(text->text()));
    const QRect needed = text->fontMetrics().boundingRect(
        QRect(0, 0, wrapWidth, screenArea.height()), Qt::TextWordWrap, text->text());
    text->setFixedWidth(std::min(needed.width() + 1, wrapWidth));

    auto *row = new QHBoxLayout;
    if (icon == BoxIcon::Error) {
        auto *picture = new QLabel;
        picture->setObjectName(QStringLiteral("Icon"));
        const int side = box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
        picture->setPixmap(box.style()
                               ->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, &box)
                               .pixmap(side, side));
        row->addWidget(picture, 0, Qt::AlignTop);
    }
    row->addWidget(text);

    auto *ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("OK"));
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &box, &QDialog::accept);

    auto *layout = new QVBoxLayout(&box);
    layout->addLayout(row);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    box.ensurePolished();
    layout->activate();
    box.adjustSize();
    // Centred by its outer frame, which the window manager draws like the owner's.
    new FrameCentring(box, screenArea, frameOf(owner.data()));
    ok->setFocus();
    new ActivationReturn(box);
    ShowModalBox(shown, [shown, owner] { returnActivation(owner, *shown); });
}

} // namespace

void ShowMessage(const String &message)
{
    showBox(message, BoxIcon::None);
}

void ShowErrorBox(const String &message, const String &about)
{
    showBox(message, BoxIcon::Error, about);
}
