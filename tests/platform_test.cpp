// The window layer: the title rule, the message window and error box, the dispatch point, the
// controls' events, the window's font and the prepared icon.
#include "platform/controls/Button.h"
#include "platform/controls/Edit.h"
#include "platform/controls/Form.h"
#include "platform/controls/Grids.h"
#include "platform/controls/RadioGroup.h"
#include "platform/desktop/Application.h"
#include "platform/desktop/Dialogs.h"
#include "platform/desktop/Icons.h"
#include "platform/desktop/ProgramTitle.h"
#include "platform/desktop/SessionPlatform.h"
#include "tests/ModalBoxes.h"
#include "tests/Pasting.h"

#include <QApplication>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QFile>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

#include <memory>

class PlatformTest : public QObject {
    Q_OBJECT

private slots:
    void titleFromProgramFile_data();
    void titleFromProgramFile();
    void titleOfThisProgram();
    void platformOfTheSession_data();
    void platformOfTheSession();
    void platformArgumentIsSeen_data();
    void platformArgumentIsSeen();
    void messageWindow();
    void messageWindowClosesWithEnterAndEscape_data();
    void messageWindowClosesWithEnterAndEscape();
    void longMessageWrapsAtHalfTheScreen();
    void boxTakesTheActivationBackFromItsWindow();
    void escapingErrorShowsErrorBoxAndWorkStaysDone();
    void boxElidesHiddenCharactersBetweenTheirStandIns();
    void buttonPressedByClickEnterAndSpace_data();
    void buttonPressedByClickEnterAndSpace();
    void editSeesEachCharacterBeforeTheField();
    void editRefusesWholeATextLongerThanItHolds_data();
    void editRefusesWholeATextLongerThanItHolds();
    void editTakesThePastedTextsFirstLine_data();
    void editTakesThePastedTextsFirstLine();
    void pasteIsAnUndoStepOfItsOwn_data();
    void pasteIsAnUndoStepOfItsOwn();
    void radioGroupStartsEmptyAndReportsPicks();
    void formActivatesOnce();
    void preparedIconDrawsAsItsSvg_data();
    void preparedIconDrawsAsItsSvg();
    void windowFontIsTheApplicationsOnlyWhileControlsAreMade_data();
    void windowFontIsTheApplicationsOnlyWhileControlsAreMade();
    void windowFontPassesOverFamiliesWithoutCyrillic();
};

void PlatformTest::titleFromProgramFile_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    // One row a line, which clang-format would break apart.
    // clang-format off
    QTest::newRow("plain") << "/usr/bin/Project1" << "Project1";
    QTest::newRow("upper case with periods") << "/tmp/DEMO.MATRIX.EXE" << "Demo";
    QTest::newRow("first letter kept") << "project1.exe" << "project1";
    QTest::newRow("mixed case") << "/a.b/MyProg" << "Myprog";
    QTest::newRow("cyrillic") << "/opt/МАТРИЦА.bin" << "Матрица";
    QTest::newRow("leading period") << "/home/.hidden" << "";
    // clang-format on
}

void PlatformTest::titleFromProgramFile()
{
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(ToQString(TitleFromProgramPath(FromQString(path))), title);
}

void PlatformTest::titleOfThisProgram()
{
    QCOMPARE(Application->Title(), String("platform_test"));
}

void PlatformTest::platformOfTheSession_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<bool>("argument");
    QTest::addColumn<QString>("sessionType");
    QTest::addColumn<QString>("waylandDisplay");
    QTest::addColumn<QString>("xDisplay");
    QTest::addColumn<QString>("desktop");
    QTest::addColumn<bool>("plugin");
    QTest::addColumn<QString>("platform");
    const QString w = QStringLiteral("wayland"), w0 = QStringLiteral("wayland-0"),
                  x = QStringLiteral(":0");
    QTest::newRow("gnome: xwayland") << "" << false << w << w0 << x << "GNOME" << true << "xcb";
    QTest::newRow("gnome, named second")
        << "" << false << w << w0 << x << "ubuntu:GNOME" << true << "xcb";
    QTest::newRow("kde: native") << "" << false << w << w0 << x << "KDE" << true << "wayland";
    QTest::newRow("kde, named second")
        << "" << false << w << w0 << x << "X-Test:KDE" << true << "wayland";
    QTest::newRow("kde without the plugin: xwayland")
        << "" << false << w << w0 << x << "KDE" << false << "xcb";
    QTest::newRow("a longer name is not kde")
        << "" << false << w << w0 << x << "KDEX" << true << "xcb";
    QTest::newRow("wayland display alone names the session")
        << "" << false << "" << w0 << x << "GNOME" << true << "xcb";
    QTest::newRow("no xwayland: qt's choice") << "" << false << w << w0 << ""
                                              << "GNOME" << true << "";
    QTest::newRow("x11 session") << "" << false << "x11"
                                 << "" << x << "KDE" << true << "";
    QTest::newRow("user's variable stands") << w << false << w << w0 << x << "GNOME" << true << "";
    QTest::newRow("user's argument stands") << "" << true << w << w0 << x << "KDE" << true << "";
    QTest::newRow("no display at all") << "" << false << ""
                                       << ""
                                       << ""
                                       << "" << false << "";
}

void PlatformTest::platformOfTheSession()
{
    QFETCH(QString, chosen);
    QFETCH(bool, argument);
    QFETCH(QString, sessionType);
    QFETCH(QString, waylandDisplay);
    QFETCH(QString, xDisplay);
    QFETCH(QString, desktop);
    QFETCH(bool, plugin);
    QFETCH(QString, platform);
    const QByteArray texts[] = {chosen.toUtf8(), sessionType.toUtf8(), waylandDisplay.toUtf8(),
                                xDisplay.toUtf8(), desktop.toUtf8()};
    const auto view = [](const QByteArray &text) {
        return std::string_view(text.constData(), std::size_t(text.size()));
    };
    const SessionFacts session{view(texts[0]), argument,       view(texts[1]), view(texts[2]),
                               view(texts[3]), view(texts[4]), plugin};
    QCOMPARE(QString::fromUtf8(PreferredPlatform(session)), platform);
}

void PlatformTest::platformArgumentIsSeen_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("seen");
    QTest::newRow("-platform") << QStringList{"-platform", "wayland"} << true;
    QTest::newRow("--platform") << QStringList{"--platform", "wayland"} << true;
    QTest::newRow("among others") << QStringList{"-style", "fusion", "-platform", "xcb"} << true;
    QTest::newRow("none") << QStringList{"-style", "fusion"} << false;
    QTest::newRow("a longer word") << QStringList{"-platformtheme", "gtk3"} << false;
}

void PlatformTest::platformArgumentIsSeen()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, seen);
    std::vector<QByteArray> texts{QByteArrayLiteral("Project1")};
    for (const QString &argument : arguments)
        texts.push_back(argument.toUtf8());
    std::vector<char *> argv;
    for (QByteArray &text : texts)
        argv.push_back(text.data());
    QCOMPARE(ThisSession(int(argv.size()), argv.data()).platformArgument, seen);
}

void PlatformTest::messageWindow()
{
    ModalBoxes boxes;
    ShowMessage("Проверка окна сообщения");
    QCOMPARE(boxes.shown.size(), 1);
    const ShownBox &box = boxes.shown.front();
    QCOMPARE(box.kind, QStringLiteral("MessageWindow"));
    QCOMPARE(box.caption, QStringLiteral("platform_test"));
    QCOMPARE(box.text, QStringLiteral("Проверка окна сообщения"));
    QVERIFY(!box.icon);
    QVERIFY(box.modal);
    QVERIFY(box.centred);
}

void PlatformTest::messageWindowClosesWithEnterAndEscape_data()
{
    QTest::addColumn<ModalBoxes::Closer>("closer");
    QTest::newRow("enter") << ModalBoxes::Closer::PressEnter;
    QTest::newRow("escape") << ModalBoxes::Closer::PressEscape;
}

void PlatformTest::messageWindowClosesWithEnterAndEscape()
{
    QFETCH(ModalBoxes::Closer, closer);
    ModalBoxes boxes(closer);
    ShowMessage("x");
    QCOMPARE(boxes.shown.size(), 1);
    QCOMPARE(boxes.shown.front().kind, QStringLiteral("MessageWindow"));
}

void PlatformTest::longMessageWrapsAtHalfTheScreen()
{
    ModalBoxes boxes;
    QString seenWidth;
    QTimer::singleShot(0, [&] {
        if (auto *box = QApplication::activeModalWidget())
            if (auto *label = box->findChild<QLabel *>(QStringLiteral("Message")))
                seenWidth = QString::number(label->width());
    });
    ShowMessage(String(400, 'w').append(" ").append(String(400, 'w')));
    const int half = QGuiApplication::primaryScreen()->geometry().width() / 2;
    QVERIFY2(!seenWidth.isEmpty() && seenWidth.toInt() <= half + 1, qPrintable(seenWidth));
}

// A Wayland compositor activates the window clicked while a box blocks it, and leaves the keys
// there; the box must take them back.
void PlatformTest::boxTakesTheActivationBackFromItsWindow()
{
    struct Activations : QObject {
        int count = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            count += event->type() == QEvent::WindowActivate;
            return false;
        }
    } formActivations;
    TForm form;
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.installEventFilter(&formActivations);
    QString activeAtLast;
    QTimer::singleShot(0, [&] {
        QWidget *box = QApplication::activeModalWidget();
        if (!box)
            return;
        form.activateWindow();
        QDeadlineTimer deadline(2000);
        while (!deadline.hasExpired()
               && !(formActivations.count > 0 && QApplication::activeWindow() == box))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        const QWidget *active = QApplication::activeWindow();
        activeAtLast = active == box     ? QStringLiteral("box")
                       : active == &form ? QStringLiteral("window")
                                         : QStringLiteral("none");
        box->close();
    });
    ShowMessage("x");
    QVERIFY2(formActivations.count > 0, "the window was never activated while the box was open");
    QCOMPARE(activeAtLast, QStringLiteral("box"));
}

void PlatformTest::escapingErrorShowsErrorBoxAndWorkStaysDone()
{
    ModalBoxes boxes;
    TForm form;
    int doneBefore = 0;
    bool after = false;
    Application->Dispatch(&form, [&] {
        ++doneBefore;
        StrToInt("abc");
        after = true;
    });
    QCOMPARE(doneBefore, 1);
    QVERIFY(!after);
    QCOMPARE(boxes.shown.size(), 1);
    QCOMPARE(boxes.shown.front().kind, QStringLiteral("ErrorBox"));
    QCOMPARE(boxes.shown.front().caption, QStringLiteral("platform_test"));
    QCOMPARE(boxes.shown.front().text, ToQString(NotAnIntegerMessage("abc") + "."));
    QVERIFY(boxes.shown.front().icon);

    Application->Dispatch(&form, [&] { ++doneBefore; });
    QCOMPARE(doneBefore, 2);
    QCOMPARE(boxes.shown.size(), 1);
}

// A quote of thousands of characters that draw nothing is shown as their stand-ins, elided in
// the middle between two of them, never through one.
void PlatformTest::boxElidesHiddenCharactersBetweenTheirStandIns()
{
    ModalBoxes boxes;
    TForm form;
    Application->Dispatch(&form, [] { StrToInt(String(3000, ' ').append("\xE2\x80\x8B")); });
    Application->Dispatch(&form, [] {
        String zeroWidth;
        for (int i = 0; i < 3000; ++i)
            zeroWidth += "\xE2\x80\x8B";
        StrToInt(zeroWidth);
    });
    QCOMPARE(boxes.shown.size(), 2);
    const QString end = QRegularExpression::escape(ToQString(NotAnIntegerEnd + String(".")));
    const QRegularExpression blanksAndOne(QStringLiteral("^' +\u2026 +<U\\+200B>") + end + '$');
    QVERIFY2(blanksAndOne.match(boxes.shown[0].text).hasMatch(), qPrintable(boxes.shown[0].text));
    const QRegularExpression standInsWhole(QStringLiteral("^'(<U\\+200B>)+\u2026(<U\\+200B>)+")
                                           + end + '$');
    QVERIFY2(standInsWhole.match(boxes.shown[1].text).hasMatch(), qPrintable(boxes.shown[1].text));
    for (const ShownBox &box : boxes.shown)
        QVERIFY(box.inReadingOrder);
}

void PlatformTest::buttonPressedByClickEnterAndSpace_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("mouse") << 0;
    QTest::newRow("enter") << int(Qt::Key_Return);
    QTest::newRow("keypad enter") << int(Qt::Key_Enter);
    QTest::newRow("space") << int(Qt::Key_Space);
}

void PlatformTest::buttonPressedByClickEnterAndSpace()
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

void PlatformTest::editSeesEachCharacterBeforeTheField()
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

void PlatformTest::editRefusesWholeATextLongerThanItHolds_data()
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
void PlatformTest::editRefusesWholeATextLongerThanItHolds()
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
void PlatformTest::editTakesThePastedTextsFirstLine_data()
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

void PlatformTest::editTakesThePastedTextsFirstLine()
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

// Undo takes back the paste alone, as the field's own paste does: not the characters typed before
// it, nor those typed after it.
void PlatformTest::pasteIsAnUndoStepOfItsOwn_data()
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

void PlatformTest::pasteIsAnUndoStepOfItsOwn()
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

void PlatformTest::radioGroupStartsEmptyAndReportsPicks()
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

void PlatformTest::formActivatesOnce()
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

void PlatformTest::preparedIconDrawsAsItsSvg_data()
{
    QTest::addColumn<int>("side");
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<QIcon::Mode>("mode");
    QTest::addColumn<bool>("prepared");
    // The sides Qt gives the window system as the window is shown come prepared by the build.
    for (int side : {16, 32, 64, 128})
        QTest::addRow("%d pixels, prepared", side) << side << 1.0 << QIcon::Normal << true;
    QTest::newRow("24 pixels") << 24 << 1.0 << QIcon::Normal << false;
    QTest::newRow("16 pixels disabled") << 16 << 1.0 << QIcon::Disabled << true;
    QTest::newRow("16 pixels at scale 1.5") << 16 << 1.5 << QIcon::Normal << true;
    QTest::newRow("64 pixels at scale 2") << 64 << 2.0 << QIcon::Normal << true;
}

void PlatformTest::preparedIconDrawsAsItsSvg()
{
    QFETCH(int, side);
    QFETCH(qreal, scale);
    QFETCH(QIcon::Mode, mode);
    QFETCH(bool, prepared);
    const QString svg = QStringLiteral(":/matrix-class.svg");
    QCOMPARE(QFile::exists(PreparedIconFile(svg, side)), prepared);
    const QIcon icon = PreparedIcon(svg);
    QVERIFY(!icon.isNull());
    QVERIFY(icon.availableSizes().isEmpty());
    const QPixmap drawn = icon.pixmap(QSize(side, side), scale, mode);
    const QPixmap own = QIcon(svg).pixmap(QSize(side, side), scale, mode);
    QCOMPARE(drawn.size(), own.size());
    QCOMPARE(drawn.devicePixelRatio(), own.devicePixelRatio());
    QCOMPARE(drawn.toImage(), own.toImage());
}

void PlatformTest::windowFontIsTheApplicationsOnlyWhileControlsAreMade_data()
{
    QTest::addColumn<QString>("end");
    QTest::newRow("controls made") << "made";
    QTest::newRow("window shown") << "shown";
    QTest::newRow("window closed unshown") << "closed";
}

void PlatformTest::windowFontIsTheApplicationsOnlyWhileControlsAreMade()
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
void PlatformTest::windowFontPassesOverFamiliesWithoutCyrillic()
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

QTEST_MAIN(PlatformTest)
#include "platform_test.moc"
