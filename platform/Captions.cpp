// Captions that fit their controls.
#include "Captions.h"

#include "Controls.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>
#include <climits>

namespace {

// Qt's styles indent a group's title this far from either side of its frame.
constexpr int titleIndent = 8;

int lacking(int needed, int room)
{
    return std::max(0, needed - room);
}

int textWidth(const QFont &font, const QString &text)
{
    return QFontMetrics(font).size(Qt::TextShowMnemonic, text).width();
}

int buttonShortfall(const QPushButton *button, const QFont &font)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const QStyle *style = button->style();
    const QRect contents = style->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    // The style keeps a margin between the caption and the button's bevel.
    const int margin = style->pixelMetric(QStyle::PM_ButtonMargin, &option, button);
    const QFontMetrics metrics(font);
    return std::max(lacking(textWidth(font, button->text()) + margin, contents.width()),
                    lacking(metrics.height(), contents.height()));
}

int radioItemShortfall(const QRadioButton *item, const QFont &font)
{
    QStyleOptionButton option;
    option.initFrom(item);
    option.text = item->text();
    const QRect contents =
        item->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, item);
    return std::max(lacking(textWidth(font, item->text()), contents.width()),
                    lacking(QFontMetrics(font).height(), contents.height()));
}

int groupShortfall(const QGroupBox *group, const QFont &font)
{
    int shortfall = 0;
    if (!group->title().isEmpty())
        shortfall = lacking(textWidth(font, group->title()) + 2 * titleIndent, group->width());
    for (const QRadioButton *item : group->findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly))
        shortfall = std::max(shortfall, radioItemShortfall(item, font));
    return shortfall;
}

// The room a label has to grow into: up to the nearest sibling to its right that shares its
// row, or up to the inside of its parent's frame.
int labelRoom(const QLabel *label)
{
    const QWidget *parent = label->parentWidget();
    if (!parent)
        return INT_MAX;
    const QRect own = label->geometry();
    int end = parent->contentsRect().right() + 1;
    for (const QWidget *sibling : parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        const QRect other = sibling->geometry();
        if (sibling == label || other.left() < own.left())
            continue;
        if (other.top() <= own.bottom() && other.bottom() >= own.top())
            end = std::min(end, other.left());
    }
    return end - own.left();
}

int labelShortfall(const QLabel *label, const QFont &font)
{
    if (label->text().isEmpty())
        return 0;
    return lacking(QFontMetrics(font).horizontalAdvance(label->text()), labelRoom(label));
}

QFont withFamily(QFont font, const QString &family)
{
    font.setFamilies({family});
    return font;
}

} // namespace

QStringList CondensedFamilies()
{
    return {QStringLiteral("Liberation Sans Narrow"), QStringLiteral("Arial Narrow"),
            QStringLiteral("DejaVu Sans Condensed")};
}

int CaptionShortfall(const QWidget *control, const QFont &font)
{
    if (const auto *button = qobject_cast<const QPushButton *>(control))
        return buttonShortfall(button, font);
    if (const auto *group = qobject_cast<const QGroupBox *>(control))
        return groupShortfall(group, font);
    if (const auto *label = qobject_cast<const QLabel *>(control))
        return labelShortfall(label, font);
    if (const auto *item = qobject_cast<const QRadioButton *>(control))
        return radioItemShortfall(item, font);
    return 0;
}

void FitCaptionsTogether(std::initializer_list<QWidget *> alike)
{
    // The most any of the controls lacks in a family, or in its own font for an empty family.
    const auto worst = [&](const QString &family) {
        int most = 0;
        for (const QWidget *control : alike) {
            const QFont font =
                family.isEmpty() ? control->font() : withFamily(control->font(), family);
            most = std::max(most, CaptionShortfall(control, font));
        }
        return most;
    };
    int least = worst({});
    if (least == 0)
        return;
    QString chosen;
    for (const QString &family : CondensedFamilies()) {
        if (!QFontDatabase::hasFamily(family))
            continue;
        const int shortfall = worst(family);
        if (shortfall < least) {
            least = shortfall;
            chosen = family;
        }
        if (shortfall == 0)
            break;
    }
    if (chosen.isEmpty())
        return;
    for (QWidget *control : alike)
        control->setFont(withFamily(control->font(), chosen));
}

void FitCaptions(QWidget *window)
{
    for (QWidget *control : window->findChildren<QWidget *>()) {
        // A radio group's items are fitted with the group, in one font.
        if (qobject_cast<QRadioButton *>(control) && dynamic_cast<TRadioGroup *>(control->parent()))
            continue;
        if (qobject_cast<QPushButton *>(control) || qobject_cast<QGroupBox *>(control) ||
            qobject_cast<QLabel *>(control))
            FitCaptionsTogether({control});
    }
}
