// What a command has done, told to a screen reader at the moment it is done, while the keyboard
// focus stays where it is.
#pragma once

#include "platform/text/SysUtils.h"

#include <QWidget>

// A line for a screen reader, spoken at once. A window has one, made with it; it takes no focus
// and no input, paints nothing and has a size of 1 × 1 pixels in the window's corner, so that
// what the window shows and its tab order stay as they are. A screen reader sees a notification
// named with the latest text, shown anew with every text: Orca speaks a notification as it is
// shown, and speaks none of a label's name changes or of a second focus event on the focused
// control. Hidden until the first text.
class TAnnouncement : public QWidget {
    Q_OBJECT

public:
    explicit TAnnouncement(QWidget *window);

    // Tells the text; the same text twice is told twice.
    void Say(const String &text);
};
