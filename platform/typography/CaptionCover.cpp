// The room a caption has among the controls of its window.
#include "platform/typography/CaptionCover.h"

#include <QFontMetrics>
#include <QWidget>

#include <algorithm>

std::vector<QRect> ControlsOver(const QWidget *control, const QRect &area)
{
    std::vector<QRect> over;
    for (const QWidget *held = control; const QWidget *parent = held->parentWidget();
         held = parent) {
        for (const QWidget *other : parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (other == held || other->isWindow())
                continue;
            const QRect rect(control->mapFrom(parent, other->geometry().topLeft()), other->size());
            if (rect.intersects(area))
                over.push_back(rect);
        }
        if (parent->isWindow())
            break;
    }
    return over;
}

int WordsCovered(const QString &caption, const QFont &font, const QRect &line,
                 const std::vector<QRect> &controls)
{
    const QFontMetrics metrics(font);
    int lacking = 0;
    for (const QRect &control : controls) {
        if (control.bottom() < line.top() || control.top() > line.bottom())
            continue;
        const int clearFrom = control.left() - CaptionClearance;
        const int clearTo = control.right() + 1 + CaptionClearance;
        for (qsizetype start = 0; start < caption.size();) {
            const qsizetype blank = caption.indexOf(u' ', start);
            const qsizetype end = blank < 0 ? caption.size() : blank;
            if (end > start) {
                const int left = line.left() + metrics.horizontalAdvance(caption.left(start));
                const int right = line.left() + metrics.horizontalAdvance(caption.left(end));
                if (left < clearTo && right > clearFrom)
                    lacking = std::max({lacking, std::min(right - clearFrom, clearTo - left)});
            }
            start = end + 1;
        }
    }
    return lacking;
}
