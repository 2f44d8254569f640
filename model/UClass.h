// The matrix value type and the base matrix class: a dimension pair and column comparison.
#pragma once

#include <array>
#include <cstdint>

using Integer = std::int32_t;

// A 100 × 100 matrix of signed 32-bit integers, rows and columns numbered from 1, stored row by
// row. A value type: copying it copies every element. Dimensions are kept apart from it.
struct TMatrArray {
    static constexpr Integer Capacity = 100;

    std::array<Integer, Capacity * Capacity> Items{};

    // True when element (r, c) lies inside the storage.
    static constexpr bool Contains(Integer r, Integer c)
    {
        return r >= 1 && r <= Capacity && c >= 1 && c <= Capacity;
    }

    // True when the leading rows × cols block fits the storage; an empty block always fits.
    static constexpr bool BlockFits(Integer rows, Integer cols)
    {
        return rows <= 0 || cols <= 0 || (rows <= Capacity && cols <= Capacity);
    }

    // Element (r, c); throws std::out_of_range outside the storage.
    Integer &operator()(Integer r, Integer c);
    Integer operator()(Integer r, Integer c) const;

    // Row r as a plain array of Capacity elements, for loops whose bounds are already checked.
    Integer *Row(Integer r) { return Items.data() + (r - 1) * Capacity; }
    const Integer *Row(Integer r) const { return Items.data() + (r - 1) * Capacity; }

    friend bool operator==(const TMatrArray &, const TMatrArray &) = default;
};

// Keeps one dimension pair and compares a column of one matrix with a column of another.
class TMatr {
public:
    Integer n = 0; // row count
    Integer m = 0; // column count

    // The pair starts as 1 × 1.
    TMatr();

    // Stores both values as given, without any check.
    void SetDims(Integer n, Integer m);
    void GetDims(Integer &n, Integer &m) const;

    // Equal becomes true exactly when RowsA = RowsB and column ColA of A agrees with column ColB
    // of B in each of those rows. A column to compare that lies outside the storage makes the
    // columns different; with RowsA = RowsB ≤ 0 nothing is compared and they are equal.
    void CompareCols(Integer RowsA, Integer RowsB, Integer ColA, Integer ColB, const TMatrArray &A,
                     const TMatrArray &B, bool &Equal) const;
};
