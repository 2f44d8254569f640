// The entry field as a screen reader reads it: its value, its state, and its text item by item.
#pragma once

#include <QAccessible>
#include <QAccessibleWidget>

class QLineEdit;

// What a screen reader reads of a one-line field, as Qt's own line edit interface gives it, but
// for the text by item (a character, a word or the blank between two, a sentence, a line): Qt 6.4
// answers that by stepping over the text's boundaries, and some questions (the sentence or the
// word at the end of "abc", the word at the start of " 1") keep it stepping for ever, with the
// program's whole event loop. Here each question finds its item among the text's boundaries,
// listed once, and answers in one pass over the text whatever it asks; where Qt answers soundly,
// the answer is Qt's.
class FieldAccessible : public QAccessibleWidget,
                        public QAccessibleTextInterface,
                        public QAccessibleEditableTextInterface {
public:
    explicit FieldAccessible(QLineEdit *field);

    QString text(QAccessible::Text kind) const override;
    void setText(QAccessible::Text kind, const QString &text) override;
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    // QAccessibleTextInterface
    void addSelection(int startOffset, int endOffset) override;
    QString attributes(int offset, int *startOffset, int *endOffset) const override;
    int cursorPosition() const override;
    QRect characterRect(int offset) const override;
    int selectionCount() const override;
    int offsetAtPoint(const QPoint &point) const override;
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    QString text(int startOffset, int endOffset) const override;
    // The item before, at or after the offset, its ends in startOffset and endOffset; nothing,
    // with both ends -1, where there is none. An offset of -1 is the text's end, -2 the cursor.
    // An item ends where the next starts; at the text's end, the item there is the last one.
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int *startOffset, int *endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                         int *endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int *startOffset, int *endOffset) const override;
    void removeSelection(int selectionIndex) override;
    void setCursorPosition(int position) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int characterCount() const override;
    void scrollToSubstring(int startIndex, int endIndex) override;

    // QAccessibleEditableTextInterface
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString &text) override;
    void replaceText(int startOffset, int endOffset, const QString &text) override;

private:
    enum class Side { Before, At, After };

    QLineEdit *field() const;
    QString item(Side side, int offset, QAccessible::TextBoundaryType boundaryType,
                 int *startOffset, int *endOffset) const;
};
