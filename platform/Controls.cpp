// The controls the form is written against, on Qt Widgets.
#include "platform/Controls.h"

#include "platform/CaptionRoom.h"
#include "platform/Forms.h"
#include "platform/PastedText.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImageReader>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QRadioButton>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QStyleOptionButton>
#include <QValidator>
#include <qdrawutil.h>

#include <algorithm>
#include <climits>
#include <limits>

QString ToQString(const String &s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

String FromQString(const QString &s)
{
    const QByteArray utf8 = s.toUtf8();
    return String(utf8.constData(), std::size_t(utf8.size()));
}

namespace {

bool isEnter(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

// A label read as its caption, or as its name and caption when it names the value it shows.
class LabelAccessible : public QAccessibleWidget {
public:
    explicit LabelAccessible(QLabel *label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text kind) const override
    {
        if (kind != QAccessible::Name)
            return QAccessibleWidget::text(kind);
        const auto *label = static_cast<const QLabel *>(widget());
        const QString name = label->accessibleName();
        if (name.isEmpty() || label->text().isEmpty())
            return name.isEmpty() ? label->text() : name;
        return name + QStringLiteral(": ") + label->text();
    }
};

// Picks the interface by the object's type, whatever class name Qt asks with.
QAccessibleInterface *accessibleControl(const QString &, QObject *object)
{
    if (auto *label = dynamic_cast<TLabel *>(object))
        return new LabelAccessible(label);
    if (auto *panel = dynamic_cast<TPanel *>(object))
        return new QAccessibleWidget(panel, QAccessible::Grouping);
    if (auto *form = dynamic_cast<TForm *>(object))
        return new QAccessibleWidget(form, QAccessible::Window);
    return nullptr;
}

// Qt's styles indent a group's title this far from either side of its frame.
constexpr int titleIndent = 8;

int lacking(int needed, int room)
{
    return std::max(0, needed - room);
}

int textWidth(const QFont &font, const QString &text)
{
    return QFontMetrics(font).size(Qt::TextShowMnemonic, text).width();
}

int radioItemShortfall(const QAbstractButton *item, const QFont &font)
{
    QStyleOptionButton option;
    option.initFrom(item);
    option.text = item->text();
    const QRect contents =
        item->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, item);
    // Words of the caption that a control laid over the item, such as a field beside the group,
    // would hide.
    const QRect line(contents.left(), contents.top(), textWidth(font, item->text()),
                     contents.height());
    return std::max({lacking(textWidth(font, item->text()), contents.width()),
                     lacking(QFontMetrics(font).height(), contents.height()),
                     WordsCovered(item->text(), font, line, ControlsOver(item, line))});
}

int titleShortfall(const QGroupBox *group, const QFont &font)
{
    if (group->title().isEmpty())
        return 0;
    return lacking(textWidth(font, group->title()) + 2 * titleIndent, group->width());
}

// The room a label has to grow into: up to the nearest control to its right that shares its
// row, clear of it, or up to the inside of its parent's frame.
int labelRoom(const QLabel *label)
{
    const QWidget *parent = label->parentWidget();
    if (!parent)
        return INT_MAX;
    int room = parent->contentsRect().right() + 1 - label->x();
    for (const QRect &other : ControlsOver(label, QRect(0, 0, room, label->height())))
        if (other.left() >= 0)
            room = std::min(room, other.left() - CaptionClearance);
    return room;
}

// Fusion draws a group's frame from an image in Qt's resources, read by file name alone, and to
// learn the image's format Qt's image reader loads every installed image plugin (and QtSvg with
// one of them) and asks each. This style draws the same image in the same way, read as the PNG it
// is, once, when the first frame is drawn; everything else it leaves to Fusion.
class GroupFrameStyle : public QProxyStyle {
public:
    explicit GroupFrameStyle(QStyle *fusion) : QProxyStyle(fusion) {}

    static QString FrameImage()
    {
        return QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png");
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        if (element == PE_FrameGroupBox && frame.isNull()) {
            QImageReader reader(FrameImage(), "png");
            reader.setAutoDetectImageFormat(false);
            frame = QPixmap::fromImage(reader.read());
        }
        if (element != PE_FrameGroupBox || frame.isNull()) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        // Fusion's measures: the frame starts 3 pixels below the title, and the image's corners
        // are 6 pixels square.
        int top = 3;
        const auto *group = qobject_cast<const QGroupBox *>(widget);
        if (!group || group->isCheckable() || !group->title().isEmpty())
            top += std::max(pixelMetric(PM_ExclusiveIndicatorHeight), option->fontMetrics.height());
        qDrawBorderPixmap(painter, option->rect.adjusted(0, top, 0, 0), QMargins(6, 6, 6, 6),
                          frame);
    }

private:
    mutable QPixmap frame;
};

// The style for group boxes: the frame style over Fusion where the application draws in Fusion
// and the frame's image is where Qt keeps it; else none, and they keep the application's style.
QStyle *groupBoxStyle()
{
    // One for the application, which owns it; made anew for an application made anew.
    static QPointer<QStyle> style;
    if (!style
        && QApplication::style()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0
        && QFile::exists(GroupFrameStyle::FrameImage())) {
        if (QStyle *fusion = QStyleFactory::create(QStringLiteral("fusion"))) {
            style = new GroupFrameStyle(fusion);
            style->setParent(qApp);
        }
    }
    return style;
}

} // namespace

void InstallAccessibleInterfaces()
{
    static const bool installed = [] {
        QAccessible::installFactory(accessibleControl);
        return true;
    }();
    (void)installed;
}

TLabel::TLabel(QWidget *parent, const char *name, TBounds bounds, const String &caption)
    : TControl(parent, name, bounds)
{
    InstallAccessibleInterfaces();
    setTextFormat(Qt::PlainText);
    SetCaption(caption);
}

int TLabel::CaptionShortfall(const QFont &font) const
{
    if (text().isEmpty())
        return 0;
    // The label takes the width of its text's bounding box, which may pass its advance.
    const QFontMetrics metrics(font);
    const int width =
        std::max(metrics.horizontalAdvance(text()),
                 metrics.boundingRect(QRect(0, 0, 2000, 2000), Qt::AlignLeft, text()).width());
    return lacking(width, labelRoom(this));
}

String TLabel::Caption() const
{
    return FromQString(text());
}

void TLabel::SetCaption(const String &caption)
{
    setText(ToQString(caption));
    adjustSize();
    // Qt tells a screen reader of a new text only for a label that has no name of its own.
    if (!accessibleName().isEmpty()) {
        QAccessibleEvent changed(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&changed);
    }
}

void TLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        adjustSize();
}

// Refuses a text longer than a field may hold; the field then undoes, exactly, the edit that
// would have made it, and the guard remembers that it refused one.
class TEdit::LengthGuard : public QValidator {
public:
    explicit LengthGuard(QObject *parent) : QValidator(parent) {}

    State validate(QString &input, int &) const override
    {
        if (!enabled || input.size() <= MaxTextLength)
            return Acceptable;
        refused = true;
        return Invalid;
    }

    bool enabled = true;
    mutable bool refused = false;
};

namespace {

// The characters that went out of a text and came into it in one change.
qsizetype changedLength(const QString &before, const QString &after)
{
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype head = 0;
    while (head < shorter && before[head] == after[head])
        ++head;
    qsizetype tail = 0;
    while (tail < shorter - head
           && before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    return before.size() + after.size() - 2 * (head + tail);
}

// What the undo steps may cover before older ones are forgotten, in characters: some 2 MB of
// Qt's steps, which take about 30 bytes for each character that goes in or out.
constexpr qsizetype undoBudget = 16 * TEdit::MaxTextLength;

} // namespace

TEdit::TEdit(QWidget *parent, const char *name, TBounds bounds, const String &text)
    : TControl(parent, name, bounds), guard(new LengthGuard(this))
{
    // No silent cut at Qt's default length: a text too long is refused whole, with a word.
    setMaxLength(std::numeric_limits<int>::max());
    setValidator(guard);
    connect(this, &QLineEdit::textChanged, this, [this](const QString &now) {
        undoCovers += changedLength(lastText, now);
        lastText = now;
    });
    SetText(text);
}

String TEdit::Text() const
{
    return FromQString(text());
}

// A text set anew starts with no undo steps.
void TEdit::SetText(const String &text)
{
    setText(ToQString(text));
    undoCovers = 0;
}

// Qt keeps an undo step for every character that goes in or out of the field, and never lets go
// of one. Once they cover more than the budget, they are forgotten before the next edit, which
// can still be undone itself; the text, the cursor and the selection stay as they are.
void TEdit::forgetOldUndoSteps()
{
    if (undoCovers <= undoBudget)
        return;
    const int cursor = cursorPosition();
    const int start = selectionStart();
    const int length = selectionLength();
    const bool modified = isModified();
    setText(text());
    undoCovers = 0;
    if (length > 0 && cursor == start)
        setSelection(start + length, -length);
    else if (length > 0)
        setSelection(start, length);
    else
        setCursorPosition(cursor);
    setModified(modified);
}

bool TEdit::takes(const QString &inserted, bool replacesSelection) const
{
    const qsizetype kept = text().size() - (replacesSelection ? selectionLength() : 0);
    return kept + inserted.size() <= MaxTextLength;
}

void TEdit::refuse()
{
    Application->Dispatch(this, [this] {
        if (OnTextTooLong)
            OnTextTooLong(this);
    });
}

// Runs one of the field's own edits; if the guard refused the text it would have made, the field
// has undone it, and OnTextTooLong runs. A text made too long by SetText is the program's own,
// and the field asks nothing while it holds one.
template <class Edit>
void TEdit::guarded(Edit edit)
{
    const bool fitted = text().size() <= MaxTextLength;
    guard->refused = false;
    edit();
    const bool refused = guard->refused;
    guard->refused = false;
    if (fitted && refused)
        refuse();
}

// A pasted or dropped text is measured before the field takes it: the field would lay out the
// whole text and keep an undo step for each of its characters before the guard saw it.
void TEdit::keyPressEvent(QKeyEvent *event)
{
    if (OnKeyPress) {
        // Ctrl+Enter types a line feed, which is no command.
        const QString typed = !isEnter(event)                            ? event->text()
                              : event->modifiers() & Qt::ControlModifier ? QStringLiteral("\n")
                                                                         : QStringLiteral("\r");
        for (const QChar ch : typed) {
            TChar key = ch.unicode();
            Application->Dispatch(this, [&] { OnKeyPress(this, key); });
        }
    }
    if (event->matches(QKeySequence::Paste) && !isReadOnly()) {
        // Ctrl+Shift+Insert pastes the primary selection where the platform has one.
        QClipboard *clipboard = QGuiApplication::clipboard();
        const bool selection = event->key() == Qt::Key_Insert
                               && event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier)
                               && clipboard->supportsSelection();
        event->accept();
        pasteLine(clipboard->text(selection ? QClipboard::Selection : QClipboard::Clipboard), true);
        return;
    }
    if (!event->matches(QKeySequence::Undo) && !event->matches(QKeySequence::Redo))
        forgetOldUndoSteps();
    guarded([&] { QLineEdit::keyPressEvent(event); });
}

void TEdit::inputMethodEvent(QInputMethodEvent *event)
{
    guarded([&] { QLineEdit::inputMethodEvent(event); });
}

void TEdit::mouseReleaseEvent(QMouseEvent *event)
{
    // The middle button inserts the primary selection where the platform has one.
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (event->button() == Qt::MiddleButton && !isReadOnly() && clipboard->supportsSelection()) {
        event->accept();
        pasteLine(clipboard->text(QClipboard::Selection), false);
        return;
    }
    guarded([&] { QLineEdit::mouseReleaseEvent(event); });
}

void TEdit::dropEvent(QDropEvent *event)
{
    // Text moved within the field is inserted before it is removed where it was.
    const bool movedWithin = event->source() == this && event->dropAction() == Qt::MoveAction;
    const bool pasted = !isReadOnly() && !movedWithin && event->mimeData()->hasText();
    const QString line = pasted ? PastedLine(event->mimeData()->text()) : QString();
    if (pasted && !takes(line, false)) {
        event->ignore();
        // The word waits until the drop is over: a box opened inside it would hold up the
        // program the text comes from.
        QMetaObject::invokeMethod(
            this, [this] { refuse(); }, Qt::QueuedConnection);
        return;
    }
    forgetOldUndoSteps();
    guard->enabled = !movedWithin;
    if (pasted && line.size() < event->mimeData()->text().size()) {
        // The field takes the first line alone, dropped as the field's own drop would.
        QMimeData firstLine;
        firstLine.setText(line);
        QDropEvent dropped(event->position(), event->possibleActions(), &firstLine,
                           event->buttons(), event->modifiers());
        dropped.setDropAction(event->dropAction());
        guarded([&] { QLineEdit::dropEvent(&dropped); });
        event->setDropAction(dropped.dropAction());
        event->setAccepted(dropped.isAccepted());
    } else {
        guarded([&] { QLineEdit::dropEvent(event); });
    }
    guard->enabled = true;
}

// The paste keys, the menu's paste item and the middle button: the first line of the text pasted
// (PastedText.h) goes in at the cursor, over the selection or, where the selection stays, before
// it, as a step of its own in the undo history, as in the field's own paste.
void TEdit::pasteLine(const QString &pasted, bool overSelection)
{
    const QString line = PastedLine(pasted);
    if (!takes(line, overSelection)) {
        refuse();
        return;
    }
    if (!overSelection)
        deselect();
    forgetOldUndoSteps();
    guarded([&] {
        endUndoStep();
        insert(line);
        endUndoStep();
    });
}

// The field keeps characters typed one after another as one undo step, and ends a step where the
// cursor moves; taking away a selection starts a step of its own.
void TEdit::endUndoStep()
{
    if (hasSelectedText() || text().isEmpty())
        return;
    const int at = cursorPosition();
    setCursorPosition(at > 0 ? at - 1 : at + 1);
    setCursorPosition(at);
}

void TEdit::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createStandardContextMenu();
    if (!menu)
        return;
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The menu's paste item, known by what it runs, is measured first like the paste keys.
    for (QAction *item : menu->actions()) {
        const bool byFunction = disconnect(item, &QAction::triggered, this, &QLineEdit::paste);
        const bool byName = disconnect(item, SIGNAL(triggered()), this, SLOT(paste()));
        if (!byFunction && !byName)
            continue;
        connect(item, &QAction::triggered, this,
                [this] { pasteLine(QGuiApplication::clipboard()->text(), true); });
    }
    menu->popup(event->globalPos());
}

TButton::TButton(QWidget *parent, const char *name, TBounds bounds, const String &caption)
    : TControl(parent, name, bounds)
{
    setText(ToQString(caption));
    setAutoDefault(false);
    setDefault(false);
    connect(this, &QPushButton::clicked, this, [this] {
        Application->Dispatch(this, [this] {
            if (OnClick)
                OnClick(this);
        });
    });
}

int TButton::CaptionShortfall(const QFont &font) const
{
    QStyleOptionButton option;
    option.initFrom(this);
    option.text = text();
    const QRect contents = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    // The style keeps a margin between the caption and the button's bevel.
    const int margin = style()->pixelMetric(QStyle::PM_ButtonMargin, &option, this);
    return std::max(lacking(textWidth(font, text()) + margin, contents.width()),
                    lacking(QFontMetrics(font).height(), contents.height()));
}

void TButton::keyPressEvent(QKeyEvent *event)
{
    // Enter presses a focused button at once, as the space bar does on its release.
    if (isEnter(event) && event->modifiers() == Qt::NoModifier) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

TPanel::TPanel(QWidget *parent, const char *name, TBounds bounds) : TControl(parent, name, bounds)
{
    InstallAccessibleInterfaces();
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
}

TGroupBox::TGroupBox(QWidget *parent, const char *name, TBounds bounds, const String &caption)
    : TControl(parent, name, bounds)
{
    if (QStyle *style = groupBoxStyle())
        setStyle(style);
    setTitle(ToQString(caption));
}

int TGroupBox::CaptionShortfall(const QFont &font) const
{
    return titleShortfall(this, font);
}

TRadioGroup::TRadioGroup(QWidget *parent, const char *name, TBounds bounds, const String &caption,
                         const std::vector<String> &items, int columns)
    : TControl(parent, name, bounds), buttons(new QButtonGroup(this)), columns(std::max(1, columns))
{
    if (QStyle *style = groupBoxStyle())
        setStyle(style);
    setTitle(ToQString(caption));
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto *item = new QRadioButton(ToQString(items[i]), this);
        item->setObjectName(objectName() + QStringLiteral("Item") + QString::number(i));
        // Blanks that only push a word onto its place are not read out.
        item->setAccessibleName(item->text().simplified());
        item->installEventFilter(this);
        buttons->addButton(item, int(i));
    }
    connect(buttons, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        placeTabStop();
        if (!checked)
            return;
        Application->Dispatch(this, [this] {
            if (OnClick)
                OnClick(this);
        });
    });
    layOutItems();
    placeTabStop();
}

int TRadioGroup::ItemIndex() const
{
    return buttons->checkedId();
}

int TRadioGroup::ItemCount() const
{
    return int(buttons->buttons().size());
}

QAbstractButton *TRadioGroup::Item(int index) const
{
    return buttons->button(index);
}

int TRadioGroup::CaptionShortfall(const QFont &font) const
{
    int shortfall = titleShortfall(this, font);
    for (const QAbstractButton *item : buttons->buttons())
        shortfall = std::max(shortfall, radioItemShortfall(item, font));
    return shortfall;
}

void TRadioGroup::SetItemIndex(int index)
{
    if (QAbstractButton *item = buttons->button(index)) {
        item->setChecked(true);
        return;
    }
    // Clearing needs the group's exclusivity lifted for a moment.
    if (QAbstractButton *checked = buttons->checkedButton()) {
        buttons->setExclusive(false);
        checked->setChecked(false);
        buttons->setExclusive(true);
    }
}

void TRadioGroup::resizeEvent(QResizeEvent *event)
{
    QGroupBox::resizeEvent(event);
    layOutItems();
}

void TRadioGroup::changeEvent(QEvent *event)
{
    QGroupBox::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        layOutItems();
}

bool TRadioGroup::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QGroupBox::eventFilter(watched, event);
    int step = 0;
    switch (static_cast<QKeyEvent *>(event)->key()) {
    case Qt::Key_Up:
    case Qt::Key_Left:
        step = -1;
        break;
    case Qt::Key_Down:
    case Qt::Key_Right:
        step = 1;
        break;
    default:
        return QGroupBox::eventFilter(watched, event);
    }
    const QList<QAbstractButton *> items = buttons->buttons();
    const int from = int(items.indexOf(qobject_cast<QAbstractButton *>(watched)));
    if (from < 0)
        return QGroupBox::eventFilter(watched, event);
    const int count = int(items.size());
    QAbstractButton *next = items[(from + step + count) % count];
    next->setFocus(Qt::OtherFocusReason);
    next->setChecked(true);
    return true;
}

// Tab and Shift+Tab stop at one item only; the others are reached with the arrows or the mouse.
void TRadioGroup::placeTabStop()
{
    const QList<QAbstractButton *> items = buttons->buttons();
    QAbstractButton *stop = buttons->checkedButton();
    if (!stop && !items.isEmpty())
        stop = items.front();
    for (QAbstractButton *item : items)
        item->setFocusPolicy(item == stop ? Qt::StrongFocus : Qt::ClickFocus);
}

void TRadioGroup::layOutItems()
{
    const QList<QAbstractButton *> items = buttons->buttons();
    if (items.isEmpty())
        return;
    // The items share the area below the caption evenly, filling each column top to bottom.
    const int perColumn = int((items.size() + columns - 1) / columns);
    const int captionHeight = fontMetrics().height();
    const int left = 8;
    const int top = captionHeight + 1;
    const int columnWidth = (width() - 10) / columns;
    const int rowHeight = std::max(1, (height() - top - 4) / perColumn);
    for (int i = 0; i < items.size(); ++i) {
        const int column = i / perColumn;
        const int row = i % perColumn;
        items[i]->setGeometry(left + column * columnWidth, top + row * rowHeight, columnWidth - 2,
                              rowHeight);
    }
}
