// The main window driven from the keyboard alone: Tab and Shift+Tab through every control, the
// arrow keys in the radio groups, the copy keys in the grids, and Ctrl+Enter in the entry fields.
#include "tests/support/Printers.h"
#include "tests/support/WindowTest.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <memory>
#include <span>

class KeyboardTest : public WindowTest {
    Q_OBJECT

private:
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
    void typicalUseWithTheKeypadsEnter();
    void enterPressesEveryButton_data();
    void enterPressesEveryButton();
    void ctrlEnterInEntryFieldStoresNothing_data();
    void ctrlEnterInEntryFieldStoresNothing();

private:
    void press(int key, Qt::KeyboardModifiers modifiers = {});
    // Moves the focus forward with Tab until it reaches the target; false if it never does.
    bool tabTo(QWidget *target);
    // Takes the steps with the keyboard alone: a value confirmed with the key, a button pressed
    // with the space bar or, where pressWithEnterKey, with the key.
    void playByKeys(std::span<const scenario::Step> steps, int enterKey = Qt::Key_Return,
                    Qt::KeyboardModifiers enterModifiers = {}, bool pressWithEnterKey = false);
};

void KeyboardTest::tabWalksEveryShownControl_data()
{
    QTest::addColumn<int>("mode");   // RadioGroup1's item picked first, or -1
    QTest::addColumn<int>("action"); // RadioGroup2's item picked first, or -1
    QTest::addColumn<QStringList>("order");
    QTest::newRow("at start, fields hidden")
        << -1 << -1 << QStringList{"Button1",     "Button2",
                                   "Button3",     "RadioGroup1Item0",
                                   "Button4",     "Button5",
                                   "StringGrid2", "Button6",
                                   "Edit4",       "Edit6",
                                   "Edit7",       "Edit8",
                                   "StringGrid3", "RadioGroup2Item0",
                                   "StringGrid1"};
    QTest::newRow("data mode and transposition, fields shown")
        << int(ModeItem::DataMode) << int(ActionItem::TransposeAction)
        << QStringList{"Button1",     "Button2",
                       "Button3",     "Edit2",
                       "Edit3",       "Edit1",
                       "Edit5",       "RadioGroup1Item1",
                       "Button4",     "Button5",
                       "StringGrid2", "Button6",
                       "Edit4",       "Edit6",
                       "Edit7",       "Edit8",
                       "StringGrid3", "RadioGroup2Item0",
                       "Edit9",       "StringGrid1"};
    QTest::newRow("default mode and product")
        << int(ModeItem::DefaultMode) << int(ActionItem::MultiplyAction)
        << QStringList{"Button1",     "Button2",
                       "Button3",     "RadioGroup1Item0",
                       "Button4",     "Button5",
                       "StringGrid2", "Button6",
                       "Edit4",       "Edit6",
                       "Edit7",       "Edit8",
                       "StringGrid3", "RadioGroup2Item1",
                       "StringGrid1"};
}

void KeyboardTest::tabWalksEveryShownControl()
{
    QFETCH(int, mode);
    QFETCH(int, action);
    QFETCH(QStringList, order);
    if (mode >= 0)
        QTest::mouseClick(form->RadioGroup1->Item(TItemIndex(mode)), Qt::LeftButton, {},
                          QPoint(8, 8));
    if (action >= 0)
        QTest::mouseClick(form->RadioGroup2->Item(TItemIndex(action)), Qt::LeftButton, {},
                          QPoint(8, 8));

    QCOMPARE(walk(Qt::Key_Tab), order);
    QStringList back = order.mid(1);
    std::reverse(back.begin(), back.end());
    back.prepend(QStringLiteral("Button1"));
    QCOMPARE(walk(Qt::Key_Backtab), back);
}

// Stands for a group's last item in the rows below, so that they hold whatever the items' number.
constexpr int lastItem = -2;

void KeyboardTest::arrowKeysSelectWithinRadioGroup_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<int>("picked"); // picked before the key, -1 for none, or lastItem
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("selected"); // ItemIndex after the key, or lastItem; it has the focus
    QTest::newRow("mode: right from nothing")
        << "RadioGroup1" << -1 << int(Qt::Key_Right) << int(ModeItem::DataMode);
    QTest::newRow("mode: down from nothing")
        << "RadioGroup1" << -1 << int(Qt::Key_Down) << int(ModeItem::DataMode);
    QTest::newRow("mode: space picks the first")
        << "RadioGroup1" << -1 << int(Qt::Key_Space) << int(ModeItem::DefaultMode);
    QTest::newRow("mode: right from the first") << "RadioGroup1" << int(ModeItem::DefaultMode)
                                                << int(Qt::Key_Right) << int(ModeItem::DataMode);
    QTest::newRow("mode: right from the last goes round")
        << "RadioGroup1" << lastItem << int(Qt::Key_Right) << int(ModeItem::DefaultMode);
    QTest::newRow("mode: left from the first goes round")
        << "RadioGroup1" << int(ModeItem::DefaultMode) << int(Qt::Key_Left) << lastItem;
    QTest::newRow("action: down from the first")
        << "RadioGroup2" << int(ActionItem::TransposeAction) << int(Qt::Key_Down)
        << int(ActionItem::MultiplyAction);
    QTest::newRow("action: up from the second")
        << "RadioGroup2" << int(ActionItem::MultiplyAction) << int(Qt::Key_Up)
        << int(ActionItem::TransposeAction);
    QTest::newRow("action: up from the first goes round")
        << "RadioGroup2" << int(ActionItem::TransposeAction) << int(Qt::Key_Up) << lastItem;
}

void KeyboardTest::arrowKeysSelectWithinRadioGroup()
{
    QFETCH(QString, group);
    QFETCH(int, picked);
    QFETCH(int, key);
    QFETCH(int, selected);
    auto *radio = form->findChild<TRadioGroup *>(group);
    QVERIFY(radio);
    if (picked == lastItem)
        picked = radio->ItemCount() - 1;
    if (selected == lastItem)
        selected = radio->ItemCount() - 1;
    if (picked >= 0)
        radio->SetItemIndex(TItemIndex(picked));
    // The group's tab stop, reached from a neighbour that is always shown.
    if (radio == form->RadioGroup1) {
        form->Button4->SetFocus();
        QTest::keyClick(form->Button4, Qt::Key_Backtab);
    } else {
        form->StringGrid3->SetFocus();
        QTest::keyClick(form->StringGrid3, Qt::Key_Tab);
    }
    QCOMPARE(QApplication::focusWidget(), radio->Item(TItemIndex(std::max(picked, 0))));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    QCOMPARE(radio->ItemIndex(), TItemIndex(selected));
    QCOMPARE(QApplication::focusWidget(), radio->Item(TItemIndex(selected)));
    // The group's own command ran, as it does for a click.
    QCOMPARE(form->Panel1->Visible(), form->RadioGroup1->ItemIndex() == ModeItem::DataMode);
    QCOMPARE(form->Edit9->Visible(), form->RadioGroup2->ItemIndex() == ActionItem::TransposeAction);
}

void KeyboardTest::press(int key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
}

bool KeyboardTest::tabTo(QWidget *target)
{
    for (int step = 0; step < 40 && QApplication::focusWidget() != target; ++step)
        press(Qt::Key_Tab);
    return QApplication::focusWidget() == target;
}

void KeyboardTest::playByKeys(std::span<const scenario::Step> steps, int enterKey,
                              Qt::KeyboardModifiers enterModifiers, bool pressWithEnterKey)
{
    TForm1 &window = *form;
    const auto typeInto = [&](TEdit *field, const char *text) {
        QVERIFY(tabTo(field));
        press(Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, QString::fromUtf8(text));
    };
    const scenario::Each take{
        [&](const scenario::Pick &step) {
            // The group's tab stop, then the arrows round the group to the item.
            TRadioGroup *group = window.*step.group;
            QVERIFY(tabTo(group->Item(TItemIndex(std::max(group->ItemIndex().Position(), 0)))));
            for (int i = 0; i < group->ItemCount() && group->ItemIndex() != step.item; ++i)
                press(Qt::Key_Down);
            QCOMPARE(group->ItemIndex(), step.item);
        },
        [&](const scenario::Type &step) { typeInto(window.*step.field, step.text); },
        [&](const scenario::Click &step) {
            QVERIFY(tabTo(window.*step.button));
            if (pressWithEnterKey)
                press(enterKey, enterModifiers);
            else
                press(Qt::Key_Space);
        },
        [&](const scenario::Enter &step) {
            for (const QString &value : QString::fromUtf8(step.values).split(' ')) {
                typeInto(window.*step.field, qPrintable(value));
                press(enterKey, enterModifiers);
            }
        },
    };
    for (const scenario::Step &step : steps)
        std::visit(take, step);
}

// The typical use with keys only; then the product copied.
void KeyboardTest::typicalUseByKeyboardAndCopyOfTheProduct()
{
    playByKeys(scenario::ExampleMatrices);
    playByKeys(scenario::ProductAndComparison);
    QCOMPARE(boxTexts(), QStringList());
    QCOMPARE(form->Label8->Caption(), String(ColumnsDifferText));

    QVERIFY(tabTo(form->StringGrid3));
    press(Qt::Key_A, Qt::ControlModifier);
    press(Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("58\t64\n139\t154"));
    press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form->RadioGroup2->Item(ActionItem::MultiplyAction));
}

// The keypad's Enter, which comes with the keypad's modifier, does what the main Enter does: it
// confirms each value and presses each button of the typical use.
void KeyboardTest::typicalUseWithTheKeypadsEnter()
{
    playByKeys(scenario::ExampleMatrices, Qt::Key_Enter, Qt::KeypadModifier, true);
    playByKeys(scenario::ProductAndComparison, Qt::Key_Enter, Qt::KeypadModifier, true);
    QCOMPARE(boxTexts(), QStringList());
    QCOMPARE(Matr1(2, 3), 6);
    QCOMPARE(Matr2(3, 2), 12);
    QCOMPARE(form->StringGrid3->Cells(0, 1), String("139"));
    QCOMPARE(form->StringGrid3->Cells(1, 1), String("154"));
    QCOMPARE(form->Label8->Caption(), String(ColumnsDifferText));
}

void KeyboardTest::enterPressesEveryButton_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("presses");
    const struct {
        const char *name;
        int key;
        Qt::KeyboardModifiers modifiers;
        int presses;
    } keys[] = {
        {"Enter", Qt::Key_Return, {}, 1},
        {"the keypad's Enter", Qt::Key_Enter, Qt::KeypadModifier, 1},
        {"Ctrl+Enter", Qt::Key_Return, Qt::ControlModifier, 0},
        {"Shift+Enter on the keypad", Qt::Key_Enter, Qt::KeypadModifier | Qt::ShiftModifier, 0},
    };
    for (const char *button : {"Button1", "Button2", "Button3", "Button4", "Button5", "Button6"})
        for (const auto &key : keys)
            QTest::addRow("%s, %s", button, key.name)
                << QString::fromLatin1(button) << key.key << int(key.modifiers) << key.presses;
}

// Enter on a focused button presses it, «Выход» among them; with Ctrl or Shift it does not.
void KeyboardTest::enterPressesEveryButton()
{
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, presses);
    pick(form->RadioGroup1, ModeItem::DataMode);
    auto *pressed = form->findChild<TButton *>(button);
    QVERIFY(pressed);
    QVERIFY(pressed->isVisible());
    pressed->SetFocus();
    QSignalSpy clicks(pressed, &QAbstractButton::clicked);
    QTest::keyClick(pressed, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(clicks.size(), presses);
}

void KeyboardTest::ctrlEnterInEntryFieldStoresNothing_data()
{
    QTest::addColumn<bool>("second"); // the entry field of matrix 2, else of matrix 1
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Ctrl+Enter, matrix 1")
        << false << int(Qt::Key_Return) << int(Qt::ControlModifier);
    QTest::newRow("Ctrl+Enter, matrix 2")
        << true << int(Qt::Key_Return) << int(Qt::ControlModifier);
    QTest::newRow("Ctrl+Enter on the keypad")
        << false << int(Qt::Key_Enter) << int(Qt::ControlModifier | Qt::KeypadModifier);
    QTest::newRow("Ctrl+Shift+Enter")
        << true << int(Qt::Key_Return) << int(Qt::ControlModifier | Qt::ShiftModifier);
}

// Ctrl+Enter types a line feed, which stores nothing and moves nothing; Enter then stores the
// value as ever.
void KeyboardTest::ctrlEnterInEntryFieldStoresNothing()
{
    QFETCH(bool, second);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    TEdit *field = second ? form->Edit6 : form->Edit4;
    TStringGrid *grid = second ? form->StringGrid2 : form->StringGrid1;
    const TMatrArray &matr = second ? Matr2 : Matr1;
    field->SetFocus();
    QTest::keyClicks(field, "5");
    QTest::keyClick(field, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(field->Text(), String("5"));
    QCOMPARE(grid->Cells(0, 0), String());
    QCOMPARE(matr(1, 1), 0);
    QCOMPARE(CurCol, 0);
    QCOMPARE(CurRow, 0);
    QCOMPARE(boxTexts(), QStringList());
    QCOMPARE(QApplication::focusWidget(), field);

    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(grid->Cells(0, 0), String("5"));
    QCOMPARE(matr(1, 1), 5);
    QCOMPARE(field->Text(), String());
}

QTEST_MAIN(KeyboardTest)
#include "keyboard_test.moc"
