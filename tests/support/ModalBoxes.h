// Closes each message window or error box once it is the active window, as a user's key or click
// would reach it, and records what it showed.
#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QTimer>

#include <chrono>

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
    bool active = false; // the active window as it was closed
};

class ModalBoxes : public QObject {
public:
    enum class Closer { ClickOk, PressEnter, PressKeypadEnter, PressEscape };

    // How long a box may take to become the active window, unless told. One that does not fails
    // the test function that runs, and is closed all the same, with " (never active)" after its
    // kind.
    static constexpr std::chrono::milliseconds ActivationLimit{5000};

    explicit ModalBoxes(Closer closer = Closer::ClickOk,
                        std::chrono::milliseconds activationLimit = ActivationLimit);

    QList<ShownBox> shown;

private:
    void closeOpenBox();

    QTimer timer;
    Closer closer;
    std::chrono::milliseconds activationLimit;
    QPointer<QWidget> waitedFor; // the open box not yet active
    QElapsedTimer waited;
};
