// Captions that fit their controls.
#include "platform/Captions.h"

#include "platform/Controls.h"

#include <QFontDatabase>

#include <algorithm>

namespace {

QFont withFamily(QFont font, const QString &family)
{
    font.setFamilies({family});
    return font;
}

} // namespace

const QStringList &CondensedFamilies()
{
    static const QStringList families{QStringLiteral("Liberation Sans Narrow"),
                                      QStringLiteral("Arial Narrow"),
                                      QStringLiteral("DejaVu Sans Condensed")};
    return families;
}

void FitCaptionsTogether(const std::vector<QWidget *> &alike)
{
    std::vector<std::pair<QWidget *, const TCaptioned *>> captioned;
    for (QWidget *control : alike)
        if (const auto *caption = dynamic_cast<const TCaptioned *>(control))
            captioned.emplace_back(control, caption);
    // The most any of the controls lacks in a family, or in its own font for an empty family.
    const auto worst = [&](const QString &family) {
        int most = 0;
        for (const auto &[control, caption] : captioned) {
            const QFont font =
                family.isEmpty() ? control->font() : withFamily(control->font(), family);
            most = std::max(most, caption->CaptionShortfall(font));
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
    for (const auto &[control, caption] : captioned)
        control->setFont(withFamily(control->font(), chosen));
}

void FitCaptions(QWidget *window, const std::vector<std::vector<QWidget *>> &alikeGroups)
{
    std::vector<QWidget *> grouped;
    for (const std::vector<QWidget *> &alike : alikeGroups) {
        FitCaptionsTogether(alike);
        grouped.insert(grouped.end(), alike.begin(), alike.end());
    }
    for (QWidget *control : window->findChildren<QWidget *>())
        if (std::find(grouped.begin(), grouped.end(), control) == grouped.end())
            FitCaptionsTogether({control});
}
