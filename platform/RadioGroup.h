// The radio group: a captioned group of mutually exclusive items.
#pragma once

#include "platform/Captioned.h"
#include "platform/Control.h"

#include <QGroupBox>

#include <vector>

class QAbstractButton;
class QButtonGroup;

// A captioned group of mutually exclusive items laid out in Columns columns. ItemIndex is -1
// while nothing is selected; OnClick runs when the user selects another item. The group is one
// tab stop, on its selected item or else its first; the arrow keys select the next or previous
// item, going round. Its caption is its title and every item's, all in the group's font.
class TRadioGroup : public TControl<QGroupBox>, public TCaptioned {
public:
    TRadioGroup(QWidget *parent, const char *name, TBounds bounds, const String &caption,
                const std::vector<String> &items, int columns);

    int ItemIndex() const;
    void SetItemIndex(int index);
    int Columns() const { return columns; }

    // The items in order, named after the group with "Item" and their index ("RadioGroup1Item0").
    int ItemCount() const;
    QAbstractButton *Item(int index) const;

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
