// The main window driven from the keyboard alone: Tab and Shift+Tab through every control, the
// arrow keys in the radio groups, and the copy keys in the grids.
#include "WindowTest.h"

#include <QClipboard>
#include <QRadioButton>
#include <QTest>

#include <algorithm>
#include <memory>

class KeyboardTest : public WindowTest {
    Q_OBJECT

private:
    QRadioButton *item(TRadioGroup *group, int index) const
    {
        return group->findChild<QRadioButton *>(group->objectName()
                                                + QStringLiteral("Item%1").arg(index));
    }

    QString focused() const
    {
        const QWidget *widget = QApplication::focusWidget();
        return widget ? widget->objectName() : QStringLiteral("<none>");
    }

    // The controls that the key reaches one after another, starting from Button1, until the
    // focus comes back to Button1 or the steps run out.
    QStringList walk(int key)
    {
        form->Button1->SetFocus();
        QStringList reached{focused()};
        for (int step = 0; step < 40; ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
            if (QApplication::focusWidget() == form->Button1)
                break;
            reached.append(focused());
        }
        return reached;
    }

private slots:

    void tabWalksEveryShownControl_data();
    void tabWalksEveryShownControl();
    void arrowKeysSelectWithinRadioGroup_data();
    void arrowKeysSelectWithinRadioGroup();
    void typicalUseByKeyboardAndCopyOfTheProduct();
};

void KeyboardTest::tabWalksEveryShownControl_data()
{
    QTest::addColumn<int>("mode");   // RadioGroup1's item picked first, or -1
    QTest::addColumn<int>("action"); // RadioGroup2's item picked first, or -1
    QTest::addColumn<QStringList>("order");
    QTest::newRow("at start, fields hidden")
        << -1 << -1
        << QStringList{"Button1",          "Button2", "Button3", "RadioGroup1Item0",
                       "Button4",          "Button5", "StringGrid2", "Button6",
                       "Edit4",            "Edit6",   "Edit7",       "Edit8",
                       "StringGrid3",      "RadioGroup2Item0", "StringGrid1"};
    QTest::newRow("data mode and transposition, fields shown")
        << 1 << 0
        << QStringList{"Button1",     "Button2", "Button3",          "Edit2",  "Edit3",
                       "Edit1",       "Edit5",   "RadioGroup1Item1", "Button4", "Button5",
                       "StringGrid2", "Button6", "Edit4",            "Edit6",  "Edit7",
                       "Edit8",       "StringGrid3", "RadioGroup2Item0", "Edit9",
                       "StringGrid1"};
    QTest::newRow("default mode and product")
        << 0 << 1
        << QStringList{"Button1",          "Button2", "Button3", "RadioGroup1Item0",
                       "Button4",          "Button5", "StringGrid2", "Button6",
                       "Edit4",            "Edit6",   "Edit7",       "Edit8",
                       "StringGrid3",      "RadioGroup2Item1", "StringGrid1"};
}

void KeyboardTest::tabWalksEveryShownControl()
{
    QFETCH(int, mode);
    QFETCH(int, action);
    QFETCH(QStringList, order);
    if (mode >= 0)
        QTest::mouseClick(item(form->RadioGroup1, mode), Qt::LeftButton, {}, QPoint(8, 8));
    if (action >= 0)
        QTest::mouseClick(item(form->RadioGroup2, action), Qt::LeftButton, {}, QPoint(8, 8));

    QCOMPARE(walk(Qt::Key_Tab), order);
    QStringList back = order.mid(1);
    std::reverse(back.begin(), back.end());
    back.prepend(QStringLiteral("Button1"));
    QCOMPARE(walk(Qt::Key_Backtab), back);
}

void KeyboardTest::arrowKeysSelectWithinRadioGroup_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<int>("picked"); // picked before the key, or -1
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("selected"); // ItemIndex after the key; its item has the focus
    QTest::newRow("mode: right from nothing") << "RadioGroup1" << -1 << int(Qt::Key_Right) << 1;
    QTest::newRow("mode: down from nothing") << "RadioGroup1" << -1 << int(Qt::Key_Down) << 1;
    QTest::newRow("mode: space picks the first") << "RadioGroup1" << -1 << int(Qt::Key_Space)
                                                 << 0;
    QTest::newRow("mode: right from the first") << "RadioGroup1" << 0 << int(Qt::Key_Right) << 1;
    QTest::newRow("mode: right from the last goes round")
        << "RadioGroup1" << 1 << int(Qt::Key_Right) << 0;
    QTest::newRow("mode: left from the first goes round")
        << "RadioGroup1" << 0 << int(Qt::Key_Left) << 1;
    QTest::newRow("action: down from the first") << "RadioGroup2" << 0 << int(Qt::Key_Down) << 1;
    QTest::newRow("action: up from the last") << "RadioGroup2" << 1 << int(Qt::Key_Up) << 0;
    QTest::newRow("action: up from the first goes round")
        << "RadioGroup2" << 0 << int(Qt::Key_Up) << 1;
}

void KeyboardTest::arrowKeysSelectWithinRadioGroup()
{
    QFETCH(QString, group);
    QFETCH(int, picked);
    QFETCH(int, key);
    QFETCH(int, selected);
    auto *radio = form->findChild<TRadioGroup *>(group);
    QVERIFY(radio);
    if (picked >= 0)
        radio->SetItemIndex(picked);
    // The group's tab stop, reached from a neighbour that is always shown.
    if (radio == form->RadioGroup1) {
        form->Button4->SetFocus();
        QTest::keyClick(form->Button4, Qt::Key_Backtab);
    } else {
        form->StringGrid3->SetFocus();
        QTest::keyClick(form->StringGrid3, Qt::Key_Tab);
    }
    QCOMPARE(QApplication::focusWidget(), item(radio, std::max(picked, 0)));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    QCOMPARE(radio->ItemIndex(), selected);
    QCOMPARE(QApplication::focusWidget(), item(radio, selected));
    // The group's own command ran, as it does for a click.
    QCOMPARE(form->Panel1->Visible(), form->RadioGroup1->ItemIndex() == 1);
    QCOMPARE(form->Edit9->Visible(), form->RadioGroup2->ItemIndex() == 0);
}

// Dimensions, both matrices and the product, with keys only; then the product copied.
void KeyboardTest::typicalUseByKeyboardAndCopyOfTheProduct()
{
    const auto press = [](int key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
    };
    const auto type = [](const char *text) {
        QTest::keyClicks(QApplication::focusWidget(), QString::fromUtf8(text));
    };
    const auto tabTo = [&](QWidget *target) {
        for (int step = 0; step < 40 && QApplication::focusWidget() != target; ++step)
            press(Qt::Key_Tab);
        return QApplication::focusWidget() == target;
    };

    QVERIFY(tabTo(item(form->RadioGroup1, 0)));
    press(Qt::Key_Right); // введите данные
    QVERIFY(form->Panel1->Visible());
    for (auto [field, text] : {std::pair{form->Edit1, "2"}, {form->Edit2, "3"},
                               {form->Edit3, "3"}, {form->Edit5, "2"}}) {
        QVERIFY(tabTo(field));
        type(text);
    }
    QVERIFY(tabTo(form->Button6));
    press(Qt::Key_Space);
    QVERIFY(tabTo(form->Button4));
    press(Qt::Key_Return);
    QVERIFY(tabTo(form->Edit4));
    for (const char *value : {"1", "4", "2", "5", "3", "6"}) {
        type(value);
        press(Qt::Key_Return);
    }
    form->Button5->SetFocus();
    press(Qt::Key_Space);
    QVERIFY(tabTo(form->Edit6));
    for (const char *value : {"7", "9", "11", "8", "10", "12"}) {
        type(value);
        press(Qt::Key_Return);
    }
    QVERIFY(tabTo(item(form->RadioGroup2, 0)));
    press(Qt::Key_Down); // умножение
    QCOMPARE(form->RadioGroup2->ItemIndex(), 1);
    form->Button3->SetFocus();
    press(Qt::Key_Return);
    QVERIFY(boxes->shown.isEmpty());

    QVERIFY(tabTo(form->StringGrid3));
    press(Qt::Key_A, Qt::ControlModifier);
    press(Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("58\t64\n139\t154"));
    press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), item(form->RadioGroup2, 1));
}

QTEST_MAIN(KeyboardTest)
#include "keyboard_test.moc"
