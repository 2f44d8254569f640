// The controls the form is written against, on Qt Widgets.
#include "Controls.h"

#include "Forms.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QButtonGroup>
#include <QFile>
#include <QImageReader>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QRadioButton>
#include <QStyleFactory>
#include <QStyleOption>
#include <qdrawutil.h>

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

QAccessibleInterface *accessibleControl(const QString &className, QObject *object)
{
    if (className == QLatin1String("TLabel"))
        return new LabelAccessible(static_cast<QLabel *>(object));
    if (className == QLatin1String("TPanel"))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Grouping);
    if (className == QLatin1String("TForm"))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
    return nullptr;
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

TRadioGroup::TRadioGroup(QWidget *parent, const char *name, TBounds bounds, const String &caption,
                         const std::vector<String> &items, int columns)
    : TControl(parent, name, bounds), buttons(new QButtonGroup(this)), columns(std::max(1, columns))
{
    if (QStyle *style = groupBoxStyle())
        setStyle(style);
    setTitle(ToQString(caption));
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto *item = new QRadioButton(ToQString(items[i]), this);
        item->setObjectName(objectName() + QStringLiteral("Item%1").arg(i));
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
        items[i]->setGeometry(left + column * columnWidth, top + row * rowHeight,
                              columnWidth - 2, rowHeight);
    }
}
