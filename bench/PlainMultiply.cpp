// The textbook matrix product on plain arrays; PLAIN_BUILD names the set of flags it is built with.
#include "bench/PlainMultiply.h"

namespace {

using plain::Matrix;

void multiply(int n, int m, int k, const Matrix &A, const Matrix &B, Matrix &C)
{
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < m; ++j) {
            int sum = 0;
            for (int l = 0; l < k; ++l)
                sum += A[i][l] * B[l][j];
            C[i][j] = sum;
        }
}

void multiplyRowWise(int n, int m, int k, const Matrix &A, const Matrix &B, Matrix &C)
{
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < m; ++j)
            C[i][j] = 0;
        for (int l = 0; l < k; ++l)
            for (int j = 0; j < m; ++j)
                C[i][j] += A[i][l] * B[l][j];
    }
}

} // namespace

const plain::Build plain::PLAIN_BUILD{&multiply, &multiplyRowWise};
