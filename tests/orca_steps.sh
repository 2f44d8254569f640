# The typical use driven by the keyboard alone, and what Orca must say at each step: the
# dimensions, both matrices entered value by value, the product, the comparison and the error box
# for abc in n1; sourced by orca_check.sh (the desktop's window) and web_orca_check.sh (the page
# in Chromium), each of which has started Orca with the window's focus on «Выполнить» and
# defines press, expect, typed, told, expect_told and expect_told_start.

# --- «введите данные» and the four dimensions ----------------------------------------------
press "Tab to «Выход»" Tab
expect "Выход"
press "Tab to «Наследник»" Tab
expect "Наследник"
press "Tab to the mode" Tab
expect "по умолчанию"
press "«введите данные»" Down
expect "введите данные"
expect_told_start DimsFieldsShownText
for field in "m2 2" "n1 2" "n2 3" "m1 3"; do
    press "Shift+Tab to «Введите ${field% *}»" shift+Tab
    expect "Введите ${field% *}"
    typed "${field#* }"
done
for name in "Введите n2" "Введите n1" "Введите m2" "введите данные" "Заполнить/Очистить 1 матр" \
    "Заполнить/Очистить 2 матр" "2 матрица" "Ok!"; do
    press "Tab to «$name»" Tab
    expect "$name"
done
press "«Ok!»" space
expect_told GridSizesText 2 3 3 2

# --- matrix 1 -----------------------------------------------------------------------------
for name in "2 матрица" "Заполнить/Очистить 2 матр" "Заполнить/Очистить 1 матр"; do
    press "Shift+Tab to «$name»" shift+Tab
    expect "$name"
done
press "«Заполнить/Очистить 1 матр»" space
expect_told ClearedText 1
for name in "Заполнить/Очистить 2 матр" "2 матрица" "Ok!" "Элемент 1 матрицы"; do
    press "Tab to «$name»" Tab
    expect "$name"
done
# Entered column by column: each value's row and column.
enter_values() {
    local value row col
    while read -r value row col; do
        typed "$value"
        press "Enter after $value" Return
        expect_told StoredText "$value" "$row" "$col"
    done
}
enter_values <<<"1 1 1
4 2 1
2 1 2
5 2 2
3 1 3
6 2 3"

# --- matrix 2 -----------------------------------------------------------------------------
for name in "Ok!" "2 матрица" "Заполнить/Очистить 2 матр"; do
    press "Shift+Tab to «$name»" shift+Tab
    expect "$name"
done
press "«Заполнить/Очистить 2 матр»" space
expect_told ClearedText 2
for name in "2 матрица" "Ok!" "Элемент 1 матрицы" "Элемент 2 матрицы"; do
    press "Tab to «$name»" Tab
    expect "$name"
done
enter_values <<<"7 1 1
9 2 1
11 3 1
8 1 2
10 2 2
12 3 2"

# --- the columns to compare, the product ---------------------------------------------------
press "Tab to «Номер столбца 1 матрицы»" Tab
expect "Номер столбца 1 матрицы"
typed 1
press "Tab to «Номер столбца 2 матрицы»" Tab
expect "Номер столбца 2 матрицы"
typed 2
press "Tab to the result grid" Tab
expect_told CellText 0 0 ""
press "Tab to the action" Tab
expect "транспонирование"
press "«умножение»" Down
expect "умножение"
press "Tab into the grid of matrix 1" Tab
expect "1 матрица"
expect_told CellText 0 0 1
press "Down in the grid of matrix 1" Down
expect "4"
press "Up in the grid of matrix 1" Up
expect "1"
for name in "Выполнить" "Выход" "Наследник"; do
    press "Tab to «$name»" Tab
    expect "$name"
done
press "«Наследник»" space
expect_told ResultText 2 2 58 64 139 154

# --- the comparison -----------------------------------------------------------------------
for name in "Выход" "Выполнить"; do
    press "Shift+Tab to «$name»" shift+Tab
    expect "$name"
done
press "«Выполнить»" space
expect_told ComparisonText 2 3 3 2 "$(told ColumnsDifferText)"

# --- the error box for a dimension that is no number ----------------------------------------
for name in "Выход" "Наследник" "Введите m1" "Введите n2" "Введите n1"; do
    press "Tab to «$name»" Tab
    expect "$name"
done
xdotool key ctrl+a
typed abc
for name in "Введите m2" "введите данные" "Заполнить/Очистить 1 матр" "Заполнить/Очистить 2 матр" \
    "2 матрица" "Ok!"; do
    press "Tab to «$name»" Tab
    expect "$name"
done
press "«Ok!» with abc in n1" space
expect "$(told NotAnIntegerMessage abc)."
expect_told BadFieldText "Введите n1"
press "the error box closed" Return
expect "Ok!"
