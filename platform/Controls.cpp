// The controls the form is written against, on Qt Widgets.
#include "platform/Controls.h"

#include "platform/Forms.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QButtonGroup>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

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
    return std::max(lacking(textWidth(font, item->text()), contents.width()),
                    lacking(QFontMetrics(font).height(), contents.height()));
}

int titleShortfall(const QGroupBox *group, const QFont &font)
{
    if (group->title().isEmpty())
        return 0;
    return lacking(textWidth(font, group->title()) + 2 * titleIndent, group->width());
}

// The room a label has to grow into: up to the nearest sibling to its right that shares its
// row, or up to the inside of its parent's frame.
int labelRoom(const QLabel *label)
{
    const QWidget *parent = label->parentWidget();
    if (!parent)
        return INT_MAX;
    const QRect own = label->geometry();
    int end = parent->contentsRect().right() + 1;
    for (const QWidget *sibling : parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        const QRect other = sibling->geometry();
        if (sibling == label || other.left() < own.left())
            continue;
        if (other.top() <= own.bottom() && other.bottom() >= own.top())
            end = std::min(end, other.left());
    }
    return end - own.left();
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
    return lacking(QFontMetrics(font).horizontalAdvance(text()), labelRoom(this));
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

TEdit::TEdit(QWidget *parent, const char *name, TBounds bounds, const String &text)
    : TControl(parent, name, bounds)
{
    // A field holds whatever is typed or pasted into it, however long.
    setMaxLength(std::numeric_limits<int>::max());
    SetText(text);
}

String TEdit::Text() const
{
    return FromQString(text());
}

void TEdit::SetText(const String &text)
{
    setText(ToQString(text));
}

void TEdit::keyPressEvent(QKeyEvent *event)
{
    if (OnKeyPress) {
        const QString typed = isEnter(event) ? QStringLiteral("\r") : event->text();
        for (const QChar ch : typed) {
            TChar key = ch.unicode();
            Application->Dispatch(this, [&] { OnKeyPress(this, key); });
        }
    }
    QLineEdit::keyPressEvent(event);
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
