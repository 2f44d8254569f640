// The edit field: one line of text, at most MaxTextLength characters of the user's own.
#pragma once

#include "platform/controls/Control.h"

#include <QLineEdit>

// A one-line field. OnKeyPress sees each typed character (Enter is 13, Ctrl+Enter 10) before
// the field does. What the user types, pastes or drops may make the text at most MaxTextLength
// characters (UTF-16 units) long: an edit that would make it longer is refused whole, the field
// keeps its text, and OnTextTooLong runs. Of a text pasted or dropped, the field takes the first
// line (PastedText.h). Text committed by an input method goes in as typing it does, a line break
// in it as Enter. SetText sets any text, as given.
// At its edges: a text of MaxTextLength units is taken, one more refused; where the platform has
// a primary selection (X), the middle button inserts it once at the click and Ctrl+Shift+Insert
// over the selection, the clipboard left alone; the undo steps cover at least 16 × MaxTextLength
// characters gone in or out before they are forgotten, and only an edit forgets them.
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
    void typed(TChar key);
    template <class Edit>
    void guarded(Edit edit);
    void forgetOldUndoSteps();
    void pasteLine(const QString &pasted, bool overSelection);
    void endUndoStep();

    LengthGuard *guard;
    QString lastText;         // the text as the last change left it
    qsizetype undoCovers = 0; // characters gone in or out since the undo steps were forgotten
};
