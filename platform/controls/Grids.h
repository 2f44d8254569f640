// The string grid: a table of cell texts kept apart from the grid's size, shown by a table view.
#pragma once

#include "platform/controls/Control.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QRect>
#include <QTableView>

#include <functional>

// The cell texts of a string grid and its size. A cell may be set anywhere, also outside the
// current size: its text shows once the grid grows to include it, and shrinking drops no text.
// A long text is kept whole, read whole by a screen reader and copied whole, and shown by its
// first 256 characters and an ellipsis. A character that draws nothing or moves others (a line
// break, a tab, a bidirectional mark) is shown by its stand-in, "<U+000A>", as the boxes show it.
// A cell's text is drawn on one line, never wrapped, at any font size.
class TStringGridCells : public QAbstractTableModel {
public:
    explicit TStringGridCells(QObject *parent = nullptr);

    int RowCount() const { return rows; }
    int ColCount() const { return cols; }
    // A count below 1 is taken as 1.
    void SetRowCount(int count);
    void SetColCount(int count);

    String Cell(int col, int row) const;
    void SetCell(int col, int row, const String &text);

    // Between the two, cells written inside the grid send no change notice each; the last
    // EndUpdate sends one for the block that holds them all. Pairs may nest.
    void BeginUpdate();
    void EndUpdate();

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // The grid has no heading rows or columns, so none is read out: Qt's numbers are not.
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    static quint64 key(int col, int row);

    int rows = 5;
    int cols = 5;
    QHash<quint64, QString> texts; // only non-empty cells are kept
    int updates = 0;               // open BeginUpdate calls
    QRect changed;                 // cells written meanwhile, as columns × rows; empty if none
};

// What a screen reader reads of the current cell, from its column, row and text; counted from 0.
using TCellDescription = std::function<String(int col, int row, const String &text)>;

// A grid of texts without heading rows or columns. The mouse selects a cell or a block; nothing
// can be typed into a cell, and rows and columns can be neither moved nor resized. Tab leaves the
// grid for the next control; the copy keys (Ctrl+C and the platform's others) copy the selection.
class TStringGrid : public TControl<QTableView> {
public:
    TStringGrid(QWidget *parent, const char *name, TBounds bounds);

    int RowCount() const { return cells->RowCount(); }
    void SetRowCount(int count);
    int ColCount() const { return cells->ColCount(); }
    void SetColCount(int count);

    String Cells(int col, int row) const { return cells->Cell(col, row); }
    void SetCells(int col, int row, const String &text) { cells->SetCell(col, row, text); }

    // Cells written between the two are shown together, as one change.
    void BeginUpdate() { cells->BeginUpdate(); }
    void EndUpdate() { cells->EndUpdate(); }

    // Width of every column in pixels, without the grid line.
    void SetDefaultColWidth(int width);

    // The selected block as text, one line per row and the cells separated by tabs, an empty
    // cell an empty field; with nothing selected, the current cell; with neither, nothing.
    QString SelectedText() const;

    // Where set, the grid's description for a screen reader is the current cell as this gives
    // it, so that a screen reader arriving in the grid reads the cell it is on.
    TCellDescription CellDescription;

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    // Height of every row in pixels, without the grid line; the grid's own 24.
    void setDefaultRowHeight(int height);
    QModelIndexList copiedCells() const;
    void describeCurrentCell();

    TStringGridCells *cells;
};

// Holds a grid in one update for as long as it lives, whichever way its scope is left.
class TGridUpdate {
public:
    explicit TGridUpdate(TStringGrid *grid) : grid(grid) { grid->BeginUpdate(); }
    ~TGridUpdate() { grid->EndUpdate(); }
    TGridUpdate(const TGridUpdate &) = delete;
    TGridUpdate &operator=(const TGridUpdate &) = delete;

private:
    TStringGrid *grid;
};
