// The controls the form is written against, on Qt Widgets: label, edit field, button, panel,
// group box and radio group. Each offers the properties the form reads and writes as getter and
// setter pairs, and its events as plain callbacks run through the application's dispatch point.
//
// Spelling: the form, and a test when it acts on the window as the user does, use this layer's
// capitalised members only (Text, SetText, SetVisible, SetFocus, Click, ...). The lower-case
// members each control inherits from its Qt widget are the layer's own means, open to a test only
// to check what Qt draws or reports (geometry, fonts, focus, accessibility).
#pragma once

#include "platform/Emboldening.h"
#include "platform/SysUtils.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <vector>

class QAbstractButton;
class QButtonGroup;

using TObject = QObject;
using TChar = char16_t;
using TNotifyEvent = std::function<void(TObject *Sender)>;
using TKeyPressEvent = std::function<void(TObject *Sender, TChar &Key)>;

// Left, top, width and height in pixels inside the parent.
struct TBounds {
    int Left, Top, Width, Height;
};

// Qt text from the program's UTF-8 text and back.
QString ToQString(const String &s);
String FromQString(const QString &s);

// Gives the layer's labels, panels and forms the accessible interfaces a screen reader reads,
// chosen by the control's type; each of them calls it when made, and once is enough. Qt asks
// for an interface with the name of the object's class, then with each base class's, and has
// interfaces of its own for QLabel and QFrame: TLabel and TPanel carry Q_OBJECT so that Qt asks
// with their own names before it reaches those.
void InstallAccessibleInterfaces();

// A control with a caption, which its window fits to it when first shown (see Captions.h).
class TCaptioned {
public:
    virtual ~TCaptioned() = default;

    // How many pixels the caption lacks to show whole in the control with the given font; 0 when
    // it fits.
    virtual int CaptionShortfall(const QFont &font) const = 0;
};

// What every control shares: its name, its place in the parent, and whether it is shown.
template <class Widget>
class TControl : public Widget {
public:
    TControl(QWidget *parent, const char *name, TBounds bounds) : Widget(parent)
    {
        this->setObjectName(QString::fromLatin1(name));
        this->setGeometry(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
    }

    // The control's own visibility, whatever its parent's.
    bool Visible() const { return !this->isHidden(); }
    void SetVisible(bool visible) { this->setVisible(visible); }

    // Gives the control the keyboard focus.
    void SetFocus() { this->setFocus(Qt::OtherFocusReason); }

    // What a screen reader reads the control by, where its caption does not say it.
    void SetAccessibleName(const String &name) { this->setAccessibleName(ToQString(name)); }

    // The caption in the bold weight of the control's font, emboldened where that would look
    // regular (see Emboldening.h).
    void SetBold(bool bold)
    {
        QFont font = this->font();
        font.setBold(bold);
        this->setFont(font);
        if (bold)
            EmboldenBoldCaptions(this);
    }
};

// A caption that sizes itself to its text, growing to the right. A label given an accessible
// name names the value it shows, and a screen reader reads both: "name: caption". The caption
// has room up to the next control on its row or the edge of its parent.
class TLabel : public TControl<QLabel>, public TCaptioned {
    Q_OBJECT

public:
    TLabel(QWidget *parent, const char *name, TBounds bounds, const String &caption);

    String Caption() const;
    void SetCaption(const String &caption);

    int CaptionShortfall(const QFont &font) const override;

protected:
    void changeEvent(QEvent *event) override;
};

// A one-line field. OnKeyPress sees each typed character (Enter is 13, Ctrl+Enter 10) before
// the field does. What the user types, pastes or drops may make the text at most MaxTextLength
// characters (UTF-16 units) long: an edit that would make it longer is refused whole, the field
// keeps its text, and OnTextTooLong runs. SetText sets any text, as given.
class TEdit : public TControl<QLineEdit> {
public:
    static constexpr int MaxTextLength = 4096;

    TEdit(QWidget *parent, const char *name, TBounds bounds, const String &text = {});

    String Text() const;
    void SetText(const String &text);

    TKeyPressEvent OnKeyPress;
    TNotifyEvent OnTextTooLong;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    class LengthGuard;

    bool takes(const QString &inserted, bool replacesSelection) const;
    void refuse();
    template <class Edit>
    void guarded(Edit edit);
    void forgetOldUndoSteps();

    LengthGuard *guard;
    QString lastText;         // the text as the last change left it
    qsizetype undoCovers = 0; // characters gone in or out since the undo steps were forgotten
};

// A push button; a click, Enter or the space bar on it runs OnClick. Never a default button.
class TButton : public TControl<QPushButton>, public TCaptioned {
public:
    TButton(QWidget *parent, const char *name, TBounds bounds, const String &caption);

    // Presses the button as a click does.
    void Click() { this->click(); }

    int CaptionShortfall(const QFont &font) const override;

    TNotifyEvent OnClick;

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

// A raised, captionless panel that holds other controls; a screen reader sees it as a group.
class TPanel : public TControl<QFrame> {
    Q_OBJECT

public:
    TPanel(QWidget *parent, const char *name, TBounds bounds);
};

// A framed group of controls under a caption.
class TGroupBox : public TControl<QGroupBox>, public TCaptioned {
public:
    TGroupBox(QWidget *parent, const char *name, TBounds bounds, const String &caption);

    int CaptionShortfall(const QFont &font) const override;
};

// A captioned group of mutually exclusive items laid out in Columns columns. ItemIndex is -1
// while nothing is selected; OnClick runs when the user selects another item. The group is one
// tab stop, on its selected item or else its first; the arrow keys select the next or previous
// item, going round. Its caption is its title and every item's, all in the group's font.
class TRadioGroup : public TControl<QGroupBox>, public TCaptioned {
public:
    TRadioGroup(QWidget *parent, const char *name, TBounds bounds, const String &caption,
                const std::vector<String> &items, int columns);

    int ItemIndex() const;
    void SetItemIndex(int index);
    int Columns() const { return columns; }

    // The items in order, named after the group with "Item" and their index ("RadioGroup1Item0").
    int ItemCount() const;
    QAbstractButton *Item(int index) const;

    int CaptionShortfall(const QFont &font) const override;

    TNotifyEvent OnClick;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void layOutItems();
    void placeTabStop();

    QButtonGroup *buttons;
    int columns;
};
