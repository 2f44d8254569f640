// The measures of what a caption lacks to show whole.
#include "platform/typography/Captioned.h"

#include <QFontMetrics>
#include <QGroupBox>

#include <algorithm>

namespace {

// Qt's styles indent a group's title this far from either side of its frame.
constexpr int titleIndent = 8;

} // namespace

int lacking(int needed, int room)
{
    return std::max(0, needed - room);
}

int textWidth(const QFont &font, const QString &text)
{
    return QFontMetrics(font).size(Qt::TextShowMnemonic, text).width();
}

int titleShortfall(const QGroupBox *group, const QFont &font)
{
    if (group->title().isEmpty())
        return 0;
    return lacking(textWidth(font, group->title()) + 2 * titleIndent, group->width());
}
