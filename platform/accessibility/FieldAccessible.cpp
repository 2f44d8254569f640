// The entry field as a screen reader reads it: its value, its state, and its text item by item.
#include "platform/accessibility/FieldAccessible.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QList>
#include <QTextBoundaryFinder>
#include <QValidator>

#include <algorithm>

namespace {

// Where the items of a non-empty text start and end, in order: 0, every boundary that starts or
// ends an item as the finder tells it, and the text's end; and whether the end itself ends an
// item, as the end of "abc" ends a word and the end of "abc " does not.
struct ItemBounds {
    QList<qsizetype> at;
    bool endEndsItem = false;
};

ItemBounds itemBounds(QTextBoundaryFinder::BoundaryType type, const QString &text)
{
    constexpr QTextBoundaryFinder::BoundaryReasons itemEdges =
        QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem;
    ItemBounds bounds;
    bounds.at.append(0);
    QTextBoundaryFinder finder(type, text);
    // Each step moves on by a character at least, and the last one reaches the end.
    for (qsizetype at = finder.toNextBoundary(); at > 0; at = finder.toNextBoundary()) {
        if (at >= text.size()) {
            bounds.endEndsItem = (finder.boundaryReasons() & itemEdges) != 0;
            break;
        }
        if (finder.boundaryReasons() & itemEdges)
            bounds.at.append(at);
    }
    bounds.at.append(text.size());
    return bounds;
}

} // namespace

FieldAccessible::FieldAccessible(QLineEdit *field)
    : QAccessibleWidget(field, QAccessible::EditableText)
{
    addControllingSignal(QStringLiteral("textChanged(const QString&)"));
    addControllingSignal(QStringLiteral("returnPressed()"));
}

QLineEdit *FieldAccessible::field() const
{
    return static_cast<QLineEdit *>(widget());
}

QString FieldAccessible::text(QAccessible::Text kind) const
{
    QString read;
    if (kind == QAccessible::Value) {
        if (field()->echoMode() == QLineEdit::Normal)
            read = field()->text();
        else if (field()->echoMode() != QLineEdit::NoEcho)
            read = QString(field()->text().size(), u'*');
    }
    if (read.isEmpty())
        read = QAccessibleWidget::text(kind);
    if (read.isEmpty() && kind == QAccessible::Description)
        read = field()->placeholderText();
    return read;
}

void FieldAccessible::setText(QAccessible::Text kind, const QString &text)
{
    if (kind != QAccessible::Value) {
        QAccessibleWidget::setText(kind, text);
        return;
    }
    QString given = text;
    int position = 0;
    if (const QValidator *validator = field()->validator())
        if (validator->validate(given, position) != QValidator::Acceptable)
            return;
    field()->setText(given);
}

QAccessible::State FieldAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = true;
    state.readOnly = field()->isReadOnly();
    state.passwordEdit = field()->echoMode() != QLineEdit::Normal;
    state.selectableText = true;
    return state;
}

void *FieldAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

void FieldAccessible::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);
}

QString FieldAccessible::attributes(int offset, int *startOffset, int *endOffset) const
{
    // A line edit's text has no attributes.
    *startOffset = *endOffset = offset;
    return {};
}

int FieldAccessible::cursorPosition() const
{
    return field()->cursorPosition();
}

// The cursor's place is the one the field tells; a character stands as far from it as the text
// between them is wide.
QRect FieldAccessible::characterRect(int offset) const
{
    const QString character = text(offset, offset + 1);
    if (character.isEmpty())
        return {};
    const QLineEdit *edit = field();
    const QFontMetrics metrics(edit->font());
    const QString shown = edit->displayText();
    const QRect cursor = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const int x = cursor.center().x() + metrics.horizontalAdvance(shown.left(offset))
                  - metrics.horizontalAdvance(shown.left(edit->cursorPosition()));
    const QRect place(edit->mapToGlobal(QPoint(x, cursor.top())),
                      QSize(metrics.horizontalAdvance(character), metrics.height()));
    return place;
}

int FieldAccessible::selectionCount() const
{
    return field()->hasSelectedText() ? 1 : 0;
}

int FieldAccessible::offsetAtPoint(const QPoint &point) const
{
    return field()->cursorPositionAt(field()->mapFromGlobal(point));
}

void FieldAccessible::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0)
        return;
    *startOffset = field()->selectionStart();
    *endOffset = *startOffset + int(field()->selectedText().size());
}

QString FieldAccessible::text(int startOffset, int endOffset) const
{
    if (startOffset > endOffset || field()->echoMode() != QLineEdit::Normal)
        return {};
    return field()->text().mid(startOffset, endOffset - startOffset);
}

QString FieldAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                          int *startOffset, int *endOffset) const
{
    return item(Side::Before, offset, boundaryType, startOffset, endOffset);
}

QString FieldAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                      int *startOffset, int *endOffset) const
{
    return item(Side::At, offset, boundaryType, startOffset, endOffset);
}

QString FieldAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                         int *startOffset, int *endOffset) const
{
    return item(Side::After, offset, boundaryType, startOffset, endOffset);
}

// The items are the stretches between neighbouring bounds; the one at an offset holds it, and the
// last one holds the end too. The item before an offset is the one before the item there, or, as
// Qt has it, the last one where the text's end ends it; the one after is the one after the item
// there.
QString FieldAccessible::item(Side side, int offset, QAccessible::TextBoundaryType boundaryType,
                              int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = -1;
    if (field()->echoMode() != QLineEdit::Normal)
        return {};
    const QString whole = field()->text();
    const int length = int(whole.size());
    if (offset == -2)
        offset = cursorPosition();
    else if (offset == -1)
        offset = length;
    if (whole.isEmpty() || offset < 0 || offset > length)
        return {};

    QTextBoundaryFinder::BoundaryType type = QTextBoundaryFinder::Grapheme;
    switch (boundaryType) {
    case QAccessible::CharBoundary:
        type = QTextBoundaryFinder::Grapheme;
        break;
    case QAccessible::WordBoundary:
        type = QTextBoundaryFinder::Word;
        break;
    case QAccessible::SentenceBoundary:
        type = QTextBoundaryFinder::Sentence;
        break;
    case QAccessible::LineBoundary:
    case QAccessible::ParagraphBoundary:
        // Qt finds lines by the line feeds alone, in one pass, and answers soundly.
        switch (side) {
        case Side::Before:
            return QAccessibleTextInterface::textBeforeOffset(offset, boundaryType, startOffset,
                                                              endOffset);
        case Side::At:
            return QAccessibleTextInterface::textAtOffset(offset, boundaryType, startOffset,
                                                          endOffset);
        case Side::After:
            return QAccessibleTextInterface::textAfterOffset(offset, boundaryType, startOffset,
                                                             endOffset);
        }
        return {};
    case QAccessible::NoBoundary:
        // The whole text is the one item.
        if (side == Side::At) {
            *startOffset = 0;
            *endOffset = length;
            return whole;
        }
        return {};
    default:
        return {};
    }

    const ItemBounds bounds = itemBounds(type, whole);
    const auto &at = bounds.at;
    const qsizetype last = at.size() - 2; // the last item's index
    const qsizetype here =
        std::min(qsizetype(std::upper_bound(at.begin(), at.end(), offset) - at.begin()) - 1, last);
    qsizetype found = -1;
    switch (side) {
    case Side::Before:
        found = offset == length && bounds.endEndsItem ? last : here - 1;
        break;
    case Side::At:
        // No character stands at the end.
        if (!(type == QTextBoundaryFinder::Grapheme && offset == length))
            found = here;
        break;
    case Side::After:
        if (offset < length && here < last)
            found = here + 1;
        break;
    }
    if (found < 0)
        return {};
    *startOffset = int(at[found]);
    *endOffset = int(at[found + 1]);
    return whole.mid(*startOffset, *endOffset - *startOffset);
}

void FieldAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        field()->deselect();
}

void FieldAccessible::setCursorPosition(int position)
{
    field()->setCursorPosition(position);
}

void FieldAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex == 0)
        field()->setSelection(startOffset, endOffset - startOffset);
}

int FieldAccessible::characterCount() const
{
    return int(field()->text().size());
}

void FieldAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    field()->setCursorPosition(endIndex);
    field()->setCursorPosition(startIndex);
}

void FieldAccessible::deleteText(int startOffset, int endOffset)
{
    field()->setText(field()->text().remove(startOffset, endOffset - startOffset));
}

void FieldAccessible::insertText(int offset, const QString &text)
{
    field()->setText(field()->text().insert(offset, text));
}

void FieldAccessible::replaceText(int startOffset, int endOffset, const QString &text)
{
    field()->setText(field()->text().replace(startOffset, endOffset - startOffset, text));
}
