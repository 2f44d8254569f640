// The derived matrix class: transposition and multiplication.
#include "model/UClass_nasl.h"

#include <cassert>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace {

void requireFits(Integer rows, Integer cols, const char *what)
{
    if (!TMatrArray::BlockFits(rows, cols))
        throw std::out_of_range(std::string(what) + " block " + std::to_string(rows) + " × "
                                + std::to_string(cols) + " exceeds the 100 × 100 storage");
}

} // namespace

void TMatr_do::Transpose(TMatrArray S, TMatrArray &D) const
{
    // An empty block is done before any row is addressed, however large the other count.
    if (SrcN <= 0 || SrcM <= 0)
        return;
    requireFits(SrcN, SrcM, "transposed");
    for (Integer i = 1; i <= SrcM; ++i) {
        Integer *target = D.Row(i);
        for (Integer j = 1; j <= SrcN; ++j)
            target[j - 1] = S.Row(j)[i - 1];
    }
}

void TMatr_do::Multiply(Integer n, Integer m, Integer k, const TMatrArray &A, const TMatrArray &B,
                        TMatrArray &C) const
{
    assert(&C != &A && &C != &B);
    if (n <= 0 || m <= 0)
        return;
    requireFits(n, m, "product");
    requireFits(n, k, "left factor");

    // Each element is the sum of its terms in unsigned arithmetic, which wraps by definition;
    // read back as signed it is the product in 32-bit two's complement.
    for (Integer i = 1; i <= n; ++i) {
        const Integer *a = A.Row(i);
        Integer *c = C.Row(i);
        for (Integer j = 1; j <= m; ++j) {
            std::uint32_t sum = 0;
            for (Integer l = 1; l <= k; ++l)
                sum += static_cast<std::uint32_t>(a[l - 1])
                       * static_cast<std::uint32_t>(B.Row(l)[j - 1]);
            c[j - 1] = static_cast<Integer>(sum);
        }
    }
}
