// A modal box in a web page, which has no nested event loop.
#include "platform/web/PageModalBox.h"

#include <QDialog>

#include <utility>

void ShowPageModalBox(QDialog *box, std::function<void()> closed)
{
    // Modal to the whole program, as the box's own setModal makes it: not open(), which makes it
    // modal to its owner alone. Qt 6.4's web platform then takes the owner for its own blocker,
    // and a click on it recurses until the page's stack runs out.
    box->setWindowModality(Qt::ApplicationModal);
    QObject::connect(box, &QDialog::finished, box, [box, closed = std::move(closed)] {
        closed();
        box->deleteLater();
    });
    box->show();
}
