// The string grid on Qt's model/view.
#include "platform/controls/Grids.h"

#include "platform/text/VisibleText.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>

#include <algorithm>

namespace {

// A cell shows no more than this many characters of its text, then an ellipsis; the view elides
// that further to the cell's width. The view lays out the whole of what it is given on every
// paint, and a cell is far narrower than this.
constexpr qsizetype shownLength = 256;

// A character that draws nothing or moves others shows as the boxes show it, by a stand-in that
// names it (VisibleText.h): a refused value that began with a line break showed as its empty first
// line, elided to a bare ellipsis, where the error box named it '<U+000A>12'.
QString shownText(const QString &text)
{
    if (text.size() <= shownLength)
        return WithVisibleCharacters(text);
    qsizetype cut = shownLength;
    if (text.at(cut).isLowSurrogate())
        --cut;
    return WithVisibleCharacters(text.left(cut)) + QChar(0x2026);
}

} // namespace

TStringGridCells::TStringGridCells(QObject *parent) : QAbstractTableModel(parent)
{
}

quint64 TStringGridCells::key(int col, int row)
{
    return (quint64(quint32(col)) << 32) | quint32(row);
}

void TStringGridCells::SetRowCount(int count)
{
    count = std::max(1, count);
    if (count > rows) {
        beginInsertRows({}, rows, count - 1);
        rows = count;
        endInsertRows();
    } else if (count < rows) {
        beginRemoveRows({}, count, rows - 1);
        rows = count;
        endRemoveRows();
    }
}

void TStringGridCells::SetColCount(int count)
{
    count = std::max(1, count);
    if (count > cols) {
        beginInsertColumns({}, cols, count - 1);
        cols = count;
        endInsertColumns();
    } else if (count < cols) {
        beginRemoveColumns({}, count, cols - 1);
        cols = count;
        endRemoveColumns();
    }
}

String TStringGridCells::Cell(int col, int row) const
{
    return FromQString(texts.value(key(col, row)));
}

void TStringGridCells::SetCell(int col, int row, const String &text)
{
    if (text.empty()) {
        if (texts.remove(key(col, row)) == 0)
            return;
    } else {
        texts.insert(key(col, row), ToQString(text));
    }
    if (col >= 0 && col < cols && row >= 0 && row < rows) {
        if (updates > 0) {
            changed |= QRect(col, row, 1, 1);
            return;
        }
        const QModelIndex cell = index(row, col);
        emit dataChanged(cell, cell, {Qt::DisplayRole});
    }
}

void TStringGridCells::BeginUpdate()
{
    ++updates;
}

void TStringGridCells::EndUpdate()
{
    if (updates == 0 || --updates > 0)
        return;
    // The grid may have shrunk since a cell was written.
    const QRect block = changed & QRect(0, 0, cols, rows);
    changed = QRect();
    if (block.isEmpty())
        return;
    emit dataChanged(index(block.top(), block.left()), index(block.bottom(), block.right()),
                     {Qt::DisplayRole});
}

int TStringGridCells::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : rows;
}

int TStringGridCells::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : cols;
}

QVariant TStringGridCells::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    if (role == Qt::DisplayRole)
        return shownText(texts.value(key(index.column(), index.row())));
    if (role == Qt::AccessibleTextRole)
        return texts.value(key(index.column(), index.row()));
    return {};
}

QVariant TStringGridCells::headerData(int, Qt::Orientation, int) const
{
    return {};
}

Qt::ItemFlags TStringGridCells::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

TStringGrid::TStringGrid(QWidget *parent, const char *name, TBounds bounds)
    : TControl(parent, name, bounds), cells(new TStringGridCells(this))
{
    // Hidden before the model comes, the headers are never asked for a size that fits
    // their captions, which would take text layout in a bold font for every section.
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setModel(cells);
    for (QHeaderView *header : {horizontalHeader(), verticalHeader()}) {
        header->setSectionResizeMode(QHeaderView::Fixed);
        header->setSectionsMovable(false);
        header->setMinimumSectionSize(1);
    }
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setDragEnabled(false);
    setWordWrap(false);
    setShowGrid(true);
    setTabKeyNavigation(false);
    // At a fractional display scale the viewport's edge falls inside a device pixel, and the
    // viewport's own fill would cover the frame there; the grid fills under the frame instead.
    viewport()->setAutoFillBackground(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    SetDefaultColWidth(64);
    setDefaultRowHeight(24);
}

// The view lays itself out at once, not when the event loop next gets to it: the layout shows or
// hides the scroll bars, and a layout after the repaint would repaint every cell again.
void TStringGrid::SetRowCount(int count)
{
    cells->SetRowCount(count);
    executeDelayedItemsLayout();
}

void TStringGrid::SetColCount(int count)
{
    cells->SetColCount(count);
    executeDelayedItemsLayout();
}

// A section of the view includes the 1-pixel grid line drawn at its far edge.
void TStringGrid::SetDefaultColWidth(int width)
{
    horizontalHeader()->setDefaultSectionSize(width + 1);
}

void TStringGrid::setDefaultRowHeight(int height)
{
    verticalHeader()->setDefaultSectionSize(height + 1);
}

QModelIndexList TStringGrid::copiedCells() const
{
    QModelIndexList chosen = selectionModel()->selectedIndexes();
    if (chosen.isEmpty() && currentIndex().isValid())
        chosen.append(currentIndex());
    return chosen;
}

QString TStringGrid::SelectedText() const
{
    const QModelIndexList chosen = copiedCells();
    if (chosen.isEmpty())
        return {};
    int top = chosen.front().row(), bottom = top;
    int left = chosen.front().column(), right = left;
    for (const QModelIndex &index : chosen) {
        top = std::min(top, index.row());
        bottom = std::max(bottom, index.row());
        left = std::min(left, index.column());
        right = std::max(right, index.column());
    }
    QStringList lines;
    for (int row = top; row <= bottom; ++row) {
        QStringList fields;
        for (int col = left; col <= right; ++col) {
            QString text = ToQString(Cells(col, row));
            // A tab or line break inside a cell would split it into several on pasting.
            for (QChar &ch : text)
                if (ch == u'\t' || ch == u'\n' || ch == u'\r')
                    ch = u' ';
            fields.append(text);
        }
        lines.append(fields.join(u'\t'));
    }
    return lines.join(u'\n');
}

bool TStringGrid::event(QEvent *event)
{
    if (event->type() == QEvent::Paint) {
        QPainter painter(this);
        painter.fillRect(contentsRect(), palette().base());
    }
    return QTableView::event(event);
}

void TStringGrid::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Copy)) {
        if (!copiedCells().isEmpty())
            QGuiApplication::clipboard()->setText(SelectedText());
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

// The view makes its first cell current as the grid gets the focus; Qt tells a screen reader of
// the focus after the grid's focus-in, so the description names the cell the focus arrives on.
void TStringGrid::focusInEvent(QFocusEvent *event)
{
    QTableView::focusInEvent(event);
    describeCurrentCell();
}

void TStringGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    describeCurrentCell();
}

void TStringGrid::describeCurrentCell()
{
    const QModelIndex current = currentIndex();
    if (!CellDescription || !current.isValid())
        return;
    const QString description = ToQString(
        CellDescription(current.column(), current.row(), Cells(current.column(), current.row())));
    if (description != accessibleDescription())
        setAccessibleDescription(description);
}
