// Closes each message window or error box as it opens, and records what it showed.
#include "tests/ModalBoxes.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>

ModalBoxes::ModalBoxes(Closer closer) : closer(closer)
{
    timer.setInterval(0);
    connect(&timer, &QTimer::timeout, this, &ModalBoxes::closeOpenBox);
    timer.start();
}

void ModalBoxes::closeOpenBox()
{
    auto *box = qobject_cast<QDialog *>(QApplication::activeModalWidget());
    if (!box || !box->isVisible())
        return;
    ShownBox seen;
    seen.kind = box->objectName();
    seen.caption = box->windowTitle();
    seen.about = box->accessibleDescription();
    if (auto *message = box->findChild<QLabel *>(QStringLiteral("Message"))) {
        seen.text = message->text();
        seen.textWidth = message->width();
    }
    seen.icon = box->findChild<QLabel *>(QStringLiteral("Icon")) != nullptr;
    const QPoint middle = box->frameGeometry().center();
    const QPoint screenMiddle = box->screen()->geometry().center();
    // The frame is drawn only once the box is shown, so allow for its width.
    seen.centred = (middle - screenMiddle).manhattanLength() <= 8;
    seen.modal = box->isModal();
    shown.append(seen);

    switch (closer) {
    case Closer::ClickOk:
        if (auto *ok = box->findChild<QPushButton *>(QStringLiteral("OK")))
            ok->click();
        break;
    case Closer::PressEnter:
        QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Return);
        break;
    case Closer::PressEscape:
        QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Escape);
        break;
    }
    // A box that refuses to close would hang the test: close it anyway and let the test fail.
    if (box->isVisible()) {
        shown.back().kind += QStringLiteral(" (did not close)");
        box->reject();
    }
}
