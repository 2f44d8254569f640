// The accessible interfaces a screen reader reads the layer's labels, fields, panels and forms by.
#include "platform/controls/Accessibility.h"

#include "platform/accessibility/Announcement.h"
#include "platform/accessibility/FieldAccessible.h"
#include "platform/controls/Edit.h"
#include "platform/controls/Label.h"
#include "platform/controls/Panel.h"
#include "platform/kernel/Application.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

// A label read as its caption, or as its name and caption when it names the value it shows.
class LabelAccessible : public QAccessibleWidget {
public:
    explicit LabelAccessible(QLabel *label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text kind) const override
    {
        if (kind != QAccessible::Name)
            return QAccessibleWidget::text(kind);
        const auto *label = static_cast<const QLabel *>(widget());
        const QString name = label->accessibleName();
        if (name.isEmpty() || label->text().isEmpty())
            return name.isEmpty() ? label->text() : name;
        return name + QStringLiteral(": ") + label->text();
    }

    // The control a caption label labels, as Qt's own label interface reports it; the labelled
    // control finds its caption label through Qt's widget interface.
    QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override
    {
        auto found = QAccessibleWidget::relations(match);
        const auto *label = static_cast<const QLabel *>(widget());
        if ((match & QAccessible::Labelled) && label->buddy())
            if (QAccessibleInterface *labelled =
                    QAccessible::queryAccessibleInterface(label->buddy()))
                found.append({labelled, QAccessible::Labelled});
        return found;
    }
};

// Picks the interface by the object's type, whatever class name Qt asks with.
QAccessibleInterface *accessibleControl(const QString &, QObject *object)
{
    if (auto *label = dynamic_cast<TLabel *>(object))
        return new LabelAccessible(label);
    // A command's result, which a screen reader speaks as the notification is shown.
    if (auto *announcement = dynamic_cast<TAnnouncement *>(object))
        return new QAccessibleWidget(announcement, QAccessible::Notification);
    // A field, read as Qt reads a line edit, but item by item in a bounded time.
    if (auto *field = dynamic_cast<TEdit *>(object))
        return new FieldAccessible(field);
    if (auto *panel = dynamic_cast<TPanel *>(object))
        return new QAccessibleWidget(panel, QAccessible::Grouping);
    // The form, which installs this factory and so sits above it, by the window type below both.
    if (dynamic_cast<TActivatedWindow *>(object))
        if (auto *widget = qobject_cast<QWidget *>(object))
            return new QAccessibleWidget(widget, QAccessible::Window);
    return nullptr;
}

} // namespace

void InstallAccessibleInterfaces()
{
    static const bool installed = [] {
        QAccessible::installFactory(accessibleControl);
        return true;
    }();
    (void)installed;
}
