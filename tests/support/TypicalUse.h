// The typical use of the main window, written once: data mode, dimensions 2 × 3 and 3 × 2, both
// matrices entered column by column, the product shown and columns 1 and 2 compared. The window
// tests play it with the mouse and with the keyboard; tools/screenshot.sh plays it under X from
// the steps that scenario_steps prints.
#pragma once

#include "ui/Unit4.h"

#include <variant>

namespace scenario {

// Selects an item of a radio group.
struct Pick {
    TRadioGroup *TForm1::*group;
    TItemIndex item;
};

// Types a text into an empty field.
struct Type {
    TEdit *TForm1::*field;
    const char *text;
};

// Presses a button.
struct Click {
    TButton *TForm1::*button;
};

// Types each value into a field and presses Enter after it; the values are separated by blanks.
struct Enter {
    TEdit *TForm1::*field;
    const char *values;
};

using Step = std::variant<Pick, Type, Click, Enter>;

// Matrix 1 = rows (1 2 3), (4 5 6); matrix 2 = rows (7 8), (9 10), (11 12).
inline const Step ExampleMatrices[] = {
    Pick{&TForm1::RadioGroup1, ModeItem::DataMode}, // введите данные
    Type{&TForm1::Edit1, "2"},                      // n1
    Type{&TForm1::Edit2, "3"},                      // m1
    Type{&TForm1::Edit3, "3"},                      // n2
    Type{&TForm1::Edit5, "2"},                      // m2
    Click{&TForm1::Button6},                        // Ok!
    Click{&TForm1::Button4}, // Заполнить/Очистить 1 матр
    Enter{&TForm1::Edit4, "1 4 2 5 3 6"},
    Click{&TForm1::Button5}, // Заполнить/Очистить 2 матр
    Enter{&TForm1::Edit6, "7 9 11 8 10 12"},
};

// On the example matrices: the product shown, then column 1 of matrix 1 compared with column 2
// of matrix 2.
inline const Step ProductAndComparison[] = {
    Pick{&TForm1::RadioGroup2, ActionItem::MultiplyAction}, // умножение
    Click{&TForm1::Button3},                                // Наследник
    Type{&TForm1::Edit7, "1"},                              // column of matrix 1
    Type{&TForm1::Edit8, "2"},                              // column of matrix 2
    Click{&TForm1::Button1},                                // Выполнить
};

// What the window shows at the end of the typical use.
inline constexpr const char *Matrix1Shown = "1 2 3|4 5 6"; // rows separated by "|"
inline constexpr const char *Matrix2Shown = "7 8|9 10|11 12";
inline constexpr const char *ProductShown = "58 64|139 154";

// The visitor of a step made of one lambda per kind of step.
template <class... Handlers>
struct Each : Handlers... {
    using Handlers::operator()...;
};
// Clang 14 deduces no aggregate's template arguments by itself.
template <class... Handlers>
Each(Handlers...) -> Each<Handlers...>;

} // namespace scenario
