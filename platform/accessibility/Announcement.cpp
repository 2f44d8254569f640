// The line for a screen reader.
#include "platform/accessibility/Announcement.h"

#include "platform/text/QtText.h"

TAnnouncement::TAnnouncement(QWidget *window) : QWidget(window)
{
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
