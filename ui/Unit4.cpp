// The main window, its working state and the handlers behind each of its commands.
#include "ui/Unit4.h"

#include "platform/kernel/Dialogs.h"

#include <functional>

TForm1 *Form1 = nullptr;

Integer n1, m1, n2, m2;
Integer CurCol, CurRow;
TMatrArray Matr1, Matr2, MatrProd;
bool ColsEqual;
std::unique_ptr<TMatr> MatrObj;
std::unique_ptr<TMatr_do> MatrDoObj;

void StartWorkingState()
{
    n1 = m1 = n2 = m2 = 0;
    CurCol = CurRow = 0;
    Matr1 = Matr2 = MatrProd = TMatrArray{};
    ColsEqual = false;
    MatrObj.reset();
    MatrDoObj.reset();
}

namespace {

constexpr TChar Enter = 13;

String dimsText(Integer n, Integer m)
{
    // Appended piece by piece: "(" + a temporary makes GCC 12 warn of an overlapping copy that
    // cannot happen.
    String text = "(";
    text += IntToStr(n);
    text += ";";
    text += IntToStr(m);
    text += ")";
    return text;
}

// The integer in a field; the error of a text that holds none says which field it is.
Integer fieldValue(const TEdit *field)
{
    try {
        return StrToInt(field->Text());
    } catch (EConvertError &error) {
        error.SetAbout(BadFieldText(field->AccessibleName()));
        throw;
    }
}

} // namespace

TForm1::TForm1() : TForm("Form1")
{
    SetCaption("Класс матрица");
    SetBounds(Form1Bounds);
    SetIcon(":/matrix-class.svg");
    // Where the window's own font is missing, a sans of close metrics stands in for it: Liberation
    // Sans on Linux, Arial, of the same metrics, on Windows.
    SetFont({"MS Sans Serif", "Liberation Sans", "Arial"}, 11);
    createControls();
    OnActivate = std::bind_front(&TForm1::FormActivate, this);
    Button1->SetFocus();
}

// Controls in the order they are created, which is also their tab order within each parent.
void TForm1::createControls()
{
    Label9 =
        new TLabel(this, "Label9", {136, 432, 214, 13}, "Введите номера  столбцов для сравнения");
    Button1 = new TButton(this, "Button1", {148, 496, 75, 25}, "Выполнить");
    Button1->OnClick = std::bind_front(&TForm1::Button1Click, this);
    Button2 = new TButton(this, "Button2", {276, 496, 75, 25}, "Выход");
    Button2->OnClick = std::bind_front(&TForm1::Button2Click, this);
    Button3 = new TButton(this, "Button3", {596, 472, 75, 25}, "Наследник");
    Button3->SetBold(true);
    Button3->OnClick = std::bind_front(&TForm1::Button3Click, this);

    Panel1 = new TPanel(this, "Panel1", {40, 72, 329, 105});
    Panel1->SetAccessibleName("Размерности матриц");
    Panel1->SetVisible(false);
    Label3 = new TLabel(Panel1, "Label3", {8, 40, 57, 13}, "Введите n1");
    Label4 = new TLabel(Panel1, "Label4", {6, 80, 59, 13}, "Введите m1");
    Label2 = new TLabel(Panel1, "Label2", {192, 40, 57, 13}, "Введите n2");
    Label18 = new TLabel(Panel1, "Label18", {190, 72, 59, 13}, "Введите m2");
    Label19 = new TLabel(Panel1, "Label19", {29, 8, 52, 13}, "1 матрица");
    Label20 = new TLabel(Panel1, "Label20", {197, 8, 52, 13}, "2 матрица");
    Edit2 = new TEdit(Panel1, "Edit2", {72, 72, 49, 21});
    Edit3 = new TEdit(Panel1, "Edit3", {256, 40, 49, 21});
    Edit1 = new TEdit(Panel1, "Edit1", {72, 40, 49, 21});
    Edit5 = new TEdit(Panel1, "Edit5", {256, 72, 49, 21});
    Edit1->SetAccessibleName("Введите n1");
    Edit2->SetAccessibleName("Введите m1");
    Edit3->SetAccessibleName("Введите n2");
    Edit5->SetAccessibleName("Введите m2");

    RadioGroup1 = new TRadioGroup(this, "RadioGroup1", {44, 16, 333, 41}, "Выберите режим",
                                  {"по умолчанию", "введите данные"}, 2);
    RadioGroup1->OnClick = std::bind_front(&TForm1::RadioGroup1Click, this);
    Button4 = new TButton(this, "Button4", {28, 224, 157, 25}, "Заполнить/Очистить 1 матр");
    Button4->OnClick = std::bind_front(&TForm1::Button4Click, this);
    Button5 = new TButton(this, "Button5", {260, 224, 149, 25}, "Заполнить/Очистить 2 матр");
    Button5->OnClick = std::bind_front(&TForm1::Button5Click, this);
    StringGrid2 = new TStringGrid(this, "StringGrid2", {276, 296, 197, 120});
    StringGrid2->SetAccessibleName("2 матрица");
    Button6 = new TButton(this, "Button6", {180, 192, 57, 25}, "Ok!");
    Button6->OnClick = std::bind_front(&TForm1::Button6Click, this);
    Edit4 = new TEdit(this, "Edit4", {40, 264, 81, 21});
    Edit4->SetAccessibleName("Элемент 1 матрицы");
    Edit4->OnKeyPress = std::bind_front(&TForm1::Edit4KeyPress, this);
    Edit6 = new TEdit(this, "Edit6", {280, 264, 73, 21});
    Edit6->SetAccessibleName("Элемент 2 матрицы");
    Edit6->OnKeyPress = std::bind_front(&TForm1::Edit6KeyPress, this);

    GroupBox1 = new TGroupBox(this, "GroupBox1", {464, 16, 249, 121}, "Результат");
    Label1 = new TLabel(GroupBox1, "Label1", {16, 24, 108, 13}, "Размерность 1 матр.");
    Label5 = new TLabel(GroupBox1, "Label5", {16, 56, 108, 13}, "Размерность 2 матр.");
    Label6 = new TLabel(GroupBox1, "Label6", {128, 24, 3, 13}, "");
    Label1->SetCaptionOf(Label6);
    Label7 = new TLabel(GroupBox1, "Label7", {128, 56, 3, 13}, "");
    Label5->SetCaptionOf(Label7);
    Label8 = new TLabel(GroupBox1, "Label8", {56, 88, 3, 13}, "");
    Label8->SetAccessibleName("Итог сравнения");
    Edit7 = new TEdit(this, "Edit7", {160, 456, 57, 21});
    Edit7->SetAccessibleName("Номер столбца 1 матрицы");
    Edit8 = new TEdit(this, "Edit8", {272, 456, 57, 21});
    Edit8->SetAccessibleName("Номер столбца 2 матрицы");

    GroupBox2 = new TGroupBox(this, "GroupBox2", {512, 272, 289, 177}, "Результат");
    StringGrid3 = new TStringGrid(GroupBox2, "StringGrid3", {24, 24, 217, 113});
    StringGrid3->SetAccessibleName("Результат");
    RadioGroup2 = new TRadioGroup(this, "RadioGroup2", {496, 176, 241, 65}, "Выберите действие:",
                                  {"транспонирование           матрицы", "умножение"}, 1);
    RadioGroup2->OnClick = std::bind_front(&TForm1::RadioGroup2Click, this);
    Edit9 = new TEdit(this, "Edit9", {624, 192, 17, 21}, "1");
    Edit9->SetAccessibleName("Номер транспонируемой матрицы");
    Edit9->SetVisible(false);
    StringGrid1 = new TStringGrid(this, "StringGrid1", {24, 296, 233, 121});
    StringGrid1->SetAccessibleName("1 матрица");

    for (TStringGrid *grid : {StringGrid1, StringGrid2, StringGrid3}) {
        grid->SetDefaultColWidth(34);
        grid->CellDescription = CellText;
    }
    for (TEdit *field : {Edit2, Edit3, Edit1, Edit5, Edit4, Edit6, Edit7, Edit8, Edit9})
        field->OnTextTooLong = std::bind_front(&TForm1::fieldTextTooLong, this);

    // The two fill buttons differ only in the number, so they keep one font between them.
    KeepCaptionsAlike({Button4, Button5});

    Announcement = new TAnnouncement(this);
}

// The model objects every command works with. The dispatch point runs this before the first
// handler of any control, should that come before the window manager's activation.
void TForm1::FormActivate(TObject *)
{
    MatrObj = std::make_unique<TMatr>();
    MatrDoObj = std::make_unique<TMatr_do>();
}

void TForm1::Button2Click(TObject *)
{
    Close();
}

// A field refused a text longer than it holds and kept the one it had.
void TForm1::fieldTextTooLong(TObject *)
{
    ShowMessage(FieldLengthMessage);
}

// Dimension setup

void TForm1::RadioGroup1Click(TObject *)
{
    Panel1->SetVisible(false);
    if (RadioGroup1->ItemIndex() == ModeItem::DataMode) {
        Panel1->SetVisible(true);
        Announcement->Say(DimsFieldsShownText);
    }
}

void TForm1::Button6Click(TObject *)
{
    if (RadioGroup1->ItemIndex() == ModeItem::DefaultMode) {
        MatrObj->GetDims(n1, m1);
        MatrObj->GetDims(n2, m2);
    } else {
        if (!takeTypedDims(Edit1, Edit2, n1, m1))
            return;
        if (!takeTypedDims(Edit3, Edit5, n2, m2))
            return;
    }
    StringGrid1->SetRowCount(n1);
    StringGrid1->SetColCount(m1);
    StringGrid2->SetRowCount(n2);
    StringGrid2->SetColCount(m2);
    Announcement->Say(GridSizesText(StringGrid1->RowCount(), StringGrid1->ColCount(),
                                    StringGrid2->RowCount(), StringGrid2->ColCount()));
}

// Converts the column field first, then the row field, and passes the pair through MatrObj.
// A dimension beyond the storage is refused with a message, like a field that holds no number.
bool TForm1::takeTypedDims(TEdit *rowsField, TEdit *colsField, Integer &n, Integer &m)
{
    const Integer cols = fieldValue(colsField);
    const Integer rows = fieldValue(rowsField);
    if (rows > TMatrArray::Capacity || cols > TMatrArray::Capacity) {
        ShowMessage(CapacityMessage);
        return false;
    }
    MatrObj->SetDims(rows, cols);
    MatrObj->GetDims(n, m);
    return true;
}

// Matrix entry

void TForm1::Edit4KeyPress(TObject *, TChar &Key)
{
    enterValue(Key, Edit4, StringGrid1, Matr1, n1);
}

void TForm1::Edit6KeyPress(TObject *, TChar &Key)
{
    enterValue(Key, Edit6, StringGrid2, Matr2, n2);
}

// Enter puts the field's value at the cursor and moves the cursor down the column, or to the
// top of the next column after the matrix's last row.
void TForm1::enterValue(TChar Key, TEdit *field, TStringGrid *grid, TMatrArray &matr, Integer n)
{
    if (Key != Enter)
        return;
    if (!TMatrArray::Contains(CurRow + 1, CurCol + 1)) {
        ShowMessage(CapacityMessage);
        return;
    }
    grid->SetCells(CurCol, CurRow, field->Text());
    const Integer v = fieldValue(field);
    matr(CurRow + 1, CurCol + 1) = v;
    Announcement->Say(StoredText(v, CurRow + 1, CurCol + 1));
    if (CurRow + 1 < n) {
        ++CurRow;
    } else {
        ++CurCol;
        CurRow = 0;
    }
    field->SetText("");
}

void TForm1::Button4Click(TObject *)
{
    fillClear(StringGrid1, n1, m1);
    Announcement->Say(ClearedText(1));
}

void TForm1::Button5Click(TObject *)
{
    fillClear(StringGrid2, n2, m2);
    Announcement->Say(ClearedText(2));
}

// Blanks the grid and a margin of two columns and rows beyond it, and sends the cursor home.
// The stored elements keep their values.
void TForm1::fillClear(TStringGrid *grid, Integer n, Integer m)
{
    const TGridUpdate update(grid);
    for (std::int64_t col = 0; col <= std::int64_t{m} + 1; ++col)
        for (std::int64_t row = 0; row <= std::int64_t{n} + 1; ++row)
            grid->SetCells(int(col), int(row), "");
    CurCol = 0;
    CurRow = 0;
}

// Column comparison

void TForm1::Button1Click(TObject *)
{
    if (Edit7->Text().empty() || Edit8->Text().empty()) {
        ShowMessage(ColumnNumbersMessage);
        return;
    }
    Label6->SetCaption(dimsText(n1, m1));
    Label7->SetCaption(dimsText(n2, m2));
    const Integer colA = fieldValue(Edit7);
    const Integer colB = fieldValue(Edit8);
    MatrObj->CompareCols(n1, n2, colA, colB, Matr1, Matr2, ColsEqual);
    Label8->SetCaption(ColsEqual ? ColumnsEqualText : ColumnsDifferText);
    Announcement->Say(ComparisonText(n1, m1, n2, m2, Label8->Caption()));
}

// Descendant operations

void TForm1::RadioGroup2Click(TObject *)
{
    Edit9->SetVisible(RadioGroup2->ItemIndex() == ActionItem::TransposeAction);
}

void TForm1::Button3Click(TObject *)
{
    if (RadioGroup2->ItemIndex() == ActionItem::TransposeAction) {
        const bool first = Edit9->Text() == "1";
        MatrDoObj->SrcN = first ? n1 : n2;
        MatrDoObj->SrcM = first ? m1 : m2;
        TMatrArray transposed;
        MatrDoObj->Transpose(first ? Matr1 : Matr2, transposed);
        resultDisplay(transposed, MatrDoObj->SrcM, MatrDoObj->SrcN);
        Announcement->Say(ResultText(transposed, MatrDoObj->SrcM, MatrDoObj->SrcN));
    }
    if (RadioGroup2->ItemIndex() == ActionItem::MultiplyAction) {
        if (m1 == n2) {
            MatrDoObj->Multiply(n1, m2, m1, Matr1, Matr2, MatrProd);
            resultDisplay(MatrProd, n1, m2);
            Announcement->Say(ResultText(MatrProd, n1, m2));
        } else {
            ShowMessage(MultiplicationMessage);
        }
    }
}

// Shows the leading ResRows × ResCols block of R in the result grid without blanking the rest.
// The display counts with the entry cursor, CurCol over rows and CurRow over columns, and
// leaves it one past the last of each it counted.
void TForm1::resultDisplay(const TMatrArray &R, Integer ResRows, Integer ResCols)
{
    StringGrid3->SetRowCount(ResRows);
    StringGrid3->SetColCount(ResCols);
    if (ResRows < 1)
        return;
    const TGridUpdate update(StringGrid3);
    for (Integer r = 1; r <= ResRows; ++r)
        for (Integer c = 1; c <= ResCols; ++c)
            StringGrid3->SetCells(c - 1, r - 1, IntToStr(R(r, c)));
    CurCol = ResRows + 1;
    if (ResCols >= 1)
        CurRow = ResCols + 1;
}
