// Every caption whole in its control: the choice of a condensed family, or of a narrower stretch,
// for a caption too wide in the window's font, every caption of the main window measured with
// the font it is drawn in, and the window drawn at the screen's scale. CTest runs it at the
// scales 1, 1.5 and 2, and once more on a font set without narrow faces, which takes the stretch.
#include "platform/typography/CaptionCover.h"
#include "platform/typography/CaptionFitting.h"
#include "tests/support/Printers.h"
#include "tests/support/WindowTest.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

QString familyUsed(const QWidget *control)
{
    return QFontInfo(control->font()).family();
}

// What the caption lacks in the family its font is actually drawn in.
int shortfallAsDrawn(const QWidget *control)
{
    QFont drawn = control->font();
    drawn.setFamilies({familyUsed(control)});
    return dynamic_cast<const TCaptioned &>(*control).CaptionShortfall(drawn);
}

int advance(const QWidget *control, const QString &text)
{
    return control->fontMetrics().horizontalAdvance(text);
}

// The names of the window's other controls, shown or not (a field hidden at first is shown
// later), that lie over the control's rectangle: any but the control, those that hold it and
// those it holds.
QStringList controlsOver(const QWidget *control, const QRect &rect)
{
    const QWidget *window = control->window();
    const QRect inWindow(control->mapTo(window, rect.topLeft()), rect.size());
    QStringList names;
    for (const QWidget *other : window->findChildren<QWidget *>()) {
        if (other == control || other->isWindow() || other->isAncestorOf(control)
            || control->isAncestorOf(other) || other->objectName().isEmpty())
            continue;
        if (QRect(other->mapTo(window, QPoint(0, 0)), other->size()).intersects(inWindow))
            names.append(other->objectName());
    }
    return names;
}

// Why a self-sizing label is not shown whole: it leaves its parent's inside, or covers, is
// covered by or touches another control; empty when it is shown whole.
QString labelTrouble(const QLabel *label)
{
    if (label->width() < advance(label, label->text()))
        return QStringLiteral("narrower than its text");
    const QWidget *parent = label->parentWidget();
    if (!parent->contentsRect().contains(label->geometry()))
        return QStringLiteral("runs out of %1").arg(parent->objectName());
    const QStringList near = controlsOver(label, label->rect().adjusted(0, 0, CaptionClearance, 0));
    if (!near.isEmpty())
        return QStringLiteral("runs into or touches %1").arg(near.join(QStringLiteral(", ")));
    return {};
}

// The window's controls that show a caption at start, the items of its radio groups among them.
const char *const captionedControls[] = {
    "Label9",      "Button1",          "Button2",          "Button3", "Label3",
    "Label4",      "Label2",           "Label18",          "Label19", "Label20",
    "RadioGroup1", "RadioGroup1Item0", "RadioGroup1Item1", "Button4", "Button5",
    "Button6",     "GroupBox1",        "Label1",           "Label5",  "GroupBox2",
    "RadioGroup2", "RadioGroup2Item0", "RadioGroup2Item1"};

bool showsACaption(const QWidget *control)
{
    if (const auto *button = qobject_cast<const QAbstractButton *>(control))
        return !button->text().isEmpty();
    if (const auto *label = qobject_cast<const QLabel *>(control))
        return !label->text().isEmpty();
    if (const auto *group = qobject_cast<const QGroupBox *>(control))
        return !group->title().isEmpty();
    return false;
}

// The smallest of the widget's shown children that lies over the device pixel, if any.
const QWidget *coverOf(const QWidget *widget, QPoint pixel, qreal scale)
{
    const QWidget *cover = nullptr;
    qreal coverArea = 0;
    for (const QWidget *child : widget->findChildren<QWidget *>()) {
        if (!child->isVisible())
            continue;
        const QRectF onDevice(QPointF(child->mapTo(widget, QPoint(0, 0))) * scale,
                              QSizeF(child->size()) * scale);
        const QRectF over = onDevice.intersected(QRectF(pixel, QSizeF(1, 1)));
        const qreal area = onDevice.width() * onDevice.height();
        if (over.width() > 0 && over.height() > 0 && (!cover || area <= coverArea)) {
            cover = child;
            coverArea = area;
        }
    }
    return cover;
}

// The window's grids.
const char *const grids[] = {"StringGrid1", "StringGrid2", "StringGrid3"};

template <std::size_t N>
QStringList namesOf(const char *const (&names)[N])
{
    QStringList list;
    for (const char *name : names)
        list.append(QString::fromLatin1(name));
    return list;
}

// The words of a caption that other controls lie over, drawn in the control's font from the
// given point of its own, with the names of those controls.
QString wordsCovered(const QWidget *control, const QString &caption, QPoint from)
{
    QStringList covered;
    const int height = control->fontMetrics().height();
    for (qsizetype start = 0; start < caption.size();) {
        const qsizetype blank = caption.indexOf(u' ', start);
        const qsizetype end = blank < 0 ? caption.size() : blank;
        const QString word = caption.mid(start, end - start);
        const QRect drawn(from + QPoint(advance(control, caption.left(start)), 0),
                          QSize(advance(control, word), height));
        if (const QStringList over = controlsOver(control, drawn);
            !word.isEmpty() && !over.isEmpty())
            covered.append(word + QStringLiteral(" under ") + over.join(QStringLiteral(", ")));
        start = end + 1;
    }
    return covered.join(QStringLiteral("; "));
}

} // namespace

class CaptionsTest : public WindowTest {
    Q_OBJECT

private slots:
    // The choice of font, on controls of their own
    void fontChosenForACaption_data();
    void fontChosenForACaption();
    void controlsAlikeShareOneFont();
    void familyOfAFittedCaption_data();
    void familyOfAFittedCaption();
    void wordsCoveredByControls_data();
    void wordsCoveredByControls();

    // The main window
    void everyCaptionFits_data();
    void everyCaptionFits();
    void everyCaptionHasARow();
    void resultCaptionsStayInTheirGroup();
    void fillButtonsShareOneFont();
    void windowDrawnAtTheScreensScale();
    void gridFramesWhole_data();
    void gridFramesWhole();
    void everyGridHasARow();
};

// The choice of font, on controls of their own

// A window of its own, in the main window's font, fits a caption when first shown: it keeps
// its font where the caption fits, and otherwise takes another family of the same size, or its
// own at a narrower stretch, in which the caption, as drawn, fits, or lacks less than before
// where nothing would fit. A stretch is no narrower than it needs to be.
void CaptionsTest::fontChosenForACaption_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("fitsAsItIs");
    QTest::addColumn<bool>("canFit");
    const QString fill = QStringLiteral("Заполнить/Очистить 1 матр");
    QTest::newRow("button with room") << "button" << 157 << fill << true << true;
    QTest::newRow("button a little narrow") << "button" << 149 << fill << false << true;
    QTest::newRow("button far too narrow") << "button" << 60 << fill << false << false;
    QTest::newRow("short button caption") << "button" << 57 << "Ok!" << true << true;
    QTest::newRow("label with room") << "label" << 200 << "Введите n1" << true << true;
    QTest::newRow("label running into a field") << "label" << 50 << "Введите n1" << false << true;
    QTest::newRow("group title with room")
        << "group" << 200 << "Выберите действие:" << true << true;
    QTest::newRow("group title too wide")
        << "group" << 106 << "Выберите действие:" << false << true;
    QTest::newRow("radio item with room") << "radio" << 241 << "транспонирование" << true << true;
    QTest::newRow("radio item too wide") << "radio" << 116 << "транспонирование" << false << true;
}

void CaptionsTest::fontChosenForACaption()
{
    QFETCH(QString, kind);
    QFETCH(int, width);
    QFETCH(QString, caption);
    QFETCH(bool, fitsAsItIs);
    QFETCH(bool, canFit);
    TForm window;
    window.setFont(form->font());
    window.resize(400, 200);
    const String text = FromQString(caption);
    QWidget *control = nullptr;
    if (kind == QLatin1String("button")) {
        control = new TButton(&window, "Control", {8, 8, width, 25}, text);
    } else if (kind == QLatin1String("label")) {
        control = new TLabel(&window, "Control", {8, 8, width, 13}, text);
        new TEdit(&window, "Field", {8 + width, 4, 49, 21});
    } else if (kind == QLatin1String("group")) {
        control = new TGroupBox(&window, "Control", {8, 8, width, 60}, text);
    } else {
        control = new TRadioGroup(&window, "Control", {8, 8, width, 65}, "", {text, "x"}, 1);
    }
    const auto &captioned = dynamic_cast<const TCaptioned &>(*control);
    const int before = captioned.CaptionShortfall(control->font());
    QCOMPARE(before == 0, fitsAsItIs);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    if (fitsAsItIs)
        QCOMPARE(control->font(), window.font());
    QCOMPARE(control->font().pixelSize(), window.font().pixelSize());
    // The font drawn is one the layer asked for, not whatever the system put in its place.
    QVERIFY2(control->font().families().contains(familyUsed(control)),
             qPrintable(familyUsed(control)));
    const int after = shortfallAsDrawn(control);
    if (canFit)
        QCOMPARE(after, 0);
    else
        QVERIFY2(after < before, qPrintable(QStringLiteral("%1 px lacking").arg(after)));
    const int stretch = control->font().stretch();
    if (canFit && stretch != QFont::AnyStretch && stretch < QFont::Unstretched) {
        // Tried from 95 down in steps of 5, the first that fits.
        QCOMPARE(stretch % 5, 0);
        QFont wider = control->font();
        wider.setStretch(stretch + 5);
        QVERIFY2(captioned.CaptionShortfall(wider) > 0, qPrintable(QString::number(stretch)));
    }
    // A radio group's items are drawn in the group's font.
    for (int i = 0; i < (kind == QLatin1String("radio") ? 2 : 0); ++i)
        QCOMPARE(static_cast<TRadioGroup *>(control)->Item(TItemIndex(i))->font(), control->font());
}

void CaptionsTest::controlsAlikeShareOneFont()
{
    TForm window;
    window.setFont(form->font());
    auto *wide = new TButton(&window, "Wide", {8, 8, 157, 25}, "Заполнить/Очистить 1 матр");
    auto *narrow = new TButton(&window, "Narrow", {200, 8, 149, 25}, "Заполнить/Очистить 2 матр");
    auto *other = new TButton(&window, "Other", {8, 40, 157, 25}, "Заполнить/Очистить 1 матр");
    window.KeepCaptionsAlike({wide, narrow});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The wide one would fit in its own font, but keeps to the narrow one's.
    QCOMPARE(wide->font(), narrow->font());
    QVERIFY(wide->font() != window.font());
    QCOMPARE(shortfallAsDrawn(wide), 0);
    QCOMPARE(shortfallAsDrawn(narrow), 0);
    QCOMPARE(other->font(), window.font());
}

// A caption a little too wide for its control takes the first condensed family installed, at
// its own stretch, where one is and the caption fits in it; where none is (as on a Windows as it
// comes), or where the caption does not fit in one, its own family narrowed. A caption that fits
// keeps its family and stretch.
void CaptionsTest::familyOfAFittedCaption_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("fits");          // in the window's own font
    QTest::addColumn<bool>("fitsCondensed"); // in a condensed face of its size
    const QString fill = QStringLiteral("Заполнить/Очистить 1 матр");
    QTest::newRow("button with room") << "button" << 157 << fill << true << true;
    QTest::newRow("button a little narrow") << "button" << 149 << fill << false << true;
    QTest::newRow("group title too wide")
        << "group" << 106 << "Выберите действие:" << false << true;
    QTest::newRow("label too narrow for a condensed face")
        << "label" << 50 << "Введите n1" << false << false;
}

void CaptionsTest::familyOfAFittedCaption()
{
    QFETCH(QString, kind);
    QFETCH(int, width);
    QFETCH(QString, caption);
    QFETCH(bool, fits);
    QFETCH(bool, fitsCondensed);
    TForm window;
    window.setFont(form->font());
    window.resize(400, 200);
    const String text = FromQString(caption);
    QWidget *control = nullptr;
    if (kind == QLatin1String("button")) {
        control = new TButton(&window, "Control", {8, 8, width, 25}, text);
    } else if (kind == QLatin1String("label")) {
        control = new TLabel(&window, "Control", {8, 8, width, 13}, text);
        new TEdit(&window, "Field", {8 + width, 4, 49, 21});
    } else {
        control = new TGroupBox(&window, "Control", {8, 8, width, 60}, text);
    }
    const QFont own = control->font();
    QString condensed;
    for (const QString &family : CondensedFamilies())
        if (condensed.isEmpty() && QFontDatabase::hasFamily(family))
            condensed = family;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const QFont fitted = control->font();
    if (fits) {
        QCOMPARE(fitted.families(), own.families());
        QCOMPARE(fitted.stretch(), own.stretch());
    } else if (!condensed.isEmpty() && fitsCondensed) {
        QCOMPARE(fitted.families(), QStringList{condensed});
        QCOMPARE(familyUsed(control), condensed);
        QCOMPARE(fitted.stretch(), own.stretch());
    } else {
        QCOMPARE(fitted.families(), own.families());
        QVERIFY2(fitted.stretch() >= MinStretch && fitted.stretch() < QFont::Unstretched,
                 qPrintable(QString::number(fitted.stretch())));
    }
    QCOMPARE(shortfallAsDrawn(control), 0);
}

// The main window

namespace {

// The font the rows of wordsCoveredByControls are measured in: the window's size.
QFont coverFont()
{
    QFont font = QApplication::font();
    font.setPixelSize(11);
    return font;
}

} // namespace

// How far a caption must move for each of its words to keep clear of the controls on its line:
// a word with a control over its head starts past it, one with a control over its tail ends
// before it, whichever is less; the most any word needs; nothing for a control off the line or
// more than the clearance away, or for blanks that only push a word into its place.
void CaptionsTest::wordsCoveredByControls_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QList<QRect>>("controls");
    QTest::addColumn<int>("lacking");
    const QFontMetrics metrics(coverFont());
    // The caption's line starts at x = 20, as an item's caption does past its mark.
    constexpr int left = 20, c = CaptionClearance;
    const auto span = [&](const QString &caption, qsizetype from, qsizetype to, int top = 0) {
        const int x = left + metrics.horizontalAdvance(caption.left(from));
        return QRect(x, top, left + metrics.horizontalAdvance(caption.left(to)) - x, 21);
    };
    const auto x = [&](const QString &caption, qsizetype at) {
        return left + metrics.horizontalAdvance(caption.left(at));
    };
    const QString field = QStringLiteral("Введите n1");
    QTest::newRow("a later word's head")
        << field << QList<QRect>{span(field, 8, 9)} << x(field, 9) + c - x(field, 8);
    QTest::newRow("the first word's head")
        << field << QList<QRect>{span(field, 0, 2)} << x(field, 2) + c - x(field, 0);
    QTest::newRow("the last word's tail")
        << field << QList<QRect>{span(field, 9, 10)} << x(field, 10) - (x(field, 9) - c);
    const QString fill = QStringLiteral("Заполнить/Очистить 1 матр");
    QTest::newRow("two words, the later needs more")
        << fill << QList<QRect>{span(fill, 0, 1), span(fill, 21, 23)}
        << std::max(x(fill, 1) + c - x(fill, 0), x(fill, 23) + c - x(fill, 21));
    QTest::newRow("two words, the first needs more")
        << fill << QList<QRect>{span(fill, 0, 3), span(fill, 24, 25)}
        << std::max(x(fill, 3) + c - x(fill, 0), x(fill, 25) - (x(fill, 24) - c));
    QTest::newRow("a control left of the text, touching its clearance")
        << field << QList<QRect>{QRect(left - 30, 0, 30, 21)} << c;
    QTest::newRow("a control left of the text, clear of it")
        << field << QList<QRect>{QRect(left - 30 - c, 0, 30, 21)} << 0;
    QTest::newRow("a control right of the text, clear of it")
        << field << QList<QRect>{QRect(x(field, 10) + c, 0, 30, 21)} << 0;
    // A radio item's caption pushed into place by blanks, with a control over the first.
    const QString pushed = QStringLiteral("      транспонирование");
    QTest::newRow("blanks before the word") << pushed << QList<QRect>{span(pushed, 0, 1)} << 0;
    // The line is rows 0 to 12; a control's last row is its bottom.
    QTest::newRow("a control whose last row is the line's first")
        << field << QList<QRect>{span(field, 8, 9).translated(0, -20)}
        << x(field, 9) + c - x(field, 8);
    QTest::newRow("a control just above the line")
        << field << QList<QRect>{span(field, 8, 9).translated(0, -21)} << 0;
    QTest::newRow("a control whose first row is the line's last")
        << field << QList<QRect>{span(field, 8, 9).translated(0, 12)}
        << x(field, 9) + c - x(field, 8);
    QTest::newRow("a control just below the line")
        << field << QList<QRect>{span(field, 8, 9).translated(0, 13)} << 0;
}

void CaptionsTest::wordsCoveredByControls()
{
    QFETCH(QString, caption);
    QFETCH(QList<QRect>, controls);
    QFETCH(int, lacking);
    const QFont font = coverFont();
    const QRect line(20, 0, QFontMetrics(font).horizontalAdvance(caption), 13);
    QCOMPARE(WordsCovered(caption, font, line, {controls.cbegin(), controls.cend()}), lacking);
}

void CaptionsTest::everyCaptionFits_data()
{
    QTest::addColumn<QString>("control");
    for (const char *name : captionedControls)
        QTest::newRow(name) << name;
}

namespace {

// Whether every item of a radio group has the height of its caption, inside the group's frame.
bool itemsHaveRoom(const QWidget *group)
{
    for (const QRadioButton *item : group->findChildren<QRadioButton *>()) {
        const int height = item->fontMetrics().height();
        QStyleOptionButton option;
        option.initFrom(item);
        option.text = item->text();
        const QRect room =
            item->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, item);
        const QRect text(item->mapToParent(QPoint(room.left(), (item->height() - height) / 2)),
                         QSize(1, height));
        if (room.height() < height || !group->contentsRect().contains(text))
            return false;
    }
    return true;
}

// The least height at which the group, as wide as it is, gives every item that room.
int heightNeeded(QWidget *group)
{
    const QSize designed = group->size();
    int height = designed.height();
    while (!itemsHaveRoom(group) && height < 2000)
        group->resize(designed.width(), ++height);
    group->resize(designed);
    return height;
}

} // namespace

void CaptionsTest::everyCaptionFits()
{
    QFETCH(QString, control);
    auto *widget = form->findChild<QWidget *>(control);
    QVERIFY(widget);
    const QStyle *style = widget->style();
    const QFontInfo used(widget->font());
    // The font drawn is one the program asked for, not whatever the system put in its place, or,
    // where none of the window's families is installed, the system's stand-in for them.
    QVERIFY2(widget->font().families().contains(used.family())
                 || used.family() == familyUsed(form.get()),
             qPrintable(used.family()));
    QCOMPARE(widget->font().pixelSize(), 11);
    const int height = widget->fontMetrics().height();

    QString caption;
    QRect room;
    if (auto *button = qobject_cast<QPushButton *>(widget)) {
        caption = button->text();
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = caption;
        // The style's margin keeps the caption off the button's bevel.
        const int margin = style->pixelMetric(QStyle::PM_ButtonMargin, &option, button) / 2;
        room = style->subElementRect(QStyle::SE_PushButtonContents, &option, button)
                   .adjusted(margin, 0, -margin, 0);
    } else if (auto *item = qobject_cast<QRadioButton *>(widget)) {
        caption = item->text();
        QStyleOptionButton option;
        option.initFrom(item);
        option.text = caption;
        room = style->subElementRect(QStyle::SE_RadioButtonContents, &option, item);
        // A group too low for its items says the height it needs, for the form and its table.
        if (QWidget *group = item->parentWidget(); !itemsHaveRoom(group)) {
            const int needed = heightNeeded(group);
            QFAIL(qPrintable(QStringLiteral("%1 needs a height of %2 for its items, not %3")
                                 .arg(group->objectName())
                                 .arg(needed)
                                 .arg(group->height())));
        }
        // The caption, centred in its item, stays inside the group's frame.
        const QRect text(item->mapToParent(QPoint(room.left(), (item->height() - height) / 2)),
                         QSize(advance(item, caption), height));
        QVERIFY2(item->parentWidget()->contentsRect().contains(text), "the item leaves its group");
        const QString covered = wordsCovered(item, caption, text.topLeft() - item->pos());
        QVERIFY2(covered.isEmpty(), qPrintable(covered));
    } else if (auto *group = qobject_cast<QGroupBox *>(widget)) {
        caption = group->title();
        QStyleOptionGroupBox option;
        option.initFrom(group);
        option.text = caption;
        option.textAlignment = group->alignment();
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        const QRect title =
            style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
        QVERIFY2(group->rect().contains(title), "the title runs past the frame");
        room = title;
    } else if (auto *label = qobject_cast<QLabel *>(widget)) {
        caption = label->text();
        QCOMPARE(labelTrouble(label), QString());
        room = label->rect();
    }
    QVERIFY(!caption.isEmpty());
    qInfo("%s: %s %d px, caption %d px in %d × %d", qPrintable(control), qPrintable(used.family()),
          widget->font().pixelSize(), advance(widget, caption), room.width(), room.height());
    QVERIFY2(advance(widget, caption) <= room.width(), "the caption is wider than its room");
    QVERIFY2(height <= room.height(), "the caption is taller than its room");
}

// A control the window makes with a caption, or an item of its radio groups, has a row above.
void CaptionsTest::everyCaptionHasARow()
{
    const QString trouble =
        rowsMissedOrExtra(namesOf(captionedControls), controlNames(true, showsACaption));
    QVERIFY2(trouble.isEmpty(), qPrintable(trouble));
}

void CaptionsTest::resultCaptionsStayInTheirGroup()
{
    form->RadioGroup1->SetItemIndex(ModeItem::DataMode);
    form->Edit1->SetText("100");
    form->Edit2->SetText("100");
    form->Edit3->SetText("99");
    form->Edit5->SetText("100");
    form->Button6->Click();
    form->Edit7->SetText("100");
    form->Edit8->SetText("100");
    form->Button1->Click();
    QCOMPARE(boxTexts(), QStringList());
    QCOMPARE(form->Label6->Caption(), String("(100;100)"));
    QCOMPARE(form->Label7->Caption(), String("(99;100)"));
    QCOMPARE(form->Label8->Caption(), String(ColumnsDifferText));
    for (const TLabel *label : {form->Label6, form->Label7, form->Label8})
        QVERIFY2(labelTrouble(label).isEmpty(),
                 qPrintable(label->objectName() + QStringLiteral(" ") + labelTrouble(label)));
}

void CaptionsTest::fillButtonsShareOneFont()
{
    QCOMPARE(familyUsed(form->Button4), familyUsed(form->Button5));
    QCOMPARE(form->Button4->font(), form->Button5->font());
}

void CaptionsTest::windowDrawnAtTheScreensScale()
{
    const qreal scale = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble();
    QCOMPARE(form->devicePixelRatioF(), scale);
    // Drawn at the screen's own pixels, not enlarged afterwards: text stays sharp.
    const QPixmap button = form->Button4->grab();
    QCOMPARE(button.devicePixelRatio(), scale);
    QCOMPARE(button.size(), (QSizeF(157, 25) * scale).toSize());
    QCOMPARE(form->Button4->size(), QSize(157, 25));
}

void CaptionsTest::gridFramesWhole_data()
{
    QTest::addColumn<QString>("grid");
    // The grids' heights put their lower edges on whole and on half device pixels at 1.5.
    for (const char *grid : grids)
        QTest::newRow(grid) << grid;
}

void CaptionsTest::gridFramesWhole()
{
    QFETCH(QString, grid);
    auto *view = form->findChild<TStringGrid *>(grid);
    QVERIFY(view);
    const QImage image = view->grab().toImage();
    const int background = std::min(qGray(view->palette().base().color().rgb()),
                                    qGray(view->palette().window().color().rgb()));
    // Each edge has, all along it and within its outer two pixels, a device pixel darker than
    // the grid's background and the window's: the frame's line. The corners are left out.
    const qreal scale = form->devicePixelRatioF();
    const int depth = int(std::ceil(2 * scale));
    const int w = image.width(), h = image.height();
    const struct {
        const char *edge;
        QPoint from, along, in;
        int length;
    } edges[] = {
        {"top", {0, 0}, {1, 0}, {0, 1}, w},
        {"bottom", {0, h - 1}, {1, 0}, {0, -1}, w},
        {"left", {0, 0}, {0, 1}, {1, 0}, h},
        {"right", {w - 1, 0}, {0, 1}, {-1, 0}, h},
    };
    QStringList trouble;
    for (const auto &edge : edges) {
        // The runs of the line without a dark pixel, and what of the grid lies over them.
        int runStart = -1;
        QString runCover;
        const auto endRun = [&](int end) {
            if (runStart < 0)
                return;
            trouble.append(
                QStringLiteral("%1 edge light from %2 to %3 of %4 device pixels, under %5")
                    .arg(QLatin1String(edge.edge))
                    .arg(runStart)
                    .arg(end)
                    .arg(edge.length)
                    .arg(runCover));
            runStart = -1;
        };
        for (int i = depth; i < edge.length - depth; ++i) {
            int darkest = 255;
            for (int d = 0; d < depth; ++d)
                darkest =
                    std::min(darkest, qGray(image.pixel(edge.from + i * edge.along + d * edge.in)));
            if (darkest < background) {
                endRun(i - 1);
                continue;
            }
            if (runStart >= 0)
                continue;
            runStart = i;
            runCover = QStringLiteral("no child of the grid");
            for (int d = 0; d < depth; ++d)
                if (const QWidget *cover =
                        coverOf(view, edge.from + i * edge.along + d * edge.in, scale)) {
                    runCover = QStringLiteral("%1 %2").arg(
                        QLatin1String(cover->metaObject()->className()), cover->objectName());
                    break;
                }
        }
        endRun(edge.length - depth - 1);
    }
    // Known: at 1.5 the vertical scroll bar of StringGrid2, whose lower edge falls inside a
    // device pixel, covers the frame's bottom line beneath it.
    if (grid == QLatin1String("StringGrid2") && qFuzzyCompare(scale, 1.5))
        QEXPECT_FAIL("", "the scroll bar covers the frame's line at 1.5", Continue);
    QVERIFY2(trouble.isEmpty(), qPrintable(trouble.join(QStringLiteral("; "))));
}

// A grid the window makes has a row in gridFramesWhole.
void CaptionsTest::everyGridHasARow()
{
    const QString trouble =
        rowsMissedOrExtra(namesOf(grids), controlNames(false, [](const QWidget *control) {
                              return dynamic_cast<const TStringGrid *>(control) != nullptr;
                          }));
    QVERIFY2(trouble.isEmpty(), qPrintable(trouble));
}

QTEST_MAIN(CaptionsTest)
#include "captions_test.moc"
