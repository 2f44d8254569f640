// Closes each message window or error box once it is the active window, and records what it
// showed.
#include "tests/support/ModalBoxes.h"

#include "platform/text/VisibleText.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <limits>

namespace {

// Whether the label lays out every line of its text left to right in the order of its
// characters, as the label's own text layout places them.
bool inReadingOrder(const QLabel *label)
{
    const auto *document = label->findChild<QTextDocument *>();
    if (!document)
        return false;
    document->documentLayout()->documentSize();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const QTextLayout *layout = block.layout();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            qreal last = -std::numeric_limits<qreal>::infinity();
            for (int at = line.textStart(); at < line.textStart() + line.textLength(); ++at) {
                if (!layout->isValidCursorPosition(at))
                    continue;
                const qreal x = line.cursorToX(at);
                if (x < last)
                    return false;
                last = x;
            }
        }
    }
    return true;
}

} // namespace

ModalBoxes::ModalBoxes(Closer closer, std::chrono::milliseconds activationLimit)
    : closer(closer), activationLimit(activationLimit)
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
    // A user's Enter, Esc or click reaches a box only once the window system has activated it.
    const bool active = QApplication::activeWindow() == box;
    if (!active) {
        if (waitedFor != box) {
            waitedFor = box;
            waited.start();
        }
        if (!waited.hasExpired(activationLimit.count()))
            return;
        const QString failure = QStringLiteral("%1 did not become the active window within %2 ms")
                                    .arg(box->objectName())
                                    .arg(activationLimit.count());
        QTest::qFail(qPrintable(failure), __FILE__, __LINE__);
    }
    waitedFor = nullptr;
    ShownBox seen;
    seen.kind = box->objectName();
    seen.caption = box->windowTitle();
    seen.about = box->accessibleDescription();
    if (auto *message = box->findChild<QLabel *>(QStringLiteral("Message"))) {
        seen.text = WithoutQuoteMarks(message->text());
        if (QAccessibleInterface *read = QAccessible::queryAccessibleInterface(message))
            seen.spoken = read->text(QAccessible::Name);
        seen.textWidth = message->width();
        seen.inReadingOrder = inReadingOrder(message);
    }
    seen.icon = box->findChild<QLabel *>(QStringLiteral("Icon")) != nullptr;
    seen.frame = box->frameGeometry();
    seen.screen = box->screen()->name();
    const QPoint middle = box->frameGeometry().center();
    const QPoint screenMiddle = box->screen()->geometry().center();
    // The frame is drawn only once the box is shown, so allow for its width.
    seen.centred = (middle - screenMiddle).manhattanLength() <= 8;
    seen.modal = box->isModal();
    seen.active = active;
    if (!active)
        seen.kind += QStringLiteral(" (never active)");
    shown.append(seen);

    switch (closer) {
    case Closer::ClickOk:
        if (auto *ok = box->findChild<QPushButton *>(QStringLiteral("OK")))
            ok->click();
        break;
    case Closer::PressEnter:
        QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Return);
        break;
    case Closer::PressKeypadEnter:
        QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Enter,
                        Qt::KeypadModifier);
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
