// What the window layer promises, tried at its edges: text composed in an input method, the
// window's states through a refit, the scroll bars' places and ranges, a label's and a group
// title's room to the pixel, the ink a caption is measured by and the style that draws it, the
// sides of the prepared icon, the group frame's style, and a box's text elided around an
// ellipsis of the user's own.
#include "platform/controls/Button.h"
#include "platform/controls/ControlScroller.h"
#include "platform/controls/Edit.h"
#include "platform/controls/Form.h"
#include "platform/controls/Grids.h"
#include "platform/controls/GroupBox.h"
#include "platform/controls/GroupFrameStyle.h"
#include "platform/controls/Icons.h"
#include "platform/controls/Label.h"
#include "platform/controls/RadioGroup.h"
#include "platform/kernel/Dialogs.h"
#include "platform/text/VisibleText.h"
#include "platform/typography/CaptionCover.h"
#include "platform/typography/Emboldening.h"
#include "tests/support/ModalBoxes.h"
#include "tests/support/Printers.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFrame>
#include <QInputMethodEvent>
#include <QPainter>
#include <QPointer>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <limits>
#include <memory>

namespace {

// An input method's event: the text committed, what it replaces relative to the cursor, and the
// text still being composed.
struct Composed {
    Composed() = default;
    Composed(const char *commit, int replaceFrom = 0, int replaceLength = 0,
             const char *preedit = "")
        : commit(QString::fromUtf8(commit)), replaceFrom(replaceFrom), replaceLength(replaceLength),
          preedit(QString::fromUtf8(preedit))
    {
    }

    QString commit;
    int replaceFrom = 0;
    int replaceLength = 0;
    QString preedit;
};

void sendComposed(QWidget *field, const Composed &composed)
{
    QInputMethodEvent event(composed.preedit, {});
    event.setCommitString(composed.commit, composed.replaceFrom, composed.replaceLength);
    QApplication::sendEvent(field, &event);
}

// The device pixels of the image that the text covers three quarters or more, drawn on an image
// with room to spare on every side.
int inkWithRoom(const QFont &font, const QString &text, qreal ratio)
{
    const QFontMetricsF metrics(font);
    const QSizeF size(metrics.horizontalAdvance(text) + 4 * metrics.height(), 4 * metrics.height());
    QImage image((size * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QPointF(metrics.height() / 2, metrics.height() * 1.5), text);
    }
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ink += qAlpha(image.pixel(x, y)) >= 192;
    return ink;
}

} // namespace

Q_DECLARE_METATYPE(Composed)

class EdgesTest : public QObject {
    Q_OBJECT

private slots:
    // First, before any group box has made the layer's frame style.
    void groupFrameStyleOnlyOverFusion();
    void groupFrameDrawnWithoutImagePlugins();

    void composedTextGoesInAsTyped_data();
    void composedTextGoesInAsTyped();
    void composedTextPastTheLimitRefused();
    void captionLabelTellsOnlyTheRelationAsked();
    void composedTextTypesNothingIntoAGrid_data();
    void composedTextTypesNothingIntoAGrid();
    void undoKeptUpToItsBudget_data();
    void undoKeptUpToItsBudget();
    void cellTextOnOneLine();
    void cellsAnywhereKeptApart();
    void windowTakesItsBoundsBeforeItIsShown_data();
    void windowTakesItsBoundsBeforeItIsShown();
    void windowKeepsItsStateThroughARefit_data();
    void windowKeepsItsStateThroughARefit();
    void scrollBarsOverEveryControl();
    void wheelScrollsThreeSteps();
    void cellReadAsTheCurrentCellMoves();
    void scrollBarsAlongTheEdges_data();
    void scrollBarsAlongTheEdges();
    void labelRoomToThePixel_data();
    void labelRoomToThePixel();
    void emptyCaptionLacksNothing();
    void longMessageElidedAsAWhole();
    void messageOfAThousandShownWhole();
    void labelShowsMarkupAsTyped();
    void applicationFontLeftAloneOnceControlsAreMade();
    void groupTitleRoomToThePixel_data();
    void groupTitleRoomToThePixel();
    void inkCountsTheWholeText_data();
    void inkCountsTheWholeText();
    void emboldeningStyleGoesWithItsControl();
    void enterPressesAButtonOnce();
    void otherKeysPressNoButton_data();
    void otherKeysPressNoButton();
    void radioItemsShareTheGroupEvenly_data();
    void radioItemsShareTheGroupEvenly();
    void preparedPixelsAtTheSidesLimits_data();
    void preparedPixelsAtTheSidesLimits();
    void hiddenCharactersAtTheirRangesEdges_data();
    void hiddenCharactersAtTheirRangesEdges();
    void elisionCutsAtItsOwnEllipsis_data();
    void elisionCutsAtItsOwnEllipsis();
    void wheelTakenOnlyWhereItScrolls_data();
    void wheelTakenOnlyWhereItScrolls();
    void inklessCaptionLooksBoldAsItIs_data();
    void inklessCaptionLooksBoldAsItIs();
    void longMessageKeptToEightLines();
    void quoteOrderedWherever_data();
    void quoteOrderedWherever();
    void radioGroupWithoutItems();
};

// Group boxes draw their frame through the layer's style only under Fusion, whose frame image it
// draws; under another style they keep the application's.
void EdgesTest::groupFrameStyleOnlyOverFusion()
{
    const QString own = QApplication::style()->name();
    const auto restore = qScopeGuard([&] { QApplication::setStyle(own); });
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
    QCOMPARE(groupBoxStyle(), nullptr);
    TGroupBox other(nullptr, "Group", {0, 0, 200, 100}, "Результат");
    QCOMPARE(other.style(), QApplication::style());
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    if (!QFile::exists(QStringLiteral(":/qt-project.org/styles/commonstyle/images/"))
        && !groupBoxStyle())
        QSKIP("Qt keeps no frame image here");
    TGroupBox fusion(nullptr, "Group", {0, 0, 200, 100}, "Результат");
    QVERIFY(groupBoxStyle() != nullptr);
    QCOMPARE(fusion.style(), groupBoxStyle());
}

// The layer's style draws a group's frame from Fusion's image read as the PNG it is, so that
// drawing the window's first group loads no image plugin (Fusion's own drawing asks each
// installed one, QtSvg's among them, what the image is).
void EdgesTest::groupFrameDrawnWithoutImagePlugins()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        QSKIP("the libraries loaded are read from /proc/self/maps");
    if (!groupBoxStyle())
        QSKIP("the layer draws its own group frames only under Fusion");
    const auto pluginsLoaded = [] {
        QFile loaded(QStringLiteral("/proc/self/maps"));
        return loaded.open(QIODevice::ReadOnly) && loaded.readAll().contains("/imageformats/");
    };
    if (pluginsLoaded())
        QSKIP("an image plugin was loaded before this test");
    TGroupBox group(nullptr, "Group", {0, 0, 200, 100}, "Результат");
    QVERIFY(!group.grab().isNull());
    QVERIFY(!pluginsLoaded());
}

// Text from an input method, an on-screen keyboard's among them, goes into a field as typing the
// same characters does: the field's key handler sees each character before the field takes it, a
// line break is Enter, which the handler sees with the text before it already in the field and
// which the field does not take, and the text shown while it is composed is no typing yet.
void EdgesTest::composedTextGoesInAsTyped_data()
{
    QTest::addColumn<QString>("before"); // the field's text, the cursor at its end
    QTest::addColumn<QList<Composed>>("events");
    QTest::addColumn<QString>("typed"); // the same as keys: '\r' is Enter, '\b' Backspace
    QTest::addColumn<QString>("after");
    QTest::addColumn<QStringList>("textAtEachKey");
    QTest::newRow("a commit") << "" << QList<Composed>{{"12"}} << "12"
                              << "12" << QStringList{"", "1"};
    QTest::newRow("composed, then committed")
        << "5" << QList<Composed>{{"", 0, 0, "ж"}, {"", 0, 0, "жи"}, {"жи"}} << "жи"
        << "5жи" << QStringList{"5", "5ж"};
    QTest::newRow("a commit in the place of the last character")
        << "123" << QList<Composed>{{"9", -1, 1}} << "\b9"
        << "129" << QStringList{"12"};
    QTest::newRow("a commit in the place of two, a line break after")
        << "123" << QList<Composed>{{"4\n", -2, 2}} << "\b\b4\r"
        << "14" << QStringList{"1", "14"};
    QTest::newRow("a line break between") << "" << QList<Composed>{{"12\n34"}} << "12\r34"
                                          << "1234" << QStringList{"", "1", "12", "12", "123"};
    QTest::newRow("CR LF, one Enter") << "7" << QList<Composed>{{"5\r\n"}} << "5\r"
                                      << "75" << QStringList{"7", "75"};
    QTest::newRow("a line break alone") << "7" << QList<Composed>{{"\n"}} << "\r"
                                        << "7" << QStringList{"7"};
    QTest::newRow("two line breaks, composing on")
        << "" << QList<Composed>{{"1\r\r2", 0, 0, "3"}, {"3"}} << "1\r\r23"
        << "123" << QStringList{"", "1", "1", "1", "12"};
}

void EdgesTest::composedTextGoesInAsTyped()
{
    QFETCH(QString, before);
    QFETCH(QList<Composed>, events);
    QFETCH(QString, typed);
    QFETCH(QString, after);
    QFETCH(QStringList, textAtEachKey);
    TForm form("Form");
    auto *composedField = new TEdit(&form, "Composed", {10, 10, 80, 21});
    auto *typedField = new TEdit(&form, "Typed", {10, 40, 80, 21});
    struct Seen {
        QString keys;
        QStringList texts;
    } composedSeen, typedSeen;
    const std::pair<TEdit *, Seen *> fields[] = {{composedField, &composedSeen},
                                                 {typedField, &typedSeen}};
    for (const auto &[edit, record] : fields) {
        TEdit *field = edit;
        Seen *seen = record;
        field->OnKeyPress = [field, seen](TObject *sender, TChar &key) {
            QCOMPARE(sender, field);
            seen->keys.append(QChar(key));
            seen->texts.append(ToQString(field->Text()));
        };
    }
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    composedField->setFocus();
    composedField->SetText(FromQString(before));
    for (const Composed &composed : events)
        sendComposed(composedField, composed);
    QCOMPARE(ToQString(composedField->Text()), after);
    // Enter's key is 13.
    QString keys = typed;
    keys.remove(u'\b');
    QCOMPARE(composedSeen.keys, keys);
    QCOMPARE(composedSeen.texts, textAtEachKey);

    typedField->setFocus();
    typedField->SetText(FromQString(before));
    for (const QChar ch : typed) {
        if (ch == u'\r')
            QTest::keyClick(typedField, Qt::Key_Return);
        else if (ch == u'\b')
            QTest::keyClick(typedField, Qt::Key_Backspace);
        else
            QTest::sendKeyEvent(QTest::Click, typedField, Qt::Key_unknown, QString(ch),
                                Qt::NoModifier);
    }
    QCOMPARE(ToQString(typedField->Text()), after);
    // What a composed text replaces goes as an edit of the field's own, not as Backspace keys.
    QStringList typedTexts;
    for (qsizetype i = 0; i < typedSeen.keys.size(); ++i)
        if (typedSeen.keys[i] != u'\b')
            typedTexts.append(typedSeen.texts[i]);
    QCOMPARE(typedSeen.keys.remove(u'\b'), composedSeen.keys);
    QCOMPARE(typedTexts, composedSeen.texts);
}

// A composed text that would make the field longer than it holds is refused whole, as a typed
// one is, and the field says so once.
void EdgesTest::composedTextPastTheLimitRefused()
{
    TForm form("Form");
    auto *field = new TEdit(&form, "Field", {10, 10, 80, 21});
    int refusals = 0;
    field->OnTextTooLong = [&](TObject *) { ++refusals; };
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    field->setFocus();
    const QString full(TEdit::MaxTextLength - 1, u'1');
    field->SetText(FromQString(full));
    sendComposed(field, {"2"});
    QCOMPARE(refusals, 0);
    sendComposed(field, {"3"});
    QCOMPARE(ToQString(field->Text()), full + "2");
    QCOMPARE(refusals, 1);
    sendComposed(field, {"4", -1, 1});
    QCOMPARE(ToQString(field->Text()), full + "4");
    QCOMPARE(refusals, 1);
}

// A caption label tells a screen reader the control it labels when asked for what it labels,
// and only then.
void EdgesTest::captionLabelTellsOnlyTheRelationAsked()
{
    TForm form("Form");
    auto *caption = new TLabel(&form, "Caption", {10, 10, 100, 13}, "Размерность 1 матр.");
    auto *value = new TLabel(&form, "Value", {120, 10, 30, 13}, "2 x 3");
    caption->SetCaptionOf(value);
    QAccessibleInterface *read = QAccessible::queryAccessibleInterface(caption);
    QVERIFY(read);
    const auto labelled = read->relations(QAccessible::Labelled);
    QCOMPARE(labelled.size(), 1);
    QCOMPARE(labelled.front().first->object(), value);
    for (const auto &relation : read->relations(QAccessible::Controller))
        QVERIFY(relation.second != QAccessible::Labelled);
}

// Nothing can be typed into a grid's cell, composed or not: a text composed in an input method
// leaves every cell as it was and moves the current cell as typing the same characters does.
void EdgesTest::composedTextTypesNothingIntoAGrid_data()
{
    QTest::addColumn<QList<Composed>>("events");
    QTest::addColumn<QString>("typed"); // "" where the text has a line break, which moves nothing
    QTest::newRow("a commit") << QList<Composed>{{"2"}} << "2";
    QTest::newRow("composed, then committed") << QList<Composed>{{"", 0, 0, "1"}, {"12"}} << "12";
    QTest::newRow("a commit in the place of a character") << QList<Composed>{{"3", -1, 1}} << "3";
    QTest::newRow("a line break") << QList<Composed>{{"1\n2"}} << "";
}

void EdgesTest::composedTextTypesNothingIntoAGrid()
{
    QFETCH(QList<Composed>, events);
    QFETCH(QString, typed);
    TForm form("Form");
    auto *composed = new TStringGrid(&form, "Composed", {10, 10, 200, 100});
    auto *keyed = new TStringGrid(&form, "Keyed", {10, 120, 200, 100});
    for (TStringGrid *grid : {composed, keyed})
        for (int col = 0; col < 3; ++col)
            for (int row = 0; row < 3; ++row)
                grid->SetCells(col, row, IntToStr(10 * (row + 1) + col + 1));
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    composed->setFocus();
    composed->setCurrentIndex(composed->model()->index(0, 0));
    for (const Composed &event : events)
        sendComposed(composed, event);
    for (int col = 0; col < 3; ++col)
        for (int row = 0; row < 3; ++row)
            QCOMPARE(composed->Cells(col, row), IntToStr(10 * (row + 1) + col + 1));
    if (typed.isEmpty())
        return;
    keyed->setFocus();
    keyed->setCurrentIndex(keyed->model()->index(0, 0));
    QTest::keyClicks(keyed, typed);
    QCOMPARE(composed->currentIndex().row(), keyed->currentIndex().row());
    QCOMPARE(composed->currentIndex().column(), keyed->currentIndex().column());
}

// Qt keeps every edit of a field to undo. Once the edits since the text was last set cover more
// than 16 × MaxTextLength characters gone out or come in, the older ones are forgotten before the
// next edit; up to that, every one can be undone. An edit counts the characters it takes away
// and puts in, wherever they are in the text. Ctrl, pressed before Z, is no edit: the edit
// after the budget can be undone.
void EdgesTest::undoKeptUpToItsBudget_data()
{
    QTest::addColumn<int>("at");   // where the edits go in a text of 1,024
    QTest::addColumn<int>("over"); // characters past the budget before the last edit
    QTest::addColumn<int>("last"); // the key of the last edit
    QTest::newRow("in the middle, at the budget") << 512 << 0 << int(Qt::Key_Q);
    QTest::newRow("in the middle, a character past it") << 512 << 1 << int(Qt::Key_Q);
    QTest::newRow("at the end, at the budget") << 1024 << 0 << int(Qt::Key_Q);
    QTest::newRow("at the end, a character past it") << 1024 << 1 << int(Qt::Key_Q);
    // Keys that only take text away edit it too.
    QTest::newRow("Backspace, a character past it") << 512 << 1 << int(Qt::Key_Backspace);
    QTest::newRow("Delete, a character past it") << 512 << 1 << int(Qt::Key_Delete);
    QTest::newRow("Backspace at the budget") << 512 << 0 << int(Qt::Key_Backspace);
}

void EdgesTest::undoKeptUpToItsBudget()
{
    QFETCH(int, at);
    QFETCH(int, over);
    QFETCH(int, last);
    TForm form("Form");
    auto *field = new TEdit(&form, "Field", {10, 10, 80, 21});
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    field->setFocus();
    // No character is the one beside it, so that a count off by one sees a change everywhere.
    QString start;
    for (int i = 0; i < 1024; ++i)
        start.append(QChar(u'0' + i % 10));
    field->SetText(FromQString(start));
    const auto paste = [&](qsizetype from, qsizetype length, const QString &text) {
        field->setSelection(int(from), int(length));
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    };
    // 1,024 in, then 31 times 1,024 out and 1,024 in: 64,512; then 512 + over out and 512 in.
    paste(at, 0, QString(1024, u'x'));
    for (int i = 0; i < 31; ++i)
        paste(at, 1024, QString(1024, i % 2 ? u'x' : u'y'));
    paste(at, 512 + over, QString(512, u'z'));
    const QString beforeLast = ToQString(field->Text());
    QCOMPARE(beforeLast.size(), 2048 - over);
    QTest::keyClick(field, Qt::Key(last));
    QVERIFY(ToQString(field->Text()) != beforeLast);
    QString undone = ToQString(field->Text());
    for (int i = 0; i < 200 && field->isUndoAvailable(); ++i) {
        QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
        undone = ToQString(field->Text());
    }
    QCOMPARE(undone, over ? beforeLast : start);
}

// A cell may be written anywhere, at negative places and the largest ones too, and each keeps
// its own text.
void EdgesTest::cellsAnywhereKeptApart()
{
    TStringGridCells cells;
    constexpr int most = std::numeric_limits<int>::max(), least = std::numeric_limits<int>::min();
    const QList<QPoint> places{{0, -1}, {1, most},  {1, 0},         {0, least},
                               {-1, 0}, {most, -1}, {least, least}, {most, most}};
    for (qsizetype i = 0; i < places.size(); ++i)
        cells.SetCell(places[i].x(), places[i].y(), IntToStr(int(i)));
    for (qsizetype i = 0; i < places.size(); ++i)
        QCOMPARE(cells.Cell(places[i].x(), places[i].y()), IntToStr(int(i)));
}

// A cell shows its text on one line, elided where it is too long, and never wrapped at its
// blanks, even where the row has room for more lines.
void EdgesTest::cellTextOnOneLine()
{
    TForm form("Form");
    auto *grid = new TStringGrid(&form, "Grid", {0, 0, 300, 150});
    // A font small enough for two lines to fit the row, were the text wrapped.
    QFont font = grid->font();
    font.setPixelSize(8);
    grid->setFont(font);
    grid->SetCells(0, 0, "11 22 33 44 55 66 77 88");
    form.resize(320, 170);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QRect cell = grid->visualRect(grid->model()->index(0, 0));
    const QImage image = grid->viewport()->grab(cell).toImage();
    int top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    QVERIFY(bottom >= top);
    const qreal ratio = image.devicePixelRatio();
    QVERIFY2(
        (bottom - top + 1) / ratio <= grid->fontMetrics().height(),
        qPrintable(
            QStringLiteral("ink over %1 of %2 rows").arg(bottom - top + 1).arg(image.height())));
}

// Before it is shown, a window takes the designed size, no larger than the screen's available
// area, so that it comes on the screen at that size.
void EdgesTest::windowTakesItsBoundsBeforeItIsShown_data()
{
    QTest::addColumn<QSize>("designed");
    const QSize area = QGuiApplication::primaryScreen()->availableGeometry().size();
    QTest::newRow("smaller than the screen") << QSize(300, 200);
    QTest::newRow("wider than the screen") << QSize(area.width() + 100, 200);
    QTest::newRow("larger than the screen") << area + QSize(1, 1);
}

void EdgesTest::windowTakesItsBoundsBeforeItIsShown()
{
    QFETCH(QSize, designed);
    TForm form("Form");
    form.SetBounds({0, 0, designed.width(), designed.height()});
    QCOMPARE(form.size(),
             designed.boundedTo(QGuiApplication::primaryScreen()->availableGeometry().size()));
}

// A window the user maximised, minimised or made full-screen stays so, at the size it has, when
// the program sets its bounds again or the window is activated; one in its normal state takes
// the bounds.
void EdgesTest::windowKeepsItsStateThroughARefit_data()
{
    QTest::addColumn<Qt::WindowState>("state");
    QTest::newRow("maximised") << Qt::WindowMaximized;
    QTest::newRow("full screen") << Qt::WindowFullScreen;
    QTest::newRow("minimised") << Qt::WindowMinimized;
    QTest::newRow("normal") << Qt::WindowNoState;
}

void EdgesTest::windowKeepsItsStateThroughARefit()
{
    QFETCH(Qt::WindowState, state);
    TForm form("Form");
    new TEdit(&form, "Field", {10, 10, 80, 21});
    form.SetBounds({40, 30, 300, 200});
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTRY_COMPARE(form.frameGeometry().size(), QSize(300, 200));
    form.setWindowState(state);
    QTRY_COMPARE(form.windowState(), Qt::WindowStates(state));
    QTest::qWait(50);
    const QRect held = form.geometry();
    if (state == Qt::WindowMaximized || state == Qt::WindowFullScreen)
        QVERIFY2(held.width() > 300, qPrintable(QString::number(held.width())));

    form.SetBounds({60, 50, 320, 220});
    QCoreApplication::processEvents();
    form.activateWindow();
    QTest::qWait(50);
    QCOMPARE(form.windowState(), Qt::WindowStates(state));
    if (state == Qt::WindowNoState)
        QTRY_COMPARE(form.frameGeometry(), QRect(60, 50, 320, 220));
    else
        QCOMPARE(form.geometry(), held);
}

// The scroll bars lie over every control, one made after them too, once the form is laid out
// again.
void EdgesTest::scrollBarsOverEveryControl()
{
    QWidget form;
    (new QWidget(&form))->setGeometry(0, 0, 300, 350);
    form.resize(200, 200);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    new ControlScroller(form, QSize(300, 350));
    auto *later = new QWidget(&form);
    later->setGeometry(0, 0, 300, 350);
    later->show();
    form.resize(190, 190);
    QCoreApplication::processEvents();
    auto *horizontal = form.findChild<QScrollBar *>(QStringLiteral("HorizontalScrollBar"));
    auto *vertical = form.findChild<QScrollBar *>(QStringLiteral("VerticalScrollBar"));
    QVERIFY(horizontal->isVisible() && vertical->isVisible());
    QCOMPARE(form.childAt(horizontal->geometry().center()), horizontal);
    QCOMPARE(form.childAt(vertical->geometry().center()), vertical);
}

// A notch of the mouse wheel over the form scrolls its controls by three steps of 20 pixels, as
// far as the bar goes.
void EdgesTest::wheelScrollsThreeSteps()
{
    QWidget form;
    auto *control = new QWidget(&form);
    control->setGeometry(0, 0, 300, 350);
    form.resize(200, 200);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    new ControlScroller(form, QSize(300, 350));
    const auto notch = [&] {
        QWheelEvent wheel(QPointF(50, 50), form.mapToGlobal(QPointF(50, 50)), QPoint(),
                          QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&form, &wheel);
    };
    QApplication::setWheelScrollLines(3);
    notch();
    QCOMPARE(control->pos(), QPoint(0, -60));
    for (int i = 0; i < 10; ++i)
        notch();
    auto *vertical = form.findChild<QScrollBar *>(QStringLiteral("VerticalScrollBar"));
    QCOMPARE(control->pos(), QPoint(0, -vertical->maximum()));
}

// A screen reader is told the grid's current cell as the focus arrives and as the cell moves.
void EdgesTest::cellReadAsTheCurrentCellMoves()
{
    TForm form("Form");
    auto *grid = new TStringGrid(&form, "Grid", {10, 10, 300, 150});
    grid->SetCells(1, 0, "7");
    grid->CellDescription = [](int col, int row, const String &text) {
        return IntToStr(col) + "," + IntToStr(row) + ":" + text;
    };
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    grid->setFocus();
    QTRY_COMPARE(grid->accessibleDescription(), QStringLiteral("0,0:"));
    QTest::keyClick(grid, Qt::Key_Right);
    QCOMPARE(grid->accessibleDescription(), QStringLiteral("1,0:7"));
    QTest::keyClick(grid, Qt::Key_Down);
    QCOMPARE(grid->accessibleDescription(), QStringLiteral("1,1:"));
    // A cell written while the focus is elsewhere is read anew as the focus comes back.
    auto *other = new TEdit(&form, "Other", {10, 170, 80, 21});
    other->show();
    other->setFocus();
    QTRY_VERIFY(other->hasFocus());
    grid->SetCells(1, 1, "9");
    grid->setFocus();
    QTRY_VERIFY(grid->hasFocus());
    QCOMPARE(grid->accessibleDescription(), QStringLiteral("1,1:9"));
}

// The scroll bars of a form smaller than its controls: each along the side that is shorter than
// the controls, from the corner to the other bar or the edge, its range what the controls take
// past the view, none where they fit; at the start the controls stand where they were made, and
// scrolled to the end the last of them ends at the view's edge.
void EdgesTest::scrollBarsAlongTheEdges_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("across");
    QTest::addColumn<bool>("down");
    const int bar = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // The controls take 300 × 350.
    QTest::newRow("room for all") << QSize(300, 350) << false << false;
    QTest::newRow("a pixel narrow") << QSize(299, 350 + bar) << true << false;
    QTest::newRow("a pixel low") << QSize(300 + bar, 349) << false << true;
    QTest::newRow("narrow, the bar taking the room below")
        << QSize(299, 350 + bar - 1) << true << true;
    QTest::newRow("small") << QSize(120, 100) << true << true;
}

void EdgesTest::scrollBarsAlongTheEdges()
{
    QFETCH(QSize, size);
    QFETCH(bool, across);
    QFETCH(bool, down);
    QWidget form;
    auto *first = new QWidget(&form);
    first->setGeometry(0, 0, 100, 50);
    auto *last = new QWidget(&form);
    last->setGeometry(200, 300, 100, 50);
    form.resize(size);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    new ControlScroller(form, QSize(300, 350));
    auto *horizontal = form.findChild<QScrollBar *>(QStringLiteral("HorizontalScrollBar"));
    auto *vertical = form.findChild<QScrollBar *>(QStringLiteral("VerticalScrollBar"));
    QVERIFY(horizontal && vertical);
    QCOMPARE(horizontal->isVisible(), across);
    QCOMPARE(vertical->isVisible(), down);
    const int bar = ControlScroller::BarExtent(form);
    const QSize view(size.width() - (down ? bar : 0), size.height() - (across ? bar : 0));
    if (across)
        QCOMPARE(horizontal->geometry(), QRect(0, view.height(), view.width(), bar));
    if (down)
        QCOMPARE(vertical->geometry(), QRect(view.width(), 0, bar, view.height()));
    QCOMPARE(horizontal->minimum(), 0);
    QCOMPARE(vertical->minimum(), 0);
    QCOMPARE(horizontal->maximum(), across ? 300 - view.width() : 0);
    QCOMPARE(vertical->maximum(), down ? 350 - view.height() : 0);
    QCOMPARE(first->pos(), QPoint(0, 0));
    QCOMPARE(last->pos(), QPoint(200, 300));

    horizontal->setValue(horizontal->maximum());
    vertical->setValue(vertical->maximum());
    QCOMPARE(last->geometry().right() + 1, across ? view.width() : 300);
    QCOMPARE(last->geometry().bottom() + 1, down ? view.height() : 350);
}

// A label's caption has room from the label's left to the inside of its parent's frame, or to
// the clearance before a control that shares any of its rows, to the pixel.
void EdgesTest::labelRoomToThePixel_data()
{
    QTest::addColumn<int>("frame");    // the parent's frame width
    QTest::addColumn<int>("spare");    // pixels of room past the caption's width
    QTest::addColumn<bool>("control"); // a field stands on the right, clear by the spare
    QTest::addColumn<int>("controlY"); // its top, the label's being 20, its height 21
    QTest::addColumn<int>("lacking");  // -1: the whole caption and its clearance
    QTest::newRow("room to the parent's edge") << 0 << 0 << false << 0 << 0;
    QTest::newRow("a pixel short of the parent's edge") << 0 << -1 << false << 0 << 1;
    QTest::newRow("room to the inside of the frame") << 2 << 0 << false << 0 << 0;
    QTest::newRow("a pixel short of the inside of the frame") << 2 << -1 << false << 0 << 1;
    QTest::newRow("a field on the row, clear") << 0 << 0 << true << 16 << 0;
    QTest::newRow("a field on the row, a pixel near") << 0 << -1 << true << 16 << 1;
    QTest::newRow("a field whose last row is the label's first") << 0 << -1 << true << 0 << 1;
    QTest::newRow("a field just above") << 0 << -1 << true << -1 << 0;
    // The caption has no room at all beside a field standing at its own left edge.
    QTest::newRow("a field at the label's left edge") << 0 << 0 << true << 16 << -1;
}

void EdgesTest::labelRoomToThePixel()
{
    QFETCH(int, frame);
    QFETCH(int, spare);
    QFETCH(bool, control);
    QFETCH(int, controlY);
    QFETCH(int, lacking);
    QFont font = QApplication::font();
    font.setPixelSize(11);
    const QString caption = QStringLiteral("Размерность 1 матр.");
    const QFontMetrics metrics(font);
    const int width =
        std::max(metrics.horizontalAdvance(caption),
                 metrics.boundingRect(QRect(0, 0, 2000, 2000), Qt::AlignLeft, caption).width());
    QFrame parent;
    parent.setFont(font);
    parent.setFrameStyle(frame ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
    parent.setLineWidth(frame);
    constexpr int left = 16;
    auto *label = new TLabel(&parent, "Label", {left, 20, 10, 13}, FromQString(caption));
    if (lacking < 0) {
        parent.resize(1000, 100);
        new TEdit(&parent, "Field", {left, controlY, 49, 21});
        lacking = width + CaptionClearance;
    } else if (control) {
        parent.resize(1000, 100);
        new TEdit(&parent, "Field", {left + width + spare + CaptionClearance, controlY, 49, 21});
    } else {
        // The room ends at the inside of the frame.
        parent.resize(left + width + spare + frame, 100);
    }
    QCOMPARE(label->CaptionShortfall(font), lacking);
}

// A control without a caption lacks nothing, however little room it has.
void EdgesTest::emptyCaptionLacksNothing()
{
    QWidget parent;
    parent.resize(1, 1);
    const auto *label = new TLabel(&parent, "Label", {0, 0, 0, 0}, "");
    const auto *group = new TGroupBox(&parent, "Group", {0, 0, 0, 0}, "");
    QCOMPARE(label->CaptionShortfall(parent.font()), 0);
    QCOMPARE(group->CaptionShortfall(parent.font()), 0);
}

// A message of short words longer than eight of the box's lines is elided in its middle as a
// whole: its beginning and its end show, with an ellipsis between them.
void EdgesTest::longMessageElidedAsAWhole()
{
    const QFont own = QApplication::font();
    const auto restore = qScopeGuard([&] { QApplication::setFont(own); });
    QFont large = own;
    large.setPixelSize(30);
    QApplication::setFont(large);
    QString message = QStringLiteral("start");
    while (message.size() < 980)
        message += QStringLiteral(" ab");
    message += QStringLiteral(" end");
    ModalBoxes boxes;
    ShowMessage(FromQString(message));
    QCOMPARE(boxes.shown.size(), 1);
    const QString shown = boxes.shown.front().text;
    const qsizetype cut = shown.indexOf(QChar(0x2026));
    QVERIFY2(cut > 5, qPrintable(shown));
    QVERIFY(message.startsWith(shown.left(cut)));
    QVERIFY(shown.endsWith(QStringLiteral(" end")) && message.endsWith(shown.mid(cut + 1)));
    QVERIFY(shown.size() < message.size());
}

// A message is cut to its first and last 500 characters only where it is longer than 1,000: one
// of 1,000 shows whole, with no ellipsis where nothing is left out.
void EdgesTest::messageOfAThousandShownWhole()
{
    for (const int length : {1000, 1001}) {
        QString message;
        for (int i = 0; message.size() < length; ++i)
            message += QString::number(i % 10) + (i % 10 == 9 ? u' ' : u'x');
        message.truncate(length);
        ModalBoxes boxes;
        ShowMessage(FromQString(message));
        QCOMPARE(boxes.shown.size(), 1);
        const QString shown = boxes.shown.front().text;
        QCOMPARE(shown.contains(QChar(0x2026)), length > 1000);
        if (length == 1000)
            QCOMPARE(shown, message);
    }
}

// A label shows its caption as typed, markup and all.
void EdgesTest::labelShowsMarkupAsTyped()
{
    const QString caption = QStringLiteral("<b>1</b> &amp;");
    TLabel label(nullptr, "Label", {0, 0, 10, 13}, FromQString(caption));
    QVERIFY2(label.width() >= label.fontMetrics().horizontalAdvance(caption),
             qPrintable(QString::number(label.width())));
}

// Once its controls are made, a window leaves the application's font alone: a font the
// application is given later stays through the window shown again.
void EdgesTest::applicationFontLeftAloneOnceControlsAreMade()
{
    const QFont own = QApplication::font();
    const auto restore = qScopeGuard([&] { QApplication::setFont(own); });
    TForm form("Form");
    form.SetFont({"DejaVu Sans"}, 13);
    form.ControlsMade();
    QFont later = own;
    later.setPixelSize(17);
    QApplication::setFont(later);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.hide();
    form.show();
    QCOMPARE(QApplication::font().pixelSize(), 17);
}

// A group's title has room between the indents the style keeps each side of it.
void EdgesTest::groupTitleRoomToThePixel_data()
{
    QTest::addColumn<int>("spare");
    QTest::addColumn<int>("lacking");
    QTest::newRow("just enough") << 0 << 0;
    QTest::newRow("a pixel short") << -1 << 1;
    QTest::newRow("six short") << -6 << 6;
}

void EdgesTest::groupTitleRoomToThePixel()
{
    QFETCH(int, spare);
    QFETCH(int, lacking);
    QFont font = QApplication::font();
    font.setPixelSize(11);
    const QString title = QStringLiteral("Выберите действие:");
    // Qt's styles indent the title 8 pixels from each side of the frame.
    const int needed = QFontMetrics(font).size(Qt::TextShowMnemonic, title).width() + 16;
    TGroupBox group(nullptr, "Group", {0, 0, needed + spare, 60}, FromQString(title));
    QCOMPARE(group.CaptionShortfall(font), lacking);
}

// The ink a caption is measured by is the whole text's: its ascenders, descenders and its last
// letter, at each pixel ratio.
void EdgesTest::inkCountsTheWholeText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<qreal>("ratio");
    for (const qreal ratio : {1.0, 1.5, 2.0}) {
        QTest::addRow("descenders at %g", ratio) << "Ууфрдц ygjpq" << 11 << false << ratio;
        QTest::addRow("bold, accents at %g", ratio) << "Ёй ÅÉ Ok!" << 16 << true << ratio;
        QTest::addRow("wide last letter at %g", ratio) << "Очистить ЖШЩ" << 11 << true << ratio;
        QTest::addRow("one letter at %g", ratio) << "W" << 22 << false << ratio;
    }
}

void EdgesTest::inkCountsTheWholeText()
{
    QFETCH(QString, text);
    QFETCH(int, pixels);
    QFETCH(bool, bold);
    QFETCH(qreal, ratio);
    QFont font = QApplication::font();
    font.setPixelSize(pixels);
    font.setBold(bold);
    const int ink = inkWithRoom(font, text, ratio);
    QVERIFY(ink > 0);
    QCOMPARE(TextInk(font, text, ratio), double(ink));
}

// The style a control draws its bold captions through is the control's own and goes with it.
void EdgesTest::emboldeningStyleGoesWithItsControl()
{
    QPointer<QStyle> style;
    {
        TLabel label(nullptr, "Label", {0, 0, 50, 13}, "Ok!");
        label.SetBold(true);
        style = label.style();
        QVERIFY(style && style != QApplication::style());
        QCOMPARE(style->parent(), &label);
    }
    QVERIFY(style.isNull());
}

// Enter on a focused button presses it once, and goes no further: the window it is in does not
// see it.
void EdgesTest::enterPressesAButtonOnce()
{
    TForm form("Form");
    auto *button = new TButton(&form, "Button", {10, 10, 75, 25}, "Ok!");
    int clicks = 0;
    button->OnClick = [&](TObject *) { ++clicks; };
    struct KeysSeen : QObject {
        int count = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            count += event->type() == QEvent::KeyPress;
            return false;
        }
    } formKeys;
    form.installEventFilter(&formKeys);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Return);
    QCOMPARE(clicks, 1);
    QCOMPARE(formKeys.count, 0);
}

// Of the keys without a modifier, the space bar presses a focused button, once, as Enter does;
// any other key does not.
void EdgesTest::otherKeysPressNoButton_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("clicks");
    QTest::newRow("space") << int(Qt::Key_Space) << 1;
    QTest::newRow("a letter") << int(Qt::Key_A) << 0;
    QTest::newRow("a digit") << int(Qt::Key_5) << 0;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << 0;
    QTest::newRow("an arrow") << int(Qt::Key_Down) << 0;
}

void EdgesTest::otherKeysPressNoButton()
{
    QFETCH(int, key);
    QFETCH(int, clicks);
    TForm form("Form");
    auto *button = new TButton(&form, "Button", {10, 10, 75, 25}, "Ok!");
    int clicked = 0;
    button->OnClick = [&](TObject *) { ++clicked; };
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    button->setFocus();
    QTest::keyClick(button, Qt::Key(key));
    QCOMPARE(clicked, clicks);
}

// A radio group's items share the room below its caption evenly: columns of equal width from 8
// pixels inside the frame, each filled top to bottom, every item as high as its share.
void EdgesTest::radioItemsShareTheGroupEvenly_data()
{
    QTest::addColumn<int>("items");
    QTest::addColumn<int>("columns");
    QTest::newRow("one column of two") << 2 << 1;
    QTest::newRow("two columns of three") << 3 << 2;
    QTest::newRow("one item") << 1 << 1;
}

void EdgesTest::radioItemsShareTheGroupEvenly()
{
    QFETCH(int, items);
    QFETCH(int, columns);
    std::vector<String> texts;
    for (int i = 0; i < items; ++i)
        texts.push_back(IntToStr(i));
    TRadioGroup group(nullptr, "Group", {0, 0, 210, 100}, "Выберите:", texts, columns);
    const int top = group.fontMetrics().height() + 1;
    const int perColumn = (items + columns - 1) / columns;
    const int width = 200 / columns;
    const int height = (100 - top - 4) / perColumn;
    for (int i = 0; i < items; ++i) {
        const QWidget *item = group.Item(TItemIndex(i));
        QCOMPARE(item->geometry(),
                 QRect(8 + i / perColumn * width, top + i % perColumn * height, width - 2, height));
    }
}

// Prepared pixels are taken for every side from 1 to 1024; a side outside these, as a file that
// holds its pixels, is drawn from the SVG (here there is none).
void EdgesTest::preparedPixelsAtTheSidesLimits_data()
{
    QTest::addColumn<int>("side");
    QTest::addColumn<bool>("taken");
    QTest::newRow("1") << 1 << true;
    QTest::newRow("2") << 2 << true;
    QTest::newRow("1024") << 1024 << true;
    QTest::newRow("1025") << 1025 << false;
}

void EdgesTest::preparedPixelsAtTheSidesLimits()
{
    QFETCH(int, side);
    QFETCH(bool, taken);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString svg = folder.filePath(QStringLiteral("icon.svg"));
    QFile file(PreparedIconFile(svg, side));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Opaque green, premultiplied, as the build writes a pixel: blue, green, red, alpha.
    const char pixel[4] = {0, char(0xFF), 0, char(0xFF)};
    QByteArray pixels;
    pixels.reserve(qsizetype(side) * side * 4);
    for (qsizetype i = 0; i < qsizetype(side) * side; ++i)
        pixels.append(pixel, 4);
    file.write(pixels);
    file.close();
    const QPixmap drawn = PreparedIcon(svg).pixmap(QSize(side, side), 1.0);
    QCOMPARE(!drawn.isNull(), taken);
    if (taken) {
        QImage green(side, side, PreparedIconFormat);
        green.fill(QColor(0, 255, 0));
        QCOMPARE(drawn.toImage().convertToFormat(PreparedIconFormat), green);
    }
}

// The characters drawn as nothing that are no format characters are hidden to their ranges'
// ends, and the characters beside them are not.
void EdgesTest::hiddenCharactersAtTheirRangesEdges_data()
{
    QTest::addColumn<uint>("character");
    QTest::addColumn<bool>("hidden");
    // Each range with the characters just outside it, which are not hidden.
    const struct {
        uint before, first, last, after;
    } ranges[] = {{0x034E, 0x034F, 0x034F, 0x0350},    {0x115E, 0x115F, 0x1160, 0x1161},
                  {0x17B3, 0x17B4, 0x17B5, 0x17B6},    {0x180A, 0x180B, 0x180F, 0x1810},
                  {0x3163, 0x3164, 0x3164, 0x3165},    {0xFDFF, 0xFE00, 0xFE0F, 0xFE10},
                  {0xFF9F, 0xFFA0, 0xFFA0, 0xFFA1},    {0xFFEF, 0xFFF0, 0xFFF8, 0xFFFC},
                  {0xDFFFF, 0xE0000, 0xE0FFF, 0xE1000}};
    for (const auto &range : ranges) {
        QTest::addRow("U+%04X before", range.before) << range.before << false;
        QTest::addRow("U+%04X first", range.first) << range.first << true;
        QTest::addRow("U+%04X last", range.last) << range.last << true;
        QTest::addRow("U+%04X after", range.after) << range.after << false;
    }
}

void EdgesTest::hiddenCharactersAtTheirRangesEdges()
{
    QFETCH(uint, character);
    QFETCH(bool, hidden);
    QCOMPARE(IsHiddenCharacter(char32_t(character)), hidden);
}

// Qt cuts a text elided in its middle after as many characters at its head as it keeps at its
// tail. An ellipsis of the user's own, at the text's start or elsewhere, is no cut: where Qt's
// cut falls through no stand-in, the box shows Qt's text as it is.
void EdgesTest::elisionCutsAtItsOwnEllipsis_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("an ellipsis first") << QStringLiteral("…U+200F>\u200F…\u200F");
    QTest::newRow("ellipses between stand-ins") << QStringLiteral("…abc…\u200F…def…");
    QTest::newRow("ellipses all through") << QStringLiteral("…a…b\u200E…c…").repeated(4);
    QTest::newRow("an ellipsis last") << QStringLiteral("\u200Fabcdefgh…");
}

void EdgesTest::elisionCutsAtItsOwnEllipsis()
{
    QFETCH(QString, text);
    static const QRegularExpression standIn(QStringLiteral("<U\\+[0-9A-F]{4,6}>"));
    const QString visible = WithVisibleCharacters(text);
    const auto inside = [&](qsizetype at) {
        for (auto match = standIn.globalMatch(visible); match.hasNext();) {
            const auto found = match.next();
            if (found.capturedStart() < at && at < found.capturedEnd())
                return true;
        }
        return false;
    };
    int tried = 0;
    for (const int pixels : {11, 16}) {
        QFont font = QApplication::font();
        font.setPixelSize(pixels);
        const QFontMetrics metrics(font);
        for (int width = 1; width < metrics.horizontalAdvance(visible); ++width) {
            const QString plain = metrics.elidedText(visible, Qt::ElideMiddle, width);
            // Every character here is one UTF-16 unit: Qt's head is as long as its tail.
            if (plain.size() % 2 == 0)
                continue;
            const qsizetype kept = plain.size() / 2;
            if (inside(kept) || inside(visible.size() - kept))
                continue;
            ++tried;
            QCOMPARE(ElidedInMiddle(visible, metrics, width), plain);
        }
    }
    QVERIFY(tried > 0);
}

void EdgesTest::wheelTakenOnlyWhereItScrolls_data()
{
    QTest::addColumn<QSize>("extent");
    QTest::addColumn<bool>("taken");
    QTest::newRow("controls larger than the window") << QSize(300, 350) << true;
    QTest::newRow("controls wider only") << QSize(350, 100) << true;
    QTest::newRow("controls that fit") << QSize(200, 200) << false;
}

// A wheel turned over the window: where the window scrolls with it, it takes the wheel (accepted,
// so that Qt keeps a touchpad's scroll that began over the window on the window, rather than
// giving the rest of it to the control that comes under the pointer), and where nothing scrolls
// it leaves the wheel unused.
void EdgesTest::wheelTakenOnlyWhereItScrolls()
{
    QFETCH(QSize, extent);
    QFETCH(bool, taken);
    QWidget form;
    auto *control = new QWidget(&form);
    control->setGeometry(0, 0, 50, 50);
    form.resize(200, 200);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    new ControlScroller(form, extent);
    for (const Qt::ScrollPhase phase : {Qt::NoScrollPhase, Qt::ScrollBegin}) {
        QWheelEvent wheel(QPointF(100, 100), form.mapToGlobal(QPointF(100, 100)), QPoint(),
                          QPoint(0, -120), Qt::NoButton, Qt::NoModifier, phase, false);
        QApplication::sendEvent(&form, &wheel);
        QCOMPARE(wheel.isAccepted(), taken);
    }
    QCOMPARE(control->pos() != QPoint(0, 0), taken);
}

void EdgesTest::inklessCaptionLooksBoldAsItIs_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("blanks") << QStringLiteral("   ");
}

// A caption with no ink in either weight is as bold as it can look: at the bound of the ink
// ratio (none against none), it is left to its own face, not drawn a second time.
void EdgesTest::inklessCaptionLooksBoldAsItIs()
{
    QFETCH(QString, text);
    QFont font = QApplication::font();
    font.setPixelSize(11);
    for (const qreal ratio : {1.0, 2.0})
        QVERIFY(BoldLooksBold(font, text, ratio));
}

// A message too long for eight lines of the box, which wraps at half the screen's width, is
// elided to eight lines' width as a whole: no more, and not much less.
void EdgesTest::longMessageKeptToEightLines()
{
    const QFont own = QApplication::font();
    const auto restore = qScopeGuard([&] { QApplication::setFont(own); });
    QFont large = own;
    large.setPixelSize(30);
    QApplication::setFont(large);
    QString message = QStringLiteral("start");
    while (message.size() < 980)
        message += QStringLiteral(" ab");
    const int line = QGuiApplication::primaryScreen()->geometry().width() / 2;
    const QFontMetrics metrics(large);
    QVERIFY(metrics.horizontalAdvance(message) > 8 * line);
    ModalBoxes boxes;
    ShowMessage(FromQString(message));
    QCOMPARE(boxes.shown.size(), 1);
    const int shown = metrics.horizontalAdvance(boxes.shown.front().text);
    QVERIFY2(shown <= 8 * line && shown > 7 * line,
             qPrintable(QStringLiteral("%1 px for lines of %2").arg(shown).arg(line)));
}

void EdgesTest::quoteOrderedWherever_data()
{
    QTest::addColumn<QString>("message");
    QTest::newRow("quote first") << QStringLiteral("'abc' не является целым числом");
    QTest::newRow("quote inside") << QStringLiteral("Значение 'abc' не является целым");
    QTest::newRow("quote last") << QStringLiteral("Значение 'abc'");
    QTest::newRow("empty quote inside") << QStringLiteral("Значение '' пусто");
}

// The marks that keep a quote in typed order go around the quoted part wherever it stands in
// the message, and leave the message as it was once taken out.
void EdgesTest::quoteOrderedWherever()
{
    QFETCH(QString, message);
    const QString ordered = WithQuoteInTypedOrder(message);
    QCOMPARE(WithoutQuoteMarks(ordered), message);
    const qsizetype opening = message.indexOf(u'\'');
    QCOMPARE(ordered.left(opening + 1), message.left(opening + 1));
    QVERIFY(ordered.size() > message.size());
}

// A radio group with no items lays none out, at any size: it shows its caption alone.
void EdgesTest::radioGroupWithoutItems()
{
    TRadioGroup group(nullptr, "Group", {0, 0, 200, 80}, "Выберите действие:", {}, 1);
    group.show();
    QVERIFY(QTest::qWaitForWindowExposed(&group));
    group.resize(120, 40);
    QCoreApplication::processEvents();
    QCOMPARE(group.ItemCount(), 0);
    QCOMPARE(group.ItemIndex(), TItemIndex::None());
}

QTEST_MAIN(EdgesTest)
#include "edges_test.moc"
