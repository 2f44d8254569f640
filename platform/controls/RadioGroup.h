// The radio group: a captioned group of mutually exclusive items.
#pragma once

#include "platform/controls/Control.h"
#include "platform/typography/Captioned.h"

#include <QGroupBox>

#include <type_traits>
#include <vector>

class QAbstractButton;
class QButtonGroup;

// An item of a radio group by its position from 0, or None. It comes without a word from an
// enum class that names a group's items in their order, and from a number only where it is
// written out (TItemIndex(i)), so that no bare number stands for an item.
class TItemIndex {
public:
    constexpr explicit TItemIndex(int position) : position(position) {}
    template <class Item>
    requires std::is_enum_v<Item>
    constexpr TItemIndex(Item item) : position(static_cast<int>(item)) {}
    static constexpr TItemIndex None() { return TItemIndex(-1); }
    // The position from 0, -1 for None.
    constexpr int Position() const { return position; }
    friend constexpr bool operator==(TItemIndex, TItemIndex) = default;

private:
    int position;
};

// A captioned group of mutually exclusive items laid out in Columns columns. ItemIndex is -1
// while nothing is selected; OnClick runs when the user selects another item. The group is one
// tab stop, on its selected item or else its first; the arrow keys select the next or previous
// item, going round. Its caption is its title and every item's, all in the group's font.
class TRadioGroup : public TControl<QGroupBox>, public TCaptioned {
public:
    TRadioGroup(QWidget *parent, const char *name, TBounds bounds, const String &caption,
                const std::vector<String> &items, int columns);

    TItemIndex ItemIndex() const;
    void SetItemIndex(TItemIndex index);

    // The items in order, named after the group with "Item" and their index ("RadioGroup1Item0").
    int ItemCount() const;
    QAbstractButton *Item(TItemIndex index) const;

    int CaptionShortfall(const QFont &font) const override;

    TNotifyEvent OnClick;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void layOutItems();
    void placeTabStop();

    QButtonGroup *buttons;
    int columns;
};
