// What the window's commands tell a screen reader, and the texts a screen reader reads beside
// the window's own.
#pragma once

#include "model/UClass.h"
#include "platform/text/SysUtils.h"

// What each command tells a screen reader when it is done (see TAnnouncement). A matrix is
// named by its number, a place in it by row and column counted from 1, a size as "rows на
// columns".

// Enter in an entry field: the value stored and where.
String StoredText(Integer value, Integer row, Integer col);
// «Ok!»: the sizes the two grids show now.
String GridSizesText(int rows1, int cols1, int rows2, int cols2);
// A fill/clear button: the matrix's grid is blank.
String ClearedText(int matrix);
// «Выполнить»: both matrices' dimensions and the outcome as the window shows it.
String ComparisonText(Integer n1, Integer m1, Integer n2, Integer m2, const String &outcome);
// «Наследник»: the result's size and its rows, each row's values separated by blanks; a result
// of more than ResultCellsTold cells by its size and first row.
String ResultText(const TMatrArray &R, Integer rows, Integer cols);
inline constexpr Integer ResultCellsTold = 36;
// An error box for a field that holds no integer: the field, told beside the message.
String BadFieldText(const String &fieldName);
// A grid's current cell, read as the focus arrives in the grid or moves in it.
String CellText(int col, int row, const String &text);
inline constexpr const char *EmptyCellText = "пусто";
// «введите данные»: the dimension fields are shown; they come just before the mode's group in
// the tab order.
inline constexpr const char *DimsFieldsShownText =
    "Показаны четыре поля размерностей n1, m1, n2, m2: Shift+Tab ведёт к ним.";
