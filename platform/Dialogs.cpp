// The message window and the error box.
#include "Dialogs.h"

#include "Controls.h"
#include "Forms.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace {

enum class BoxIcon { None, Error };

void showBox(const String &message, BoxIcon icon)
{
    const QPointer<QWidget> owner = QApplication::activeWindow();
    QDialog box(owner.data());
    box.setObjectName(icon == BoxIcon::Error ? QStringLiteral("ErrorBox")
                                             : QStringLiteral("MessageWindow"));
    box.setWindowTitle(ToQString(Application->Title()));
    box.setModal(true);

    QScreen *screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    const QRect screenArea = screen ? screen->geometry() : QRect(0, 0, 800, 600);

    auto *text = new QLabel(ToQString(message));
    text->setObjectName(QStringLiteral("Message"));
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A short text stays on one line; a long one wraps at half the screen's width.
    const int wrapWidth = screenArea.width() / 2;
    const QRect needed = text->fontMetrics().boundingRect(
        QRect(0, 0, wrapWidth, screenArea.height()), Qt::TextWordWrap, text->text());
    text->setFixedWidth(std::min(needed.width() + 1, wrapWidth));

    auto *row = new QHBoxLayout;
    if (icon == BoxIcon::Error) {
        auto *picture = new QLabel;
        picture->setObjectName(QStringLiteral("Icon"));
        const int side = box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
        picture->setPixmap(box.style()->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, &box)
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
    box.move(screenArea.center() - QPoint(box.width() / 2, box.height() / 2));
    ok->setFocus();
    box.exec();
    // The window that was active takes the focus back, on the control that had it.
    if (owner)
        owner->activateWindow();
}

} // namespace

void ShowMessage(const String &message)
{
    showBox(message, BoxIcon::None);
}

void ShowErrorBox(const String &message)
{
    showBox(message, BoxIcon::Error);
}
