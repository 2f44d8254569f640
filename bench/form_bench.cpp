// The window's commands at the largest matrices, driven through its controls on the offscreen
// platform. Each timed step is one user action followed by everything it leaves for the event
// loop, the repaint of what changed included; the repaint of a full result grid is timed alone.
#include "ui/Unit4.h"

#include <benchmark/benchmark.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>

#include <cstdint>
#include <cstdio>
#include <memory>

namespace {

constexpr Integer Size = TMatrArray::Capacity;

// Element (r, c) of matrix 1 or 2 as typed: fixed pseudo-random values in -999 … 999.
Integer typedValue(int matrix, Integer r, Integer c)
{
    std::uint32_t x = std::uint32_t(matrix * 1000003 + r * 10007 + c * 101);
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    return Integer(x % 1999) - 999;
}

// Runs what a command left for the event loop: deferred layout, repaint and flush.
void settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

void pressEnter(QWidget *field)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QCoreApplication::sendEvent(field, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QCoreApplication::sendEvent(field, &release);
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

// The main window with two 100 × 100 matrices typed in, value by value, as a user would.
class Session {
public:
    Session()
    {
        // A message box would stop a benchmark: it is closed at once and the run marked failed.
        boxWatch.setInterval(0);
        QObject::connect(&boxWatch, &QTimer::timeout, [this] {
            if (auto *box = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                std::fprintf(stderr, "form_bench: a message box opened\n");
                failed = true;
                box->reject();
            }
        });
        boxWatch.start();

        form = std::make_unique<TForm1>();
        form->show();
        form->activateWindow();
        settle();
        form->EnsureActivated();

        SetDims(Size, Size);
        typeMatrix(1, form->Button4, form->Edit4);
        typeMatrix(2, form->Button5, form->Edit6);
    }

    TForm1 &Form() { return *form; }
    bool Failed() const { return failed; }

    // Data mode with both matrices rows × cols, confirmed with "Ok!".
    void SetDims(Integer rows, Integer cols)
    {
        form->RadioGroup1->SetItemIndex(ModeItem::DataMode);
        for (TEdit *field : {form->Edit1, form->Edit3})
            field->SetText(IntToStr(rows));
        for (TEdit *field : {form->Edit2, form->Edit5})
            field->SetText(IntToStr(cols));
        form->Button6->Click();
        settle();
    }

    // The action asked for in the descendant's group.
    void PickAction(ActionItem item)
    {
        form->RadioGroup2->SetItemIndex(item);
        settle();
    }

    // False, with a note, unless the window shows and holds what the typing and a
    // multiplication must give, computed here independently.
    bool ShowsTheProduct()
    {
        PickAction(ActionItem::MultiplyAction);
        PaintCounter painted;
        form->StringGrid3->viewport()->installEventFilter(&painted);
        form->Button3->Click();
        settle();
        form->StringGrid3->viewport()->removeEventFilter(&painted);
        if (painted.count == 0)
            return note("the result grid was not repainted after the command");
        for (Integer r = 1; r <= Size; ++r)
            for (Integer c = 1; c <= Size; ++c) {
                if (Matr1(r, c) != typedValue(1, r, c) || Matr2(r, c) != typedValue(2, r, c))
                    return note("a typed element is not in the matrix");
                std::int64_t sum = 0;
                for (Integer l = 1; l <= Size; ++l)
                    sum += std::int64_t{typedValue(1, r, l)} * typedValue(2, l, c);
                if (form->StringGrid3->Cells(c - 1, r - 1) != IntToStr(Integer(sum)))
                    return note("the result grid does not show the product");
            }
        return !failed;
    }

private:
    void typeMatrix(int matrix, TButton *fillClear, TEdit *field)
    {
        fillClear->Click();
        for (Integer c = 1; c <= Size; ++c)
            for (Integer r = 1; r <= Size; ++r) {
                field->SetText(IntToStr(typedValue(matrix, r, c)));
                pressEnter(field);
            }
        settle();
    }

    bool note(const char *what)
    {
        std::fprintf(stderr, "form_bench: %s\n", what);
        return false;
    }

    QTimer boxWatch;
    std::unique_ptr<TForm1> form;
    bool failed = false;
};

Session *session = nullptr;

void MultiplyAndShow(benchmark::State &state)
{
    TForm1 &form = session->Form();
    session->PickAction(ActionItem::MultiplyAction);
    for (auto _ : state) {
        form.Button3->Click();
        settle();
    }
}
BENCHMARK(MultiplyAndShow)->Unit(benchmark::kMillisecond);

void TransposeAndShow(benchmark::State &state)
{
    TForm1 &form = session->Form();
    session->PickAction(ActionItem::TransposeAction);
    form.Edit9->SetText("1");
    for (auto _ : state) {
        form.Button3->Click();
        settle();
    }
}
BENCHMARK(TransposeAndShow)->Unit(benchmark::kMillisecond);

// Blanks a grid that shows all 100 × 100 typed values; they are put back untimed.
void FillClear(benchmark::State &state)
{
    TForm1 &form = session->Form();
    for (auto _ : state) {
        state.PauseTiming();
        for (Integer c = 1; c <= Size; ++c)
            for (Integer r = 1; r <= Size; ++r)
                form.StringGrid1->SetCells(c - 1, r - 1, IntToStr(Matr1(r, c)));
        settle();
        state.ResumeTiming();
        form.Button4->Click();
        settle();
    }
}
BENCHMARK(FillClear)->Unit(benchmark::kMillisecond);

// One value typed into matrix 1's field and entered; each takes the value already in its cell,
// so the matrices stay as typed, and the cursor walks the whole matrix.
void EnterOneValue(benchmark::State &state)
{
    TForm1 &form = session->Form();
    CurCol = CurRow = 0;
    for (auto _ : state) {
        if (CurCol >= Size)
            CurCol = 0;
        form.Edit4->SetText(IntToStr(Matr1(CurRow + 1, CurCol + 1)));
        pressEnter(form.Edit4);
        settle();
    }
}
BENCHMARK(EnterOneValue)->Unit(benchmark::kMicrosecond);

// "Ok!" that takes both grids from 1 × 1 to 100 × 100 with every typed value to show.
void OkResizes1To100(benchmark::State &state)
{
    TForm1 &form = session->Form();
    for (auto _ : state) {
        state.PauseTiming();
        session->SetDims(1, 1);
        for (TEdit *field : {form.Edit1, form.Edit2, form.Edit3, form.Edit5})
            field->SetText(IntToStr(Size));
        state.ResumeTiming();
        form.Button6->Click();
        settle();
    }
}
BENCHMARK(OkResizes1To100)->Unit(benchmark::kMillisecond);

// The result grid of the window, full with a 100 × 100 product, painted again as it stands.
void RepaintResultGrid(benchmark::State &state)
{
    TForm1 &form = session->Form();
    session->PickAction(ActionItem::MultiplyAction);
    form.Button3->Click();
    settle();
    for (auto _ : state)
        form.StringGrid3->viewport()->repaint();
}
BENCHMARK(RepaintResultGrid)->Unit(benchmark::kMillisecond);

// A grid as large as the 100 × 100 product, each of its cells in view, painted whole.
void RepaintEveryCell(benchmark::State &state)
{
    const TStringGrid &shown = *session->Form().StringGrid3;
    TStringGrid grid(nullptr, "Everything", {0, 0, 0, 0});
    grid.setFont(shown.font());
    grid.SetDefaultColWidth(34);
    grid.SetRowCount(Size);
    grid.SetColCount(Size);
    grid.resize(Size * grid.columnWidth(0) + 2 * grid.frameWidth(),
                Size * grid.rowHeight(0) + 2 * grid.frameWidth());
    for (int c = 0; c < Size; ++c)
        for (int r = 0; r < Size; ++r)
            grid.SetCells(c, r, shown.Cells(c, r));
    grid.show();
    settle();
    for (auto _ : state)
        grid.viewport()->repaint();
}
BENCHMARK(RepaintEveryCell)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char *argv[])
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Owned here, as in the tests, so that it ends before the program's statics do.
    QApplication application(argc, argv);
    Application->Initialize(argc, argv);

    Session window;
    if (!window.ShowsTheProduct())
        return 1;
    session = &window;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    session = nullptr;
    return window.Failed() ? 1 : 0;
}
