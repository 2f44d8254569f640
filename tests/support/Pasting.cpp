// Text put into a field in each of the ways a user pastes or drops it.
#include "tests/support/Pasting.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QTest>

#include <algorithm>

namespace {

bool fromSelection(const QString &way)
{
    return way == QLatin1String("Ctrl+Shift+Insert") || way == QLatin1String("middle button");
}

} // namespace

bool CanPaste(const QString &way)
{
    return !fromSelection(way) || QGuiApplication::clipboard()->supportsSelection();
}

void Paste(TEdit *field, const QString &way, const QString &text)
{
    const QPoint cursor = field->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    if (way == QLatin1String("drop")) {
        QMimeData dropped;
        dropped.setText(text);
        QDragEnterEvent enter(cursor, Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(field, &enter);
        QDropEvent drop(cursor, Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(field, &drop);
        QCoreApplication::processEvents();
        return;
    }
    QGuiApplication::clipboard()->setText(text, fromSelection(way) ? QClipboard::Selection
                                                                   : QClipboard::Clipboard);
    if (way == QLatin1String("Ctrl+V")) {
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    } else if (way == QLatin1String("Shift+Insert")) {
        QTest::keyClick(field, Qt::Key_Insert, Qt::ShiftModifier);
    } else if (way == QLatin1String("Ctrl+Shift+Insert")) {
        QTest::keyClick(field, Qt::Key_Insert, Qt::ControlModifier | Qt::ShiftModifier);
    } else if (way == QLatin1String("middle button")) {
        QTest::mouseClick(field, Qt::MiddleButton, Qt::NoModifier, cursor);
    } else if (way == QLatin1String("menu")) {
        QContextMenuEvent menuAsked(QContextMenuEvent::Mouse, cursor, field->mapToGlobal(cursor));
        QApplication::sendEvent(field, &menuAsked);
        auto *menu = field->findChild<QMenu *>();
        QVERIFY(menu);
        const QList<QAction *> items = menu->actions();
        const auto item = std::find_if(items.begin(), items.end(), [](QAction *action) {
            return action->text().startsWith(QLatin1String("&Paste"));
        });
        QVERIFY(item != items.end());
        (*item)->trigger();
        menu->close();
    } else {
        QFAIL(qPrintable(QStringLiteral("no way to paste called ") + way));
    }
}
