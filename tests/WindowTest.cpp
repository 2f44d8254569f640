// The base of the tests that drive the main window.
#include "WindowTest.h"

#include <QTest>

void WindowTest::init()
{
    boxes = std::make_unique<ModalBoxes>();
    form = std::make_unique<TForm1>();
    Form1 = form.get();
    form->show();
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
}

void WindowTest::cleanup()
{
    form.reset();
    Form1 = nullptr;
    boxes.reset();
}
