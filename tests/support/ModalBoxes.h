// Closes each message window or error box as it opens, and records what it showed.
#pragma once

#include <QList>
#include <QObject>
#include <QRect>
#include <QString>
#include <QTimer>

struct ShownBox {
    QString kind;    // "MessageWindow" or "ErrorBox"
    QString caption; // the window's title
    QString text;    // the message as it reads, without the marks that keep its quote in order
    QString spoken;  // the message as a screen reader reads it
    QString about;   // the box's description for a screen reader
    int textWidth = 0;
    QRect frame;                 // the box's outer frame on the screen
    QString screen;              // the name of the screen it is on
    bool inReadingOrder = false; // every line laid out left to right in the order of its text
    bool icon = false;
    bool centred = false;
    bool modal = false;
};

class ModalBoxes : public QObject {
public:
    enum class Closer { ClickOk, PressEnter, PressKeypadEnter, PressEscape };

    explicit ModalBoxes(Closer closer = Closer::ClickOk);

    QList<ShownBox> shown;

private:
    void closeOpenBox();

    QTimer timer;
    Closer closer;
};
