// The radio group: a captioned group of mutually exclusive items.
#include "platform/controls/RadioGroup.h"

#include "platform/controls/GroupFrameStyle.h"
#include "platform/kernel/Application.h"
#include "platform/typography/CaptionCover.h"

#include <QButtonGroup>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>

namespace {

int radioItemShortfall(const QAbstractButton *item, const QFont &font)
{
    QStyleOptionButton option;
    option.initFrom(item);
    option.text = item->text();
    const QRect contents =
        item->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, item);
    // Words of the caption that a control laid over the item, such as a field beside the group,
    // would hide.
    const QRect line(contents.left(), contents.top(), textWidth(font, item->text()),
                     contents.height());
    return std::max({lacking(textWidth(font, item->text()), contents.width()),
                     lacking(QFontMetrics(font).height(), contents.height()),
                     WordsCovered(item->text(), font, line, ControlsOver(item, line))});
}

} // namespace

TRadioGroup::TRadioGroup(QWidget *parent, const char *name, TBounds bounds, const String &caption,
                         const std::vector<String> &items, int columns)
    : TControl(parent, name, bounds), buttons(new QButtonGroup(this)), columns(std::max(1, columns))
{
    if (QStyle *style = groupBoxStyle())
        setStyle(style);
    setTitle(ToQString(caption));
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto *item = new QRadioButton(ToQString(items[i]), this);
        item->setObjectName(objectName() + QStringLiteral("Item") + QString::number(i));
        // Blanks that only push a word onto its place are not read out.
        item->setAccessibleName(item->text().simplified());
        item->installEventFilter(this);
        buttons->addButton(item, int(i));
    }
    connect(buttons, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        placeTabStop();
        if (!checked)
            return;
        Application->Dispatch(this, [this] {
            if (OnClick)
                OnClick(this);
        });
    });
    layOutItems();
    placeTabStop();
}

TItemIndex TRadioGroup::ItemIndex() const
{
    return TItemIndex(buttons->checkedId());
}

int TRadioGroup::ItemCount() const
{
    return int(buttons->buttons().size());
}

QAbstractButton *TRadioGroup::Item(TItemIndex index) const
{
    return buttons->button(index.Position());
}

int TRadioGroup::CaptionShortfall(const QFont &font) const
{
    int shortfall = titleShortfall(this, font);
    for (const QAbstractButton *item : buttons->buttons())
        shortfall = std::max(shortfall, radioItemShortfall(item, font));
    return shortfall;
}

void TRadioGroup::SetItemIndex(TItemIndex index)
{
    if (QAbstractButton *item = Item(index)) {
        item->setChecked(true);
        return;
    }
    // Clearing needs the group's exclusivity lifted for a moment.
    if (QAbstractButton *checked = buttons->checkedButton()) {
        buttons->setExclusive(false);
        checked->setChecked(false);
        buttons->setExclusive(true);
    }
}

void TRadioGroup::resizeEvent(QResizeEvent *event)
{
    QGroupBox::resizeEvent(event);
    layOutItems();
}

void TRadioGroup::changeEvent(QEvent *event)
{
    QGroupBox::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        layOutItems();
}

bool TRadioGroup::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QGroupBox::eventFilter(watched, event);
    int step = 0;
    switch (static_cast<QKeyEvent *>(event)->key()) {
    case Qt::Key_Up:
    case Qt::Key_Left:
        step = -1;
        break;
    case Qt::Key_Down:
    case Qt::Key_Right:
        step = 1;
        break;
    default:
        return QGroupBox::eventFilter(watched, event);
    }
    const QList<QAbstractButton *> items = buttons->buttons();
    const int from = int(items.indexOf(qobject_cast<QAbstractButton *>(watched)));
    if (from < 0)
        return QGroupBox::eventFilter(watched, event);
    const int count = int(items.size());
    QAbstractButton *next = items[(from + step + count) % count];
    next->setFocus(Qt::OtherFocusReason);
    next->setChecked(true);
    return true;
}

// Tab and Shift+Tab stop at one item only; the others are reached with the arrows or the mouse.
void TRadioGroup::placeTabStop()
{
    const QList<QAbstractButton *> items = buttons->buttons();
    QAbstractButton *stop = buttons->checkedButton();
    if (!stop && !items.isEmpty())
        stop = items.front();
    for (QAbstractButton *item : items)
        item->setFocusPolicy(item == stop ? Qt::StrongFocus : Qt::ClickFocus);
}

void TRadioGroup::layOutItems()
{
    const QList<QAbstractButton *> items = buttons->buttons();
    if (items.isEmpty())
        return;
    // The items share the area below the caption evenly, filling each column top to bottom.
    const int perColumn = int((items.size() + columns - 1) / columns);
    const int captionHeight = fontMetrics().height();
    const int left = 8;
    const int top = captionHeight + 1;
    const int columnWidth = (width() - 10) / columns;
    const int rowHeight = std::max(1, (height() - top - 4) / perColumn);
    for (int i = 0; i < items.size(); ++i) {
        const int column = i / perColumn;
        const int row = i % perColumn;
        items[i]->setGeometry(left + column * columnWidth, top + row * rowHeight, columnWidth - 2,
                              rowHeight);
    }
}
