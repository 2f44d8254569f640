// What the window's commands tell a screen reader.
#include "ui/ReaderTexts.h"

#include <cstdint>

namespace {

// "rows на columns".
String sizeText(Integer rows, Integer cols)
{
    String text = IntToStr(rows);
    text += " на ";
    text += IntToStr(cols);
    return text;
}

String matrixSize(int matrix, Integer rows, Integer cols)
{
    String text = IntToStr(matrix);
    text += " матрица ";
    text += sizeText(rows, cols);
    return text;
}

String rowText(const TMatrArray &R, Integer row, Integer cols)
{
    String text;
    for (Integer c = 1; c <= cols; ++c) {
        if (c > 1)
            text += " ";
        text += IntToStr(R(row, c));
    }
    return text;
}

} // namespace

String StoredText(Integer value, Integer row, Integer col)
{
    String text = "Записано ";
    text += IntToStr(value);
    text += ": строка ";
    text += IntToStr(row);
    text += ", столбец ";
    text += IntToStr(col);
    text += ".";
    return text;
}

String GridSizesText(int rows1, int cols1, int rows2, int cols2)
{
    String text = "Размеры: ";
    text += matrixSize(1, rows1, cols1);
    text += ", ";
    text += matrixSize(2, rows2, cols2);
    text += ".";
    return text;
}

String ClearedText(int matrix)
{
    String text = IntToStr(matrix);
    text += " матрица очищена.";
    return text;
}

String ComparisonText(Integer n1, Integer m1, Integer n2, Integer m2, const String &outcome)
{
    String text = matrixSize(1, n1, m1);
    text += ", ";
    text += matrixSize(2, n2, m2);
    text += ": ";
    text += outcome;
    text += ".";
    return text;
}

String ResultText(const TMatrArray &R, Integer rows, Integer cols)
{
    String text = "Результат ";
    text += sizeText(rows, cols);
    if (rows < 1 || cols < 1)
        return text + ".";
    const bool whole = std::int64_t{rows} * cols <= ResultCellsTold;
    text += whole ? ": " : ", первая строка: ";
    for (Integer r = 1; r <= (whole ? rows : 1); ++r) {
        if (r > 1)
            text += ", ";
        text += rowText(R, r, cols);
    }
    text += ".";
    return text;
}

String BadFieldText(const String &fieldName)
{
    String text = "Поле «";
    text += fieldName;
    text += "»";
    return text;
}

String CellText(int col, int row, const String &text)
{
    String described = "строка ";
    described += IntToStr(row + 1);
    described += ", столбец ";
    described += IntToStr(col + 1);
    described += ": ";
    described += text.empty() ? String(EmptyCellText) : text;
    return described;
}
