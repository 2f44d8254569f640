// The textbook matrix product on plain arrays, built once per set of optimisation flags, for the
// model's multiplication to be measured against.
#pragma once

namespace plain {

constexpr int Capacity = 100;
using Matrix = int[Capacity][Capacity];

// C = A × B for the leading n × k block of A and k × m block of B. Signed arithmetic: the values
// given must not overflow.
using Product = void (*)(int n, int m, int k, const Matrix &A, const Matrix &B, Matrix &C);

struct Build {
    Product Multiply;        // the model's loop order: the innermost loop runs down a column of B
    Product MultiplyRowWise; // the two inner loops swapped: the innermost runs along a row of B
};

extern const Build O2;            // -O2, as the program is built
extern const Build O2NoVectorize; // -O2 -fno-tree-vectorize
extern const Build O3;            // -O3

} // namespace plain
