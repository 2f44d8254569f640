// The line for a screen reader.
#include "platform/Announcement.h"

#include "platform/QtText.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

// The line is a notification, whatever Qt would make of a plain widget.
QAccessibleInterface *accessibleAnnouncement(const QString &, QObject *object)
{
    if (auto *announcement = dynamic_cast<TAnnouncement *>(object))
        return new QAccessibleWidget(announcement, QAccessible::Notification);
    return nullptr;
}

void installAccessibleAnnouncement()
{
    static const bool installed = [] {
        QAccessible::installFactory(accessibleAnnouncement);
        return true;
    }();
    (void)installed;
}

} // namespace

TAnnouncement::TAnnouncement(QWidget *window) : QWidget(window)
{
    installAccessibleAnnouncement();
    setObjectName(QStringLiteral("Announcement"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 1, 1);
    hide();
}

void TAnnouncement::Say(const String &text)
{
    setAccessibleName(ToQString(text));
    // Shown anew, whether or not it was showing: a screen reader speaks it as it appears.
    hide();
    show();
}

String TAnnouncement::Text() const
{
    return FromQString(accessibleName());
}

void TAnnouncement::paintEvent(QPaintEvent *)
{
}
