// The string grid: its cell store, its size rules and what the view lets the user do.
#include "platform/controls/Grids.h"
#include "tests/support/Printers.h"

#include <QAbstractItemModelTester>
#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyleOptionViewItem>
#include <QTest>

#include <limits>
#include <stdexcept>

class GridTest : public QObject {
    Q_OBJECT

private slots:
    void startsWithFiveByFiveEmptyCells();
    void countBelowOneCountsAsOne_data();
    void countBelowOneCountsAsOne();
    void cellOutsideTheGridShowsWhenItGrows();
    void shrinkingKeepsEveryText();
    void emptyTextBlanksACell();
    void anyCoordinateIsSafe();
    void viewShowsTheStore();
    void bulkWriteSendsOneNoticeForItsBlock();
    void bulkWriteNoticeFitsWhatIsLeftOfTheGrid();
    void updateEndsHoweverItsScopeIsLeft();
    void cellsCannotBeEditedAndSelectAsABlock();
    void cellSizeIncludesOnePixelLine();
    void linesDrawnBetweenCells();
    void sizeNoticesNameTheLinesThatChange_data();
    void sizeNoticesNameTheLinesThatChange();
    void modelStaysConsistentOnEveryPath_data();
    void modelStaysConsistentOnEveryPath();
    void longCellShownShortKeptWhole_data();
    void longCellShownShortKeptWhole();
    void cellShowsWhatDrawsNothingByItsStandIn_data();
    void cellShowsWhatDrawsNothingByItsStandIn();

    // Copying
    void copiesTheSelection_data();
    void copiesTheSelection();
    void everyCopyKeyCopies_data();
    void everyCopyKeyCopies();
    void blockDraggedWithTheMouseCopies();
    void nothingToCopyLeavesTheClipboard();
    void copyingChangesNoCell();
    void resizedGridIsLaidOutAtOnce();
};

namespace {

// A shown 4 × 3 grid: row 0 "1 2 3", row 1 "4 _ 6", row 2 "a b _", row 3 "x\ty _ z".
void fillExample(TStringGrid &grid)
{
    grid.SetColCount(3);
    grid.SetRowCount(4);
    const char *texts[4][3] = {{"1", "2", "3"}, {"4", "", "6"}, {"a", "b", ""}, {"x\ty", "", "z"}};
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 3; ++col)
            grid.SetCells(col, row, texts[row][col]);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    grid.SetFocus();
}

} // namespace

void GridTest::startsWithFiveByFiveEmptyCells()
{
    TStringGrid grid(nullptr, "Grid", {0, 0, 200, 120});
    QCOMPARE(grid.RowCount(), 5);
    QCOMPARE(grid.ColCount(), 5);
    QCOMPARE(grid.model()->rowCount(), 5);
    QCOMPARE(grid.model()->columnCount(), 5);
    for (int col = 0; col < 5; ++col)
        for (int row = 0; row < 5; ++row)
            QCOMPARE(grid.Cells(col, row), String());
}

void GridTest::countBelowOneCountsAsOne_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("shown");
    QTest::newRow("zero") << 0 << 1;
    QTest::newRow("negative") << -7 << 1;
    QTest::newRow("least integer") << std::numeric_limits<int>::min() << 1;
    QTest::newRow("one") << 1 << 1;
    QTest::newRow("hundred") << 100 << 100;
}

void GridTest::countBelowOneCountsAsOne()
{
    QFETCH(int, count);
    QFETCH(int, shown);
    TStringGridCells cells;
    QAbstractItemModelTester tester(&cells, QAbstractItemModelTester::FailureReportingMode::QtTest);
    cells.SetRowCount(count);
    cells.SetColCount(count);
    QCOMPARE(cells.RowCount(), shown);
    QCOMPARE(cells.ColCount(), shown);
    QCOMPARE(cells.rowCount(), shown);
    QCOMPARE(cells.columnCount(), shown);
}

void GridTest::cellOutsideTheGridShowsWhenItGrows()
{
    TStringGridCells cells;
    QAbstractItemModelTester tester(&cells, QAbstractItemModelTester::FailureReportingMode::QtTest);
    cells.SetRowCount(2);
    cells.SetColCount(2);
    cells.SetCell(4, 3, "17");
    QCOMPARE(cells.Cell(4, 3), String("17"));
    cells.SetRowCount(4);
    cells.SetColCount(5);
    QCOMPARE(cells.data(cells.index(3, 4)).toString(), QStringLiteral("17"));
}

void GridTest::shrinkingKeepsEveryText()
{
    TStringGridCells cells;
    QAbstractItemModelTester tester(&cells, QAbstractItemModelTester::FailureReportingMode::QtTest);
    cells.SetCell(0, 0, "a");
    cells.SetCell(4, 4, "ё");
    cells.SetRowCount(1);
    cells.SetColCount(1);
    QCOMPARE(cells.Cell(4, 4), String("ё"));
    cells.SetRowCount(5);
    cells.SetColCount(5);
    QCOMPARE(cells.data(cells.index(4, 4)).toString(), QStringLiteral("ё"));
    QCOMPARE(cells.data(cells.index(0, 0)).toString(), QStringLiteral("a"));
}

void GridTest::emptyTextBlanksACell()
{
    TStringGridCells cells;
    QAbstractItemModelTester tester(&cells, QAbstractItemModelTester::FailureReportingMode::QtTest);
    cells.SetCell(1, 2, "x");
    cells.SetCell(1, 2, "");
    QCOMPARE(cells.Cell(1, 2), String());
    QCOMPARE(cells.data(cells.index(2, 1)).toString(), QString());
}

void GridTest::anyCoordinateIsSafe()
{
    TStringGridCells cells;
    const int far = std::numeric_limits<int>::max();
    const int least = std::numeric_limits<int>::min();
    cells.SetCell(far, far, "far");
    cells.SetCell(least, -1, "least");
    cells.SetCell(-1, least, "other");
    QCOMPARE(cells.Cell(far, far), String("far"));
    QCOMPARE(cells.Cell(least, -1), String("least"));
    QCOMPARE(cells.Cell(-1, least), String("other"));
    QCOMPARE(cells.Cell(far, least), String());
}

void GridTest::viewShowsTheStore()
{
    TStringGrid grid(nullptr, "Grid", {0, 0, 200, 120});
    grid.SetCells(1, 0, "58");
    QCOMPARE(grid.model()->data(grid.model()->index(0, 1)).toString(), QStringLiteral("58"));
    QSignalSpy changed(grid.model(), &QAbstractItemModel::dataChanged);
    grid.SetCells(2, 3, "64");
    QCOMPARE(changed.size(), 1);
    grid.SetCells(7, 7, "outside");
    QCOMPARE(changed.size(), 1);
}

namespace {

// The block a change notice covers, as (left, top, right, bottom) in columns and rows.
QRect noticed(const QList<QVariant> &notice)
{
    const auto topLeft = notice.at(0).value<QModelIndex>();
    const auto bottomRight = notice.at(1).value<QModelIndex>();
    return QRect(QPoint(topLeft.column(), topLeft.row()),
                 QPoint(bottomRight.column(), bottomRight.row()));
}

} // namespace

void GridTest::bulkWriteSendsOneNoticeForItsBlock()
{
    TStringGridCells cells;
    QAbstractItemModelTester tester(&cells, QAbstractItemModelTester::FailureReportingMode::QtTest);
    cells.SetCell(0, 0, "kept");
    QSignalSpy changed(&cells, &QAbstractItemModel::dataChanged);
    cells.BeginUpdate();
    cells.SetCell(1, 2, "a");
    cells.BeginUpdate();
    cells.SetCell(3, 0, "b");
    cells.SetCell(9, 9, "outside");
    cells.EndUpdate();
    cells.SetCell(2, 4, "c");
    cells.SetCell(0, 0, "");
    QCOMPARE(changed.size(), 0);
    QCOMPARE(cells.data(cells.index(2, 1)).toString(), QStringLiteral("a"));
    cells.EndUpdate();
    QCOMPARE(changed.size(), 1);
    QCOMPARE(noticed(changed.front()), QRect(QPoint(0, 0), QPoint(3, 4)));
    QCOMPARE(changed.front().at(2).value<QList<int>>(), QList<int>{Qt::DisplayRole});

    cells.SetCell(4, 4, "d"); // outside an update each cell is noticed at once
    QCOMPARE(changed.size(), 2);
    QCOMPARE(noticed(changed.back()), QRect(4, 4, 1, 1));
}

void GridTest::bulkWriteNoticeFitsWhatIsLeftOfTheGrid()
{
    TStringGridCells cells;
    QAbstractItemModelTester tester(&cells, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy changed(&cells, &QAbstractItemModel::dataChanged);
    cells.BeginUpdate();
    cells.SetCell(1, 1, "a");
    cells.SetCell(4, 3, "b");
    cells.SetRowCount(2);
    cells.SetColCount(3);
    cells.EndUpdate();
    QCOMPARE(changed.size(), 1);
    QCOMPARE(noticed(changed.front()), QRect(QPoint(1, 1), QPoint(2, 1)));

    cells.BeginUpdate();
    cells.SetCell(2, 4, "beyond");
    cells.SetCell(0, 0, ""); // already empty: nothing changes
    cells.EndUpdate();
    QCOMPARE(changed.size(), 1);

    cells.BeginUpdate();
    cells.SetCell(1, 0, "x");
    cells.SetRowCount(1);
    cells.SetColCount(1);
    cells.EndUpdate();
    QCOMPARE(changed.size(), 1);
}

void GridTest::updateEndsHoweverItsScopeIsLeft()
{
    TStringGrid grid(nullptr, "Grid", {0, 0, 200, 120});
    QSignalSpy changed(grid.model(), &QAbstractItemModel::dataChanged);
    try {
        const TGridUpdate update(&grid);
        grid.SetCells(1, 1, "1");
        throw std::runtime_error("stopped");
    } catch (const std::runtime_error &) {
    }
    QCOMPARE(changed.size(), 1);
    grid.EndUpdate(); // one end too many changes nothing
    grid.SetCells(2, 2, "2");
    QCOMPARE(changed.size(), 2);
    QCOMPARE(grid.Cells(1, 1), String("1"));
}

void GridTest::cellsCannotBeEditedAndSelectAsABlock()
{
    TStringGrid grid(nullptr, "Grid", {0, 0, 200, 120});
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QCOMPARE(grid.editTriggers(), QAbstractItemView::NoEditTriggers);
    QVERIFY(!(grid.model()->flags(grid.model()->index(0, 0)) & Qt::ItemIsEditable));
    QVERIFY(grid.horizontalHeader()->isHidden());
    QVERIFY(grid.verticalHeader()->isHidden());
    QCOMPARE(grid.horizontalHeader()->sectionResizeMode(0), QHeaderView::Fixed);

    const QRect first = grid.visualRect(grid.model()->index(0, 0));
    const QRect last = grid.visualRect(grid.model()->index(1, 2));
    QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, first.center());
    QTest::mouseMove(grid.viewport(), last.center());
    QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, last.center());
    QCOMPARE(grid.selectionModel()->selectedIndexes().size(), 6);

    QTest::keyClicks(&grid, "9");
    QCOMPARE(grid.Cells(2, 1), String());
}

void GridTest::cellSizeIncludesOnePixelLine()
{
    TStringGrid grid(nullptr, "Grid", {0, 0, 200, 120});
    grid.SetDefaultColWidth(34);
    QCOMPARE(grid.columnWidth(0), 35);
    QCOMPARE(grid.rowHeight(0), 25);
}

// A one-pixel line of the style's grid colour runs down the far edge of every column and along
// the far edge of every row; inside a cell the base shows.
void GridTest::linesDrawnBetweenCells()
{
    TStringGrid grid(nullptr, "Grid", {0, 0, 200, 120});
    grid.SetDefaultColWidth(34);
    grid.SetRowCount(3);
    grid.SetColCount(3);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    grid.selectionModel()->clear(); // no cell drawn as the current one
    // The whole grid, as the fill under its cells is its own and the cells are its viewport's.
    const QImage image = grid.grab().toImage();
    const qreal scale = image.devicePixelRatio();
    const auto pixel = [&](int x, int y) {
        const QPoint at = grid.viewport()->mapTo(&grid, QPoint(x, y));
        return image.pixelColor(QPoint(qRound(at.x() * scale), qRound(at.y() * scale)));
    };
    QStyleOptionViewItem option;
    option.initFrom(&grid);
    const QColor line = QColor::fromRgba(
        QRgb(grid.style()->styleHint(QStyle::SH_Table_GridLineColor, &option, &grid)));
    const QColor base = grid.palette().color(QPalette::Base);
    QVERIFY(line != base);
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 2; ++col) {
            const QRect cell = grid.visualRect(grid.model()->index(row, col));
            QCOMPARE(cell.size(), QSize(34, 24));
            QCOMPARE(pixel(cell.center().x(), cell.center().y()), base);
            QCOMPARE(pixel(cell.right(), cell.center().y()), base);
            QCOMPARE(pixel(cell.right() + 1, cell.center().y()), line); // the column's line
            QCOMPARE(pixel(cell.center().x(), cell.bottom()), base);
            QCOMPARE(pixel(cell.center().x(), cell.bottom() + 1), line); // the row's line
        }
}

void GridTest::sizeNoticesNameTheLinesThatChange_data()
{
    QTest::addColumn<QSize>("from"); // columns × rows
    QTest::addColumn<QSize>("to");
    QTest::addColumn<QString>("notices"); // each as kind first-last
    QTest::newRow("grows") << QSize(5, 5) << QSize(7, 100) << "rows+ 5-99, columns+ 5-6";
    QTest::newRow("shrinks") << QSize(5, 5) << QSize(2, 1) << "rows- 1-4, columns- 2-4";
    QTest::newRow("by one") << QSize(5, 5) << QSize(6, 4) << "rows- 4-4, columns+ 5-5";
    QTest::newRow("to the storage's size and back")
        << QSize(100, 100) << QSize(1, 1) << "rows- 1-99, columns- 1-99";
    QTest::newRow("unchanged") << QSize(5, 5) << QSize(5, 5) << "";
}

// A view keeps as many lines as the model's notices tell it of; one line too many or too few in
// a notice leaves the grid showing a wrong number of them.
void GridTest::sizeNoticesNameTheLinesThatChange()
{
    QFETCH(QSize, from);
    QFETCH(QSize, to);
    QFETCH(QString, notices);
    TStringGrid grid(nullptr, "Grid", {0, 0, 200, 120});
    grid.SetColCount(from.width());
    grid.SetRowCount(from.height());
    QStringList heard;
    QAbstractItemModel *model = grid.model();
    const auto hear = [&](const char *kind) {
        return [&heard, kind](const QModelIndex &, int first, int last) {
            heard.append(QStringLiteral("%1 %2-%3").arg(kind).arg(first).arg(last));
        };
    };
    connect(model, &QAbstractItemModel::rowsInserted, this, hear("rows+"));
    connect(model, &QAbstractItemModel::rowsRemoved, this, hear("rows-"));
    connect(model, &QAbstractItemModel::columnsInserted, this, hear("columns+"));
    connect(model, &QAbstractItemModel::columnsRemoved, this, hear("columns-"));
    grid.SetRowCount(to.height());
    grid.SetColCount(to.width());
    QCOMPARE(heard.join(QStringLiteral(", ")), notices);
    QCOMPARE(grid.horizontalHeader()->count(), to.width());
    QCOMPARE(grid.verticalHeader()->count(), to.height());
}

void GridTest::modelStaysConsistentOnEveryPath_data()
{
    // Steps separated by "|": "rows N", "cols N", "cell COL ROW TEXT" ("-" for an empty text),
    // "begin" and "end" of an update.
    QTest::addColumn<QString>("steps");
    QTest::newRow("growing and shrinking")
        << "rows 100|cols 100|cell 99 99 a|rows 1|cols 1|rows 5|cols 5|cell 0 0 b";
    QTest::newRow("cells on the last row and column")
        << "rows 3|cols 4|cell 3 2 a|cell 0 2 b|cell 3 0 c|cell 3 2 -";
    QTest::newRow("cells one past the last row and column")
        << "rows 3|cols 4|cell 4 0 a|cell 0 3 b|cell 4 3 c|cell 4 0 -|cell 0 3 -";
    QTest::newRow("one update over the edges")
        << "rows 3|cols 4|begin|cell 3 2 a|cell 4 2 b|cell 3 3 c|cell 0 0 d|end";
    QTest::newRow("shrunk within an update")
        << "begin|cell 4 4 a|cell 1 1 b|rows 2|cols 2|end|begin|cell 2 1 c|rows 1|end";
    QTest::newRow("grown within an update") << "rows 1|cols 1|begin|cell 3 3 a|rows 4|cols 4|end";
    QTest::newRow("nested updates") << "begin|cell 1 1 a|begin|cell 4 0 b|end|cell 5 5 c|end";
}

// What the form does to its grids, watched by Qt's own model checks: every notice names rows and
// columns that exist, and the view shows each text written inside the grid.
void GridTest::modelStaysConsistentOnEveryPath()
{
    QFETCH(QString, steps);
    TStringGrid grid(nullptr, "Grid", {0, 0, 200, 120});
    QAbstractItemModelTester tester(grid.model(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QMap<QPair<int, int>, QString> written;
    for (const QString &step : steps.split(u'|')) {
        const QStringList word = step.split(u' ');
        if (word[0] == u"rows")
            grid.SetRowCount(word[1].toInt());
        else if (word[0] == u"cols")
            grid.SetColCount(word[1].toInt());
        else if (word[0] == u"begin")
            grid.BeginUpdate();
        else if (word[0] == u"end")
            grid.EndUpdate();
        else {
            const QString text = word[3] == u"-" ? QString() : word[3];
            grid.SetCells(word[1].toInt(), word[2].toInt(), FromQString(text));
            written[{word[1].toInt(), word[2].toInt()}] = text;
        }
        if (QTest::currentTestFailed())
            QFAIL(qPrintable(QStringLiteral("after \"%1\"").arg(step)));
    }
    QCOMPARE(grid.model()->rowCount(), grid.RowCount());
    QCOMPARE(grid.model()->columnCount(), grid.ColCount());
    for (auto cell = written.cbegin(); cell != written.cend(); ++cell) {
        const auto [col, row] = cell.key();
        if (col < grid.ColCount() && row < grid.RowCount())
            QCOMPARE(grid.model()->index(row, col).data().toString(), cell.value());
    }
}

// Copying

void GridTest::longCellShownShortKeptWhole_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("drawn"); // what the view is given to draw
    const QString ellipsis(QChar(0x2026));
    QTest::newRow("ten megabytes")
        << QString(10'000'000, QLatin1Char('7')) << QString(256, QLatin1Char('7')) + ellipsis;
    QTest::newRow("just short enough")
        << QString(256, QLatin1Char('5')) << QString(256, QLatin1Char('5'));
    QTest::newRow("one past") << QString(257, QLatin1Char('5'))
                              << QString(256, QLatin1Char('5')) + ellipsis;
    QTest::newRow("emoji across the cut") << QString(255, QLatin1Char('1')) + QStringLiteral("😀😀")
                                          << QString(255, QLatin1Char('1')) + ellipsis;
}

// A long cell is drawn from the start of its text, elided, and repaints at once; the store keeps
// the whole text, a screen reader reads it and the copy keys copy it.
void GridTest::longCellShownShortKeptWhole()
{
    QFETCH(QString, text);
    QFETCH(QString, drawn);
    TStringGrid grid(nullptr, "Grid", {0, 0, 200, 120});
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    grid.SetCells(0, 0, FromQString(text));
    grid.SetCells(1, 0, FromQString(text));
    QElapsedTimer clock;
    clock.start();
    grid.repaint();
    const qint64 painted = clock.elapsed();
    QVERIFY2(painted < 100, qPrintable(QString::number(painted)));

    const QModelIndex cell = grid.model()->index(0, 0);
    QCOMPARE(cell.data(Qt::DisplayRole).toString(), drawn);
    QCOMPARE(cell.data(Qt::AccessibleTextRole).toString(), text);
    QCOMPARE(grid.Cells(0, 0), FromQString(text));
    grid.setFocus();
    grid.setCurrentIndex(cell);
    QTest::keyClick(&grid, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), text);
}

void GridTest::cellShowsWhatDrawsNothingByItsStandIn_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("drawn"); // what the view is given to draw
    const QString ellipsis(QChar(0x2026));
    QTest::newRow("a line break first") << QStringLiteral("\n12") << QStringLiteral("<U+000A>12");
    QTest::newRow("CR LF first") << QStringLiteral("\r\n12")
                                 << QStringLiteral("<U+000D><U+000A>12");
    QTest::newRow("line breaks alone")
        << QStringLiteral("\n\n") << QStringLiteral("<U+000A><U+000A>");
    QTest::newRow("a tab and a line separator inside")
        << QString::fromUtf16(u"1\t2\u20283") << QStringLiteral("1<U+0009>2<U+2028>3");
    QTest::newRow("a line break at the cut")
        << QString(255, QLatin1Char('1')) + QStringLiteral("\n2")
        << QString(255, QLatin1Char('1')) + QStringLiteral("<U+000A>") + ellipsis;
}

// What draws nothing, or would split a cell into lines of which the first is empty and leave a
// bare ellipsis, shows as the boxes show it; a screen reader still reads the text as it is.
void GridTest::cellShowsWhatDrawsNothingByItsStandIn()
{
    QFETCH(QString, text);
    QFETCH(QString, drawn);
    TStringGrid grid(nullptr, "Grid", {0, 0, 200, 120});
    grid.SetCells(0, 0, FromQString(text));
    const QModelIndex cell = grid.model()->index(0, 0);
    QCOMPARE(cell.data(Qt::DisplayRole).toString(), drawn);
    QCOMPARE(cell.data(Qt::AccessibleTextRole).toString(), text);
}

void GridTest::copiesTheSelection_data()
{
    QTest::addColumn<QRect>("selected"); // columns × rows; empty for no selection
    QTest::addColumn<QRect>("added");    // a block added to it with Ctrl; empty for none
    QTest::addColumn<QPoint>("current"); // column, row
    QTest::addColumn<QString>("copied");
    QTest::newRow("whole grid") << QRect(0, 0, 3, 4) << QRect() << QPoint(0, 0)
                                << "1\t2\t3\n4\t\t6\na\tb\t\nx y\t\tz";
    QTest::newRow("block inside") << QRect(1, 0, 2, 2) << QRect() << QPoint(1, 0) << "2\t3\n\t6";
    QTest::newRow("one column") << QRect(2, 0, 1, 3) << QRect() << QPoint(2, 2) << "3\n6\n";
    QTest::newRow("one row") << QRect(0, 2, 3, 1) << QRect() << QPoint(0, 2) << "a\tb\t";
    QTest::newRow("one selected cell") << QRect(1, 2, 1, 1) << QRect() << QPoint(0, 0) << "b";
    QTest::newRow("current cell, nothing selected") << QRect() << QRect() << QPoint(2, 1) << "6";
    QTest::newRow("empty current cell") << QRect() << QRect() << QPoint(1, 1) << "";
    // Two blocks picked with Ctrl copy the rows and columns from the first of either to the last.
    QTest::newRow("two rows, the lower one first")
        << QRect(0, 2, 3, 1) << QRect(0, 0, 2, 1) << QPoint(0, 0) << "1\t2\t3\n4\t\t6\na\tb\t";
    QTest::newRow("two columns, the right one first")
        << QRect(2, 1, 1, 2) << QRect(0, 0, 1, 1) << QPoint(0, 0) << "1\t2\t3\n4\t\t6\na\tb\t";
    QTest::newRow("two cells, the lower right one first")
        << QRect(1, 3, 1, 1) << QRect(0, 1, 1, 1) << QPoint(0, 1) << "4\t\na\tb\nx y\t";
}

void GridTest::copiesTheSelection()
{
    QFETCH(QRect, selected);
    QFETCH(QRect, added);
    QFETCH(QPoint, current);
    QFETCH(QString, copied);
    TStringGrid grid(nullptr, "Grid", {0, 0, 200, 120});
    fillExample(grid);
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    QAbstractItemModel *model = grid.model();
    grid.selectionModel()->setCurrentIndex(model->index(current.y(), current.x()),
                                           QItemSelectionModel::Clear);
    const auto block = [&](const QRect &cells) {
        return QItemSelection(model->index(cells.top(), cells.left()),
                              model->index(cells.bottom(), cells.right()));
    };
    if (!selected.isEmpty())
        grid.selectionModel()->select(block(selected), QItemSelectionModel::ClearAndSelect);
    if (!added.isEmpty())
        grid.selectionModel()->select(block(added), QItemSelectionModel::Select);
    QCOMPARE(grid.SelectedText(), copied);
    QTest::keyClick(&grid, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), copied);
}

void GridTest::everyCopyKeyCopies_data()
{
    QTest::addColumn<QKeySequence>("keys");
    for (const QKeySequence &keys : QKeySequence::keyBindings(QKeySequence::Copy))
        QTest::newRow(qPrintable(keys.toString())) << keys;
}

void GridTest::everyCopyKeyCopies()
{
    QFETCH(QKeySequence, keys);
    TStringGrid grid(nullptr, "Grid", {0, 0, 200, 120});
    fillExample(grid);
    QGuiApplication::clipboard()->clear();
    grid.selectionModel()->select(
        QItemSelection(grid.model()->index(0, 0), grid.model()->index(1, 1)),
        QItemSelectionModel::ClearAndSelect);
    QTest::keySequence(&grid, keys);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("1\t2\n4\t"));
}

void GridTest::blockDraggedWithTheMouseCopies()
{
    TStringGrid grid(nullptr, "Grid", {0, 0, 200, 120});
    fillExample(grid);
    const QRect from = grid.visualRect(grid.model()->index(2, 2));
    const QRect to = grid.visualRect(grid.model()->index(1, 1));
    QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, from.center());
    QTest::mouseMove(grid.viewport(), to.center());
    QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, to.center());
    QTest::keyClick(&grid, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("\t6\nb\t"));
}

void GridTest::nothingToCopyLeavesTheClipboard()
{
    TStringGrid grid(nullptr, "Grid", {0, 0, 200, 120});
    grid.SetCells(0, 0, "1");
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    grid.selectionModel()->clear();
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    QCOMPARE(grid.SelectedText(), QString());
    QTest::keyClick(&grid, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
}

void GridTest::copyingChangesNoCell()
{
    TStringGrid grid(nullptr, "Grid", {0, 0, 200, 120});
    fillExample(grid);
    grid.selectAll();
    const QString before = grid.SelectedText();
    QTest::keyClick(&grid, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(&grid, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(&grid, Qt::Key_X, Qt::ControlModifier);
    QTest::keyClick(&grid, Qt::Key_Delete);
    QTest::keyClicks(&grid, "7");
    grid.selectAll();
    QCOMPARE(grid.SelectedText(), before);
    QCOMPARE(QSize(grid.ColCount(), grid.RowCount()), QSize(3, 4));
}

// Laid out only when the event loop got to it, a resized grid was painted twice: before the
// layout and again after it.
void GridTest::resizedGridIsLaidOutAtOnce()
{
    TStringGrid grid(nullptr, "Grid", {0, 0, 200, 120});
    grid.SetRowCount(1);
    grid.SetColCount(1);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QCoreApplication::processEvents();
    const QSize whole = grid.viewport()->size(); // no scroll bar needed
    grid.SetRowCount(100);
    grid.SetColCount(100);
    // No event has been processed since: the scroll bars have their room already.
    QVERIFY(grid.viewport()->width() < whole.width() || grid.viewport()->height() < whole.height());
    QVERIFY(grid.verticalScrollBar()->maximum() > 0);
}

QTEST_MAIN(GridTest)
#include "grid_test.moc"
