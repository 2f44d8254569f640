// The edit field: one line of text, at most MaxTextLength characters of the user's own.
#include "platform/controls/Edit.h"

#include "platform/kernel/Application.h"
#include "platform/text/PastedText.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QValidator>

#include <algorithm>
#include <limits>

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

// Whether a key edits the field's text: a character typed, or a key that takes text away. A key
// that moves the cursor, selects, undoes or redoes does not, nor does a modifier pressed before
// the key it modifies (Ctrl before Z).
bool editsText(const QKeyEvent *event)
{
    if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete)
        return true;
    for (const QKeySequence::StandardKey taking :
         {QKeySequence::Cut, QKeySequence::DeleteStartOfWord, QKeySequence::DeleteEndOfWord,
          QKeySequence::DeleteEndOfLine, QKeySequence::DeleteCompleteLine})
        if (event->matches(taking))
            return true;
    const QString text = event->text();
    return !text.isEmpty() && text[0].isPrint() && !(event->modifiers() & Qt::ControlModifier);
}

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
// can still be undone itself (a key that edits nothing, Ctrl or Ctrl+Z among them, keeps them); the text, the cursor and the selection stay as they are.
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
        const QString text = !isEnter(event)                            ? event->text()
                             : event->modifiers() & Qt::ControlModifier ? QStringLiteral("\n")
                                                                        : QStringLiteral("\r");
        for (const QChar ch : text)
            typed(ch.unicode());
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
    if (editsText(event))
        forgetOldUndoSteps();
    guarded([&] { QLineEdit::keyPressEvent(event); });
}

// Text composed in an input method or sent by an on-screen keyboard arrives as it is committed,
// and goes in as typing the same characters does: what it replaces is taken away first, as
// Backspace or Delete would, then each character goes in by itself, OnKeyPress seeing it just
// before the field takes it, and a line break (CR, LF or CR LF) is Enter, which OnKeyPress sees
// and the field does not take. The text shown while it is being composed is no typing yet.
void TEdit::inputMethodEvent(QInputMethodEvent *event)
{
    const QString commit = event->commitString();
    const auto lineBreak = [&](qsizetype at) { return commit[at] == u'\r' || commit[at] == u'\n'; };
    if (commit.isEmpty() || (commit.size() == 1 && !lineBreak(0) && !event->replacementLength())) {
        if (!commit.isEmpty()) {
            forgetOldUndoSteps();
            typed(commit[0].unicode());
        }
        guarded([&] { QLineEdit::inputMethodEvent(event); });
        return;
    }
    forgetOldUndoSteps();
    const QList<QInputMethodEvent::Attribute> none;
    if (event->replacementLength() > 0) {
        QInputMethodEvent taken(QString(), none);
        taken.setCommitString(QString(), event->replacementStart(), event->replacementLength());
        guarded([&] { QLineEdit::inputMethodEvent(&taken); });
    }
    for (qsizetype at = 0; at < commit.size();) {
        qsizetype units = 1;
        if (commit[at].isHighSurrogate() && at + 1 < commit.size()
            && commit[at + 1].isLowSurrogate())
            units = 2;
        else if (QStringView(commit).mid(at, 2) == u"\r\n")
            units = 2;
        const bool last = at + units == commit.size();
        const bool enter = lineBreak(at);
        const QString character = enter ? QString() : commit.mid(at, units);
        if (enter)
            typed(u'\r');
        for (const QChar unit : character)
            typed(unit.unicode());
        // The last goes in with the text still being composed.
        if (!enter || last) {
            QInputMethodEvent part(last ? event->preeditString() : QString(),
                                   last ? event->attributes() : none);
            part.setCommitString(character);
            guarded([&] { QLineEdit::inputMethodEvent(&part); });
        }
        at += units;
    }
    event->accept();
}

// Runs OnKeyPress for a character typed, before the field takes it.
void TEdit::typed(TChar key)
{
    if (OnKeyPress)
        Application->Dispatch(this, [&] { OnKeyPress(this, key); });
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
