// The main window, its working state and the handlers behind each of its commands.
#pragma once

#include "model/UClass.h"
#include "model/UClass_nasl.h"
#include "platform/accessibility/Announcement.h"
#include "platform/controls/Button.h"
#include "platform/controls/Edit.h"
#include "platform/controls/Form.h"
#include "platform/controls/Grids.h"
#include "platform/controls/GroupBox.h"
#include "platform/controls/Label.h"
#include "platform/controls/Panel.h"
#include "platform/controls/RadioGroup.h"
#include "ui/ReaderTexts.h"

#include <memory>

// The items of RadioGroup1, "Выберите режим", in their order.
enum class ModeItem { DefaultMode, DataMode };

// The items of RadioGroup2, "Выберите действие:", in their order.
enum class ActionItem { TransposeAction, MultiplyAction };

// The window's place on the screen and its outer size, as designed.
inline constexpr TBounds Form1Bounds{46, 116, 829, 579};

class TForm1 : public TForm {
public:
    TForm1();

    TLabel *Label9;
    TButton *Button1;
    TButton *Button2;
    TButton *Button3;
    TPanel *Panel1;
    TLabel *Label3;
    TLabel *Label4;
    TLabel *Label2;
    TLabel *Label18;
    TLabel *Label19;
    TLabel *Label20;
    TEdit *Edit2;
    TEdit *Edit3;
    TEdit *Edit1;
    TEdit *Edit5;
    TRadioGroup *RadioGroup1;
    TButton *Button4;
    TButton *Button5;
    TStringGrid *StringGrid2;
    TButton *Button6;
    TEdit *Edit4;
    TEdit *Edit6;
    TGroupBox *GroupBox1;
    TLabel *Label1;
    TLabel *Label5;
    TLabel *Label6;
    TLabel *Label7;
    TLabel *Label8;
    TEdit *Edit7;
    TEdit *Edit8;
    TGroupBox *GroupBox2;
    TStringGrid *StringGrid3;
    TRadioGroup *RadioGroup2;
    TEdit *Edit9;
    TStringGrid *StringGrid1;
    TAnnouncement *Announcement;

    void FormActivate(TObject *Sender);
    void Button1Click(TObject *Sender);
    void Button2Click(TObject *Sender);
    void Button3Click(TObject *Sender);
    void Button4Click(TObject *Sender);
    void Button5Click(TObject *Sender);
    void Button6Click(TObject *Sender);
    void Edit4KeyPress(TObject *Sender, TChar &Key);
    void Edit6KeyPress(TObject *Sender, TChar &Key);
    void RadioGroup1Click(TObject *Sender);
    void RadioGroup2Click(TObject *Sender);

private:
    void createControls();
    bool takeTypedDims(TEdit *rowsField, TEdit *colsField, Integer &n, Integer &m);
    void enterValue(TChar Key, TEdit *field, TStringGrid *grid, TMatrArray &matr, Integer n);
    void fillClear(TStringGrid *grid, Integer n, Integer m);
    void fieldTextTooLong(TObject *Sender);
    void resultDisplay(const TMatrArray &R, Integer ResRows, Integer ResCols);
};

extern TForm1 *Form1;

// The working state the window's commands share. It lives for the whole run and starts as
// StartWorkingState leaves it; the window's first activation makes the model objects.
extern Integer n1, m1, n2, m2;
extern Integer CurCol, CurRow;
extern TMatrArray Matr1, Matr2, MatrProd;
extern bool ColsEqual;
extern std::unique_ptr<TMatr> MatrObj;
extern std::unique_ptr<TMatr_do> MatrDoObj;

// Starts the working state afresh: every number and element zero and no model object. The
// program starts so without it; a run that opens one window after another calls it before each.
void StartWorkingState();

// Shown when a dimension or the entry cursor would leave the 100 × 100 storage.
inline constexpr const char *CapacityMessage =
    "Внимание! Матрица может иметь не более 100 строк и 100 столбцов.";

// Shown when typing, pasting or dropping into a field would make its text longer than it holds.
inline constexpr const char *FieldLengthMessage =
    "Внимание! Поле может содержать не более 4096 символов. Текст поля не изменён.";
static_assert(TEdit::MaxTextLength == 4096, "FieldLengthMessage names the field's limit");

// Shown when "Выполнить" finds a column field empty.
inline constexpr const char *ColumnNumbersMessage = "Введите номера столбцов для сравнения";

// Shown when "Наследник" is to multiply matrices whose inner dimensions differ.
inline constexpr const char *MultiplicationMessage =
    "Внимание!Умножение возможно только,если m1=n2.";

// Every message box text the window shows itself, for a check of a box it meets. A new message
// gets its constant above and its place here.
inline constexpr const char *BoxTexts[] = {CapacityMessage, FieldLengthMessage,
                                           ColumnNumbersMessage, MultiplicationMessage};

// The outcome of "Выполнить", in Label8.
inline constexpr const char *ColumnsEqualText = "Столбцы равны";
inline constexpr const char *ColumnsDifferText = "Столбцы не равны";
