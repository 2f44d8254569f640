// The matrix operations alone at the largest size, and the model's multiplication set against
// the textbook loop on plain arrays built with several sets of optimisation flags.
#include "bench/PlainMultiply.h"
#include "model/UClass_nasl.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>

namespace {

constexpr Integer Size = TMatrArray::Capacity;

// The same fixed pseudo-random operands, in -999 … 999, as model matrices and as plain arrays.
struct Operands {
    TMatrArray A, B;
    plain::Matrix a, b;

    Operands()
    {
        std::uint32_t x = 2463534242u;
        for (Integer r = 1; r <= Size; ++r)
            for (Integer c = 1; c <= Size; ++c)
                for (auto [model, array] : {std::pair{&A, &a}, {&B, &b}}) {
                    x ^= x << 13;
                    x ^= x >> 17;
                    x ^= x << 5;
                    const Integer v = Integer(x % 1999) - 999;
                    (*model)(r, c) = v;
                    (*array)[r - 1][c - 1] = v;
                }
    }
};

const Operands operands;

void Multiply(benchmark::State &state)
{
    const TMatr_do matr;
    TMatrArray C;
    for (auto _ : state) {
        matr.Multiply(Size, Size, Size, operands.A, operands.B, C);
        benchmark::DoNotOptimize(C.Items.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(Multiply)->Unit(benchmark::kMicrosecond);

void PlainLoop(benchmark::State &state, plain::Product product)
{
    static plain::Matrix C;
    for (auto _ : state) {
        product(Size, Size, Size, operands.a, operands.b, C);
        benchmark::DoNotOptimize(&C[0][0]);
        benchmark::ClobberMemory();
    }
}
BENCHMARK_CAPTURE(PlainLoop, O2, plain::O2.Multiply)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PlainLoop, O2NoVectorize, plain::O2NoVectorize.Multiply)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PlainLoop, O3, plain::O3.Multiply)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PlainLoop, O2RowWise, plain::O2.MultiplyRowWise)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PlainLoop, O2NoVectorizeRowWise, plain::O2NoVectorize.MultiplyRowWise)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PlainLoop, O3RowWise, plain::O3.MultiplyRowWise)->Unit(benchmark::kMicrosecond);

void Transpose(benchmark::State &state)
{
    TMatr_do matr;
    matr.SrcN = matr.SrcM = Size;
    TMatrArray D;
    for (auto _ : state) {
        matr.Transpose(operands.A, D);
        benchmark::DoNotOptimize(D.Items.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(Transpose)->Unit(benchmark::kMicrosecond);

// Two equal columns: the comparison goes through every row, as it does for any columns.
void CompareCols(benchmark::State &state)
{
    const TMatr matr;
    const TMatrArray B = operands.A;
    bool equal = false;
    for (auto _ : state) {
        matr.CompareCols(Size, Size, Size / 2, Size / 2, operands.A, B, equal);
        benchmark::DoNotOptimize(equal);
    }
}
BENCHMARK(CompareCols)->Unit(benchmark::kMicrosecond);

// True when every build of the plain loop gives the model's product.
bool productsAgree()
{
    TMatrArray C;
    TMatr_do().Multiply(Size, Size, Size, operands.A, operands.B, C);
    for (const plain::Build *build : {&plain::O2, &plain::O2NoVectorize, &plain::O3})
        for (plain::Product product : {build->Multiply, build->MultiplyRowWise}) {
            static plain::Matrix c;
            product(Size, Size, Size, operands.a, operands.b, c);
            for (Integer r = 1; r <= Size; ++r)
                for (Integer col = 1; col <= Size; ++col)
                    if (C(r, col) != c[r - 1][col - 1])
                        return false;
        }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    if (!productsAgree()) {
        std::fprintf(stderr, "model_bench: the plain loop and the model disagree\n");
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
