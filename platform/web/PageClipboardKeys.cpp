// The clipboard keys in a web page.
#include "platform/web/PageClipboardKeys.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>

bool TPageClipboardKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || watched != QGuiApplication::focusObject())
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Cut))
        QGuiApplication::clipboard()->clear();
    if (key->matches(QKeySequence::Paste) && key->key() != Qt::Key_V) {
        key->ignore();
        return true;
    }
    return false;
}
