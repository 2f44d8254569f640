#include "Unit4.h"
#include <QTest>
class FormTest : public QObject { Q_OBJECT private slots: void none() {} };
QTEST_MAIN(FormTest)
#include "form_test.moc"
