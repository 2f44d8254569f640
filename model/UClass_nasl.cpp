// The derived matrix class: transposition and multiplication.
#include "UClass_nasl.h"

#include <array>
#include <cassert>
#include <cstdint>
#include <stdexcept>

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

// Where the processor has AVX2, the product runs a build of its own for it, picked as the program
// loads. Qt's raster painting runs AVX2 code that leaves the upper halves of the vector registers
// in use, and the plain SSE build of the loop below then ran four times slower after every
// repaint; instructions in the AVX encoding do not wait on those halves.
// GCC only: clang wants the attribute on every declaration, which the class's header leaves plain.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && defined(__ELF__)
#define MULTIPLY_BUILDS __attribute__((target_clones("avx2", "default")))
#endif
#ifndef MULTIPLY_BUILDS
#define MULTIPLY_BUILDS
#endif

MULTIPLY_BUILDS
void TMatr_do::Multiply(Integer n, Integer m, Integer k, const TMatrArray &A, const TMatrArray &B,
                        TMatrArray &C) const
{
    assert(&C != &A && &C != &B);
    if (n <= 0 || m <= 0)
        return;
    requireFits(n, m, "product");
    requireFits(n, k, "left factor");

    // Row i of the product is the sum of the rows of B weighted by row i of A. It is summed in
    // unsigned arithmetic, which wraps by definition, so the order of the terms cannot change
    // the result, which read back as signed is the two's-complement value the product has
    // always had. Every row is summed across the storage's full width: a loop of fixed length
    // over a local row that nothing else can alias is one the compiler vectorises at -O2.
    for (Integer i = 1; i <= n; ++i) {
        std::array<std::uint32_t, TMatrArray::Capacity> sum{};
        const Integer *a = A.Row(i);
        for (Integer l = 1; l <= k; ++l) {
            const auto factor = static_cast<std::uint32_t>(a[l - 1]);
            const Integer *b = B.Row(l);
            for (Integer j = 0; j < TMatrArray::Capacity; ++j)
                sum[j] += factor * static_cast<std::uint32_t>(b[j]);
        }
        Integer *c = C.Row(i);
        for (Integer j = 0; j < m; ++j)
            c[j] = static_cast<Integer>(sum[j]);
    }
}
