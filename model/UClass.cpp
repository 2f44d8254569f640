// The matrix value type and the base matrix class.
#include "model/UClass.h"

#include <stdexcept>
#include <string>

namespace {

[[noreturn]] void throwOutside(Integer r, Integer c)
{
    throw std::out_of_range("matrix element (" + std::to_string(r) + ", " + std::to_string(c)
                            + ") lies outside the storage");
}

} // namespace

Integer &TMatrArray::operator()(Integer r, Integer c)
{
    if (!Contains(r, c))
        throwOutside(r, c);
    return Row(r)[c - 1];
}

Integer TMatrArray::operator()(Integer r, Integer c) const
{
    if (!Contains(r, c))
        throwOutside(r, c);
    return Row(r)[c - 1];
}

TMatr::TMatr() : n(1), m(1)
{
}

void TMatr::SetDims(Integer n, Integer m)
{
    this->n = n;
    this->m = m;
}

void TMatr::GetDims(Integer &n, Integer &m) const
{
    n = this->n;
    m = this->m;
}

void TMatr::CompareCols(Integer RowsA, Integer RowsB, Integer ColA, Integer ColB,
                        const TMatrArray &A, const TMatrArray &B, bool &Equal) const
{
    Equal = true;
    if (RowsA != RowsB) {
        Equal = false;
        return;
    }
    if (RowsA <= 0)
        return;
    if (!TMatrArray::Contains(RowsA, ColA) || !TMatrArray::Contains(RowsB, ColB)) {
        Equal = false;
        return;
    }
    // Every row is visited, also after a difference; the outcome is the same as stopping at the
    // first one.
    for (Integer i = 1; i <= RowsA; ++i)
        if (A.Row(i)[ColA - 1] != B.Row(i)[ColB - 1])
            Equal = false;
}
