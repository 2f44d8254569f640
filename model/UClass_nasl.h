// The derived matrix class: transposition and multiplication.
#pragma once

#include "model/UClass.h"

class TMatr_do : public TMatr {
public:
    Integer SrcN = 0; // row count of the matrix to transpose
    Integer SrcM = 0; // column count of the matrix to transpose

    // Writes the transposition of the leading SrcN × SrcM block of S into the leading
    // SrcM × SrcN block of D; the rest of D keeps its values. S is a copy, so D may be the
    // caller's source. With SrcN ≤ 0 or SrcM ≤ 0 the block is empty and nothing is written,
    // whatever the other count. Otherwise throws std::out_of_range, writing nothing, if the
    // block exceeds 100 × 100.
    void Transpose(TMatrArray S, TMatrArray &D) const;

    // Writes the product of the leading n × k block of A and the leading k × m block of B into
    // the leading n × m block of C, in signed 32-bit arithmetic that wraps around; with k ≤ 0
    // that block is all zeros. C must be storage of its own. With n ≤ 0 or m ≤ 0 the product is
    // empty: nothing is read or written, whatever k. Otherwise throws std::out_of_range,
    // writing nothing, if n, m or k exceeds 100, where the product or a factor would reach
    // beyond the storage.
    void Multiply(Integer n, Integer m, Integer k, const TMatrArray &A, const TMatrArray &B,
                  TMatrArray &C) const;
};
