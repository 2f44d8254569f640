// The base of the tests that drive the main window: each test function gets a fresh window,
// shown and active, whose message windows and error boxes are closed and recorded as they open.
#pragma once

#include "ModalBoxes.h"
#include "Unit4.h"

#include <QObject>

#include <memory>

class WindowTest : public QObject {
    Q_OBJECT

protected:
    std::unique_ptr<ModalBoxes> boxes;
    std::unique_ptr<TForm1> form;

private slots:
    void init();
    void cleanup();
};
