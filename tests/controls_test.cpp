// The controls and the form: the buttons', fields' and radio groups' events, what a field takes
// of a typed, pasted or dropped text, the form's first activation and font, and the group frame.
#include "platform/controls/Button.h"
#include "platform/controls/Edit.h"
#include "platform/controls/Form.h"
#include "platform/controls/Grids.h"
#include "platform/controls/GroupBox.h"
#include "platform/controls/RadioGroup.h"
#include "platform/kernel/Dialogs.h"
#include "tests/support/ModalBoxes.h"
#include "tests/support/Pasting.h"
#include "tests/support/Printers.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QGroupBox>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QRadioButton>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>

#include <algorithm>
#include <memory>

class ControlsTest : public QObject {
    Q_OBJECT

private slots:
    void buttonPressedByClickEnterAndSpace_data();
    void buttonPressedByClickEnterAndSpace();
    void editSeesEachCharacterBeforeTheField();
    void editRefusesWholeATextLongerThanItHolds_data();
    void editRefusesWholeATextLongerThanItHolds();
    void editTakesThePastedTextsFirstLine_data();
    void editTakesThePastedTextsFirstLine();
    void menuItemsButPasteDoNotPaste_data();
    void menuItemsButPasteDoNotPaste();
    void pasteIsAnUndoStepOfItsOwn_data();
    void pasteIsAnUndoStepOfItsOwn();
    void radioGroupStartsEmptyAndReportsPicks();
    void formActivatesOnce();
    void groupDrawnAsFusionDrawsIt();
    void windowFontIsTheApplicationsOnlyWhileControlsAreMade_data();
    void windowFontIsTheApplicationsOnlyWhileControlsAreMade();
    void windowFontPassesOverFamiliesWithoutCyrillic();
};

void ControlsTest::buttonPressedByClickEnterAndSpace_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("mouse") << 0;
    QTest::newRow("enter") << int(Qt::Key_Return);
    QTest::newRow("keypad enter") << int(Qt::Key_Enter);
    QTest::newRow("space") << int(Qt::Key_Space);
}

void ControlsTest::buttonPressedByClickEnterAndSpace()
{
    QFETCH(int, key);
    TForm form;
    auto *button = new TButton(&form, "Button", {10, 10, 75, 25}, "Выполнить");
    int clicks = 0;
    button->OnClick = [&](TObject *sender) {
        QCOMPARE(sender, button);
        ++clicks;
    };
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    button->SetFocus();
    if (key == 0)
        QTest::mouseClick(button, Qt::LeftButton);
    else
        QTest::keyClick(button, Qt::Key(key));
    QCOMPARE(clicks, 1);
    QVERIFY(!button->isDefault());
}

void ControlsTest::editSeesEachCharacterBeforeTheField()
{
    TForm form;
    auto *edit = new TEdit(&form, "Edit", {10, 10, 80, 21});
    QList<int> keys;
    QStringList textBefore;
    edit->OnKeyPress = [&](TObject *, TChar &key) {
        keys.append(key);
        textBefore.append(ToQString(edit->Text()));
    };
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTest::keyClick(edit, '4');
    QKeyEvent cyrillic(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("ж"));
    QApplication::sendEvent(edit, &cyrillic);
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClick(edit, Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(edit, Qt::Key_Return, Qt::ShiftModifier);
    // Ctrl+Enter types a line feed, on either Enter key and also with Shift.
    QTest::keyClick(edit, Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier);
    QTest::keyClick(edit, Qt::Key_Return, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(keys, (QList<int>{'4', u'ж', 13, 13, 13, 10, 10, 10}));
    QCOMPARE(textBefore, (QStringList{"", "4", "4ж", "4ж", "4ж", "4ж", "4ж", "4ж"}));
    QCOMPARE(edit->Text(), String("4ж"));
}

void ControlsTest::editRefusesWholeATextLongerThanItHolds_data()
{
    const int most = TEdit::MaxTextLength;
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("selected"); // characters selected at the end of the text
    QTest::addColumn<QString>("way");  // "type", "paste" or "drop"
    QTest::addColumn<QString>("inserted");
    QTest::addColumn<bool>("taken");
    const QString full(most, QLatin1Char('1'));
    QTest::newRow("typed up to the limit") << full.left(most - 1) << 0 << "type"
                                           << "2" << true;
    QTest::newRow("typed past the limit") << full << 0 << "type"
                                          << "2" << false;
    QTest::newRow("typed over a selection at the limit") << full << 1 << "type"
                                                         << "2" << true;
    QTest::newRow("pasted up to the limit") << "" << 0 << "paste" << full << true;
    QTest::newRow("pasted past the limit") << "5" << 0 << "paste" << full << false;
    QTest::newRow("pasted over a selection") << "555" << 3 << "paste" << full << true;
    QTest::newRow("pasted, far too long")
        << "" << 0 << "paste" << QString(1 << 20, QLatin1Char('7')) << false;
    QTest::newRow("dropped up to the limit") << "5" << 0 << "drop" << full.left(most - 1) << true;
    QTest::newRow("dropped past the limit") << "5" << 0 << "drop" << full << false;
}

// A refused edit leaves the text as it was and runs OnTextTooLong once; an edit that fits is
// taken, however it came.
void ControlsTest::editRefusesWholeATextLongerThanItHolds()
{
    QFETCH(QString, before);
    QFETCH(int, selected);
    QFETCH(QString, way);
    QFETCH(QString, inserted);
    QFETCH(bool, taken);
    TForm form;
    auto *edit = new TEdit(&form, "Edit", {10, 10, 80, 21});
    int refusals = 0;
    edit->OnTextTooLong = [&](TObject *sender) {
        QCOMPARE(sender, edit);
        ++refusals;
    };
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    edit->setFocus();
    edit->SetText(FromQString(before));
    edit->setSelection(int(before.size()) - selected, selected);

    if (way == QLatin1String("type")) {
        QTest::keyClicks(edit, inserted);
    } else if (way == QLatin1String("paste")) {
        QGuiApplication::clipboard()->setText(inserted);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    } else {
        QMimeData dropped;
        dropped.setText(inserted);
        QDragEnterEvent enter(QPoint(70, 5), Qt::CopyAction, &dropped, Qt::LeftButton, {});
        QApplication::sendEvent(edit, &enter);
        QDropEvent drop(QPointF(70, 5), Qt::CopyAction, &dropped, Qt::LeftButton, {});
        QApplication::sendEvent(edit, &drop);
        QCoreApplication::processEvents();
    }
    const QString expected = taken ? before.left(before.size() - selected) + inserted : before;
    QCOMPARE(ToQString(edit->Text()), expected);
    QCOMPARE(refusals, taken ? 0 : 1);
}

// A value copied from a spreadsheet or a text editor ends in a line break; a field takes the text
// up to its first one, however the text comes, and keeps whole a text with nothing before it.
void ControlsTest::editTakesThePastedTextsFirstLine_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("before"); // the field's text, the cursor at its end
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("taken"); // what the field takes of it; refused if null
    // The grid's own copy: a cell, and a block of two rows, with no line break after the last.
    TForm form;
    TStringGrid grid(&form, "Grid", {0, 0, 200, 100});
    grid.SetColCount(2);
    grid.SetRowCount(2);
    for (int col = 0; col < 2; ++col)
        for (int row = 0; row < 2; ++row)
            grid.SetCells(col, row, IntToStr(10 * row + col + 1));
    grid.setCurrentIndex(grid.model()->index(1, 1));
    const QString cell = grid.SelectedText();
    grid.selectAll();
    const QString block = grid.SelectedText();
    const QString full(TEdit::MaxTextLength, QLatin1Char('1'));
    const struct {
        const char *name;
        QString before, pasted, taken;
    } cases[] = {
        {"LF", "", "12\n", "12"},
        {"CR LF", "", "12\r\n", "12"},
        {"CR", "", "12\r", "12"},
        {"a block of lines", "", "1\t2\r\n3\t4\r\n5\t6\r\n", "1\t2"},
        {"the grid's cell", "", cell, "12"},
        {"the grid's block", "", block, "1\t2"},
        {"after the field's text", "5", "12\n34", "12"},
        {"nothing before the break", "", "\n12", "\n12"},
        {"line breaks alone", "5", "\r\n", "\r\n"},
        {"line separator", "", QString::fromUtf16(u"1\u20282\n"), QString::fromUtf16(u"1\u20282")},
        {"the longest line, more after", "", full + "\n" + full, full},
        {"too long a line", "5", full + "\n2", QString()},
    };
    for (const QString way :
         {"Ctrl+V", "Shift+Insert", "Ctrl+Shift+Insert", "menu", "middle button", "drop"})
        for (const auto &row : cases)
            QTest::addRow("%s, %s", qPrintable(way), row.name)
                << way << row.before << row.pasted << row.taken;
}

void ControlsTest::editTakesThePastedTextsFirstLine()
{
    QFETCH(QString, way);
    QFETCH(QString, before);
    QFETCH(QString, pasted);
    QFETCH(QString, taken);
    if (!CanPaste(way))
        QSKIP("no primary selection on this platform");
    TForm form;
    auto *edit = new TEdit(&form, "Edit", {10, 10, 80, 21});
    int refusals = 0;
    edit->OnTextTooLong = [&](TObject *) { ++refusals; };
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    edit->setFocus();
    edit->SetText(FromQString(before));
    Paste(edit, way, pasted);
    QCOMPARE(ToQString(edit->Text()), before + taken);
    QCOMPARE(refusals, taken.isNull() ? 1 : 0);
}

// The field's context menu: its paste item takes the first line as every paste does, and every
// other item does its own work, none of them pastes.
void ControlsTest::menuItemsButPasteDoNotPaste_data()
{
    QTest::addColumn<QString>("item"); // the item's text, without its mnemonic
    QTest::addColumn<QString>("left"); // what the field holds after it
    QTest::newRow("cut") << "Cut"
                         << "2";
    QTest::newRow("copy") << "Copy"
                          << "12";
    QTest::newRow("delete") << "Delete"
                            << "2";
    QTest::newRow("select all") << "Select All"
                                << "12";
}

void ControlsTest::menuItemsButPasteDoNotPaste()
{
    QFETCH(QString, item);
    QFETCH(QString, left);
    TForm form;
    auto *field = new TEdit(&form, "Field", {8, 8, 120, 21});
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    field->SetText("12");
    field->setSelection(0, 1);
    QGuiApplication::clipboard()->setText(QStringLiteral("99"));
    QContextMenuEvent asked(QContextMenuEvent::Mouse, QPoint(4, 4),
                            field->mapToGlobal(QPoint(4, 4)));
    QApplication::sendEvent(field, &asked);
    auto *menu = field->findChild<QMenu *>();
    QVERIFY(menu);
    QAction *chosen = nullptr;
    for (QAction *action : menu->actions())
        if (QString(action->text()).remove(u'&').startsWith(item))
            chosen = action;
    QVERIFY2(chosen, qPrintable(item));
    QVERIFY(chosen->isEnabled());
    chosen->trigger();
    menu->close();
    QCOMPARE(field->text(), left);
}

// Undo takes back the paste alone, as the field's own paste does: not the characters typed before
// it, nor those typed after it.
void ControlsTest::pasteIsAnUndoStepOfItsOwn_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("selected"); // the characters typed before, selected at the end
    QTest::newRow("Ctrl+V") << "Ctrl+V"
                            << "";
    QTest::newRow("menu") << "menu"
                          << "";
    QTest::newRow("Ctrl+V over a selection") << "Ctrl+V"
                                             << "9";
}

void ControlsTest::pasteIsAnUndoStepOfItsOwn()
{
    QFETCH(QString, way);
    QFETCH(QString, selected);
    TForm form;
    auto *edit = new TEdit(&form, "Edit", {10, 10, 80, 21});
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    edit->setFocus();
    QTest::keyClicks(edit, "5" + selected);
    edit->setSelection(1, int(selected.size()));
    Paste(edit, way, QStringLiteral("12\n"));
    QTest::keyClicks(edit, "3");
    QCOMPARE(edit->Text(), String("5123"));
    QStringList undone;
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
        undone.append(ToQString(edit->Text()));
    }
    QCOMPARE(undone, (QStringList{"512", "5" + selected, ""}));
}

void ControlsTest::radioGroupStartsEmptyAndReportsPicks()
{
    TForm form;
    auto *group = new TRadioGroup(&form, "Group", {10, 10, 333, 41}, "Выберите режим",
                                  {"по умолчанию", "введите данные"}, 2);
    QList<int> picks;
    group->OnClick = [&](TObject *) { picks.append(group->ItemIndex().Position()); };
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QVERIFY(group->ItemIndex() == TItemIndex::None());
    const auto items = group->findChildren<QRadioButton *>();
    QCOMPARE(items.size(), 2);
    QVERIFY(items[0]->geometry().top() == items[1]->geometry().top());
    QVERIFY(items[0]->geometry().right() < items[1]->geometry().left());
    QTest::mouseClick(items[1], Qt::LeftButton);
    QTest::mouseClick(items[0], Qt::LeftButton);
    QCOMPARE(picks, (QList<int>{1, 0}));
    group->SetItemIndex(TItemIndex::None());
    QVERIFY(group->ItemIndex() == TItemIndex::None());
}

void ControlsTest::formActivatesOnce()
{
    ModalBoxes boxes;
    TForm form;
    int activations = 0;
    form.OnActivate = [&](TObject *) { ++activations; };
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QCOMPARE(activations, 1);
    ShowMessage("x");
    TForm other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QCOMPARE(activations, 1);
}

// A group's frame, which the layer's own style draws from Fusion's image, is drawn as Fusion
// draws it, to the pixel.
void ControlsTest::groupDrawnAsFusionDrawsIt()
{
    if (QApplication::style()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0)
        QSKIP("the layer draws its own group frames only under Fusion");
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("fusion")));
    TGroupBox own(nullptr, "Group", {0, 0, 200, 100}, "Результат");
    QGroupBox plain(QStringLiteral("Результат"));
    plain.setStyle(fusion.get());
    plain.setGeometry(0, 0, 200, 100);
    QVERIFY(own.style() != QApplication::style());
    QCOMPARE(own.grab().toImage(), plain.grab().toImage());
}

void ControlsTest::windowFontIsTheApplicationsOnlyWhileControlsAreMade_data()
{
    QTest::addColumn<QString>("end");
    QTest::newRow("controls made") << "made";
    QTest::newRow("window shown") << "shown";
    QTest::newRow("window closed unshown") << "closed";
}

void ControlsTest::windowFontIsTheApplicationsOnlyWhileControlsAreMade()
{
    QFETCH(QString, end);
    const QFont own = QApplication::font();
    auto form = std::make_unique<TForm>();
    form->SetFont({"Liberation Sans"}, 11);
    QCOMPARE(QApplication::font(), form->font());
    auto *edit = new TEdit(form.get(), "Edit", {8, 8, 49, 21});
    if (end == "made")
        form->ControlsMade();
    else if (end == "shown")
        form->show();
    else
        form.reset();
    // Message windows and the error box are drawn in the application's own font again.
    QCOMPARE(QApplication::font(), own);
    if (form)
        QCOMPARE(edit->font(), form->font());
}

// A Western-only MS Sans Serif, as on Windows outside Russia, would draw every Russian caption
// from fallback faces: such a family is passed over for the next one in the list.
void ControlsTest::windowFontPassesOverFamiliesWithoutCyrillic()
{
    const QStringList families = QFontDatabase::families();
    const auto western = std::find_if(families.cbegin(), families.cend(), [](const QString &f) {
        const auto systems = QFontDatabase::writingSystems(f);
        return systems.contains(QFontDatabase::Latin) && !systems.contains(QFontDatabase::Cyrillic);
    });
    if (western == families.cend())
        QSKIP("every installed family has Cyrillic letters");
    TForm form;
    form.SetFont({FromQString(*western), "Liberation Sans"}, 11);
    form.ControlsMade();
    QCOMPARE(form.font().families(), QStringList{QStringLiteral("Liberation Sans")});
}

QTEST_MAIN(ControlsTest)
#include "controls_test.moc"
