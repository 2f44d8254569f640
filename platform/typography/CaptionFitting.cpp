// Captions that fit their controls.
#include "platform/typography/CaptionFitting.h"

#include "platform/typography/Captioned.h"

#include <QFontDatabase>

#include <algorithm>
#include <functional>
#include <optional>

namespace {

// A change of a control's font that may let its caption fit.
using Narrowing = std::function<QFont(QFont)>;

QFont withFamily(QFont font, const QString &family)
{
    font.setFamilies({family});
    return font;
}

QFont withStretch(QFont font, int stretch)
{
    font.setStretch(stretch);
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
    // The most any of the controls lacks in its font so changed.
    const auto worst = [&](const Narrowing &narrowed) {
        int most = 0;
        for (const auto &[control, caption] : captioned)
            most = std::max(most, caption->CaptionShortfall(narrowed(control->font())));
        return most;
    };
    int least = worst([](QFont font) { return font; });
    if (least == 0)
        return;
    // Tries a narrowing and keeps it where the captions lack less in it than in any before;
    // true where every caption fits.
    std::optional<Narrowing> chosen;
    const auto fitsIn = [&](const Narrowing &narrowed) {
        const int shortfall = worst(narrowed);
        if (shortfall < least) {
            least = shortfall;
            chosen = narrowed;
        }
        return shortfall == 0;
    };
    bool fits = false;
    for (const QString &family : CondensedFamilies()) {
        if (!QFontDatabase::hasFamily(family))
            continue;
        fits = fitsIn([family](QFont font) { return withFamily(font, family); });
        if (fits)
            break;
    }
    // Without a condensed family in which all fit, as on a Windows as it comes, which has none,
    // their own family narrowed by the font engine, as little as will do.
    for (int stretch = 95; !fits && stretch >= MinStretch; stretch -= 5)
        fits = fitsIn([stretch](QFont font) { return withStretch(font, stretch); });
    if (!chosen)
        return;
    for (const auto &[control, caption] : captioned)
        control->setFont((*chosen)(control->font()));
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
