// The matrix model: the dimension pair, column comparison, transposition and multiplication.
#include "model/UClass.h"
#include "model/UClass_nasl.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <utility>

namespace {

constexpr Integer largest = std::numeric_limits<Integer>::max();
constexpr Integer least = std::numeric_limits<Integer>::min();
// An operation on an empty or refused block does no work: far less than this, also under the
// sanitizers. One that walked the other count would take seconds, or never end.
constexpr std::chrono::milliseconds atOnce{200};

// A matrix whose leading block holds the given rows; every other element is filler.
TMatrArray matrixOf(std::initializer_list<std::initializer_list<Integer>> rows, Integer filler = 0)
{
    TMatrArray a;
    a.Items.fill(filler);
    Integer r = 1;
    for (const auto &row : rows) {
        Integer c = 1;
        for (Integer v : row)
            a(r, c++) = v;
        ++r;
    }
    return a;
}

// A target between two neighbours in memory: an operation that wrote before the target's first
// row or past its last would change one of them, also in a build without the sanitizers.
struct Guarded {
    TMatrArray before = matrixOf({}, -3);
    TMatrArray target = matrixOf({}, -3);
    TMatrArray after = matrixOf({}, -3);

    bool neighboursKept() const { return before == matrixOf({}, -3) && after == matrixOf({}, -3); }
};

// Shapes at the storage's edges, as rows × columns of the result.
constexpr std::pair<Integer, Integer> edgeShapes[] = {{100, 100}, {1, 100}, {100, 1}, {1, 1}};

} // namespace

TEST(MatrixStorage, ElementsLieRowByRow)
{
    TMatrArray a;
    a(2, 3) = 7;
    EXPECT_EQ(a.Items[1 * 100 + 2], 7);
    a(100, 100) = 9;
    EXPECT_EQ(a.Items.back(), 9);
}

TEST(MatrixStorage, ElementOutsideStorageIsRefused)
{
    TMatrArray a;
    for (auto [r, c] : {std::pair{0, 1}, {1, 0}, {101, 1}, {1, 101}, {-1, -1}})
        EXPECT_THROW(a(r, c), std::out_of_range) << r << ", " << c;
}

// Read through a constant matrix, as the comparison and the product read their inputs.
TEST(MatrixStorage, ElementReadOutsideStorageIsRefused)
{
    const TMatrArray a;
    for (auto [r, c] : {std::pair{0, 1}, {1, 0}, {101, 1}, {1, 101}, {-1, -1}})
        EXPECT_THROW(static_cast<void>(a(r, c)), std::out_of_range) << r << ", " << c;
    EXPECT_EQ(a(100, 100), 0);
}

TEST(DimensionPair, StartsAsOneByOne)
{
    TMatr matr;
    Integer n = -5, m = -5;
    matr.GetDims(n, m);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(m, 1);
}

TEST(DimensionPair, StoresAnyValuesUnchanged)
{
    TMatr matr;
    for (auto [rows, cols] :
         {std::pair{3, 4}, {0, 0}, {-1, 2}, {std::numeric_limits<Integer>::min(), 101}}) {
        matr.SetDims(rows, cols);
        Integer n = 0, m = 0;
        matr.GetDims(n, m);
        EXPECT_EQ(n, rows);
        EXPECT_EQ(m, cols);
    }
}

TEST(DerivedClass, StartsWithInheritedPairAndEmptySource)
{
    TMatr_do matr;
    Integer n = 0, m = 0;
    matr.GetDims(n, m);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(m, 1);
    EXPECT_EQ(matr.SrcN, 0);
    EXPECT_EQ(matr.SrcM, 0);
}

struct CompareCase {
    const char *name;
    Integer rowsA, rowsB, colA, colB;
    bool equal;
};

// A failing row shows its fields, not the bytes of the struct.
void PrintTo(const CompareCase &c, std::ostream *out)
{
    *out << c.name << ": rows " << c.rowsA << " and " << c.rowsB << ", columns " << c.colA
         << " and " << c.colB << ", " << (c.equal ? "equal" : "not equal");
}

class CompareCols : public testing::TestWithParam<CompareCase> {};

// A = rows (5 7), (6 8), (9 0); B = rows (1 5), (2 6), (3 1). Column 1 of A and column 2 of B
// agree in rows 1 and 2 and differ in row 3.
TEST_P(CompareCols, ComparesOneColumnOfEach)
{
    const CompareCase &c = GetParam();
    const TMatrArray A = matrixOf({{5, 7}, {6, 8}, {9, 0}});
    const TMatrArray B = matrixOf({{1, 5}, {2, 6}, {3, 1}});
    const TMatrArray keptA = A, keptB = B;
    bool equal = !c.equal;
    TMatr().CompareCols(c.rowsA, c.rowsB, c.colA, c.colB, A, B, equal);
    EXPECT_EQ(equal, c.equal);
    EXPECT_EQ(A, keptA);
    EXPECT_EQ(B, keptB);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CompareCols,
    testing::Values(CompareCase{"agreeingColumns", 2, 2, 1, 2, true},
                    CompareCase{"swappedColumns", 2, 2, 2, 1, false},
                    CompareCase{"differenceInLastComparedRow", 3, 3, 1, 2, false},
                    CompareCase{"singleRowAgrees", 1, 1, 1, 2, true},
                    CompareCase{"singleRowDiffers", 1, 1, 2, 1, false},
                    CompareCase{"singleRowColumnOutside", 1, 1, 101, 1, false},
                    CompareCase{"rowCountsDiffer", 2, 3, 1, 2, false},
                    CompareCase{"noRows", 0, 0, 1, 2, true},
                    CompareCase{"negativeRows", -4, -4, 1, 2, true},
                    CompareCase{"columnBeyondWidthComparesStorage", 2, 2, 50, 60, true},
                    CompareCase{"columnZeroIsOutside", 2, 2, 0, 2, false},
                    CompareCase{"columnPastStorage", 2, 2, 1, 101, false},
                    CompareCase{"negativeColumn", 2, 2, -1, 2, false},
                    CompareCase{"rowsPastStorage", 101, 101, 1, 1, false},
                    CompareCase{"noRowsAndColumnOutside", 0, 0, 500, -7, true}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(CompareColsStorage, LastRowAndColumnOfStorageAreCompared)
{
    TMatrArray A, B;
    A(100, 100) = 1;
    bool equal = true;
    TMatr().CompareCols(100, 100, 100, 100, A, B, equal);
    EXPECT_FALSE(equal);
    B(100, 100) = 1;
    TMatr().CompareCols(100, 100, 100, 100, A, B, equal);
    EXPECT_TRUE(equal);
}

TEST(Transpose, WritesTransposedBlockAndKeepsTheRest)
{
    TMatr_do matr;
    matr.SrcN = 2;
    matr.SrcM = 3;
    const TMatrArray S = matrixOf({{1, 2, 3}, {4, 5, 6}});
    TMatrArray D = matrixOf({}, -1);
    matr.Transpose(S, D);
    TMatrArray expected = matrixOf({{1, 4}, {2, 5}, {3, 6}}, -1);
    EXPECT_EQ(D, expected);
}

TEST(Transpose, SingleElement)
{
    TMatr_do matr;
    matr.SrcN = matr.SrcM = 1;
    TMatrArray D;
    matr.Transpose(matrixOf({{42}}), D);
    EXPECT_EQ(D(1, 1), 42);
}

TEST(Transpose, IntoItsOwnSource)
{
    TMatr_do matr;
    matr.SrcN = matr.SrcM = 2;
    TMatrArray M = matrixOf({{1, 2}, {3, 4}});
    matr.Transpose(M, M);
    EXPECT_EQ(M, matrixOf({{1, 3}, {2, 4}}));
}

TEST(Transpose, FullStorage)
{
    TMatr_do matr;
    matr.SrcN = matr.SrcM = 100;
    TMatrArray S, D;
    for (Integer r = 1; r <= 100; ++r)
        for (Integer c = 1; c <= 100; ++c)
            S(r, c) = r * 1000 + c;
    matr.Transpose(S, D);
    EXPECT_EQ(D(1, 100), 100 * 1000 + 1);
    EXPECT_EQ(D(100, 1), 1 * 1000 + 100);
    EXPECT_EQ(D(37, 59), 59 * 1000 + 37);
}

// An empty block returns at once whatever the other count, up to the largest and least values;
// a block beyond the storage is refused. Either way D keeps every value.
TEST(Transpose, EmptyOrOversizedBlock)
{
    const struct {
        Integer srcN, srcM;
        bool refused;
    } cases[] = {{0, 3, false},           {3, 0, false},       {-2, 5, false},
                 {500, 0, false},         {0, largest, false}, {-1, largest, false},
                 {least, largest, false}, {largest, 0, false}, {largest, -1, false},
                 {largest, least, false}, {0, 0, false},       {least, least, false},
                 {101, 1, true},          {1, 101, true},      {2147483647, 2, true},
                 {largest, largest, true}};
    const TMatrArray S = matrixOf({{1, 2}, {3, 4}}, 8);
    for (const auto &c : cases) {
        TMatr_do matr;
        matr.SrcN = c.srcN;
        matr.SrcM = c.srcM;
        TMatrArray D = matrixOf({}, 5);
        const auto started = std::chrono::steady_clock::now();
        if (c.refused)
            EXPECT_THROW(matr.Transpose(S, D), std::out_of_range) << c.srcN << " × " << c.srcM;
        else
            matr.Transpose(S, D);
        EXPECT_LT(std::chrono::steady_clock::now() - started, atOnce) << c.srcN << " × " << c.srcM;
        EXPECT_EQ(D, matrixOf({}, 5)) << c.srcN << " × " << c.srcM;
    }
}

TEST(Transpose, WritesNothingOutsideTheTarget)
{
    for (const auto &[rows, cols] : edgeShapes) {
        TMatr_do matr;
        matr.SrcN = cols;
        matr.SrcM = rows;
        auto guarded = std::make_unique<Guarded>();
        matr.Transpose(matrixOf({}, 4), guarded->target);
        EXPECT_TRUE(guarded->neighboursKept()) << rows << " × " << cols;
        EXPECT_EQ(guarded->target(rows, cols), 4) << rows << " × " << cols;
    }
}

TEST(Multiply, ProductOfTwoByThreeAndThreeByTwo)
{
    const TMatrArray A = matrixOf({{1, 2, 3}, {4, 5, 6}});
    const TMatrArray B = matrixOf({{7, 8}, {9, 10}, {11, 12}});
    TMatrArray C = matrixOf({}, 3);
    TMatr_do().Multiply(2, 2, 3, A, B, C);
    EXPECT_EQ(C, matrixOf({{58, 64}, {139, 154}}, 3));
}

TEST(Multiply, NoInnerDimensionGivesZeros)
{
    TMatrArray C = matrixOf({}, 9);
    TMatr_do().Multiply(2, 3, 0, matrixOf({}, 4), matrixOf({}, 4), C);
    EXPECT_EQ(C, matrixOf({{0, 0, 0}, {0, 0, 0}}, 9));
}

TEST(Multiply, WrapsAroundLikeSigned32BitArithmetic)
{
    TMatrArray C;
    TMatr_do().Multiply(1, 1, 1, matrixOf({{65536}}), matrixOf({{65536}}), C);
    EXPECT_EQ(C(1, 1), 0) << "the product wraps";

    TMatr_do().Multiply(1, 1, 2, matrixOf({{2147483647, 1}}), matrixOf({{1}, {1}}), C);
    EXPECT_EQ(C(1, 1), std::numeric_limits<Integer>::min()) << "the sum wraps";

    TMatr_do().Multiply(1, 1, 1, matrixOf({{-2147483647 - 1}}), matrixOf({{-1}}), C);
    EXPECT_EQ(C(1, 1), std::numeric_limits<Integer>::min()) << "negating the least value wraps";
}

// An empty product (n ≤ 0 or m ≤ 0) reads and writes nothing and returns at once, also with an
// inner count beyond the storage; a product with rows and columns is refused when any count
// exceeds 100. Either way C keeps every value.
TEST(Multiply, EmptyOrOversizedBlock)
{
    const struct {
        Integer n, m, k;
        bool refused;
    } cases[] = {{0, 2, 2, false},
                 {2, 0, 2, false},
                 {-1, 5, 5, false},
                 {101, 0, 7, false},
                 {0, 5, 101, false},
                 {5, 0, 101, false},
                 {0, 1, largest, false},
                 {1, 0, largest, false},
                 {-1, largest, largest, false},
                 {largest, least, largest, false},
                 {least, least, least, false},
                 {0, largest, least, false},
                 {101, 1, 1, true},
                 {1, 101, 1, true},
                 {1, 1, 101, true},
                 {2, 3, largest, true},
                 {2147483647, 2147483647, 2147483647, true}};
    for (const auto &c : cases) {
        TMatrArray C = matrixOf({}, 6);
        const auto started = std::chrono::steady_clock::now();
        if (c.refused)
            EXPECT_THROW(TMatr_do().Multiply(c.n, c.m, c.k, matrixOf({}, 1), matrixOf({}, 1), C),
                         std::out_of_range)
                << c.n << ", " << c.m << ", " << c.k;
        else
            TMatr_do().Multiply(c.n, c.m, c.k, matrixOf({}, 1), matrixOf({}, 1), C);
        EXPECT_LT(std::chrono::steady_clock::now() - started, atOnce)
            << c.n << ", " << c.m << ", " << c.k;
        EXPECT_EQ(C, matrixOf({}, 6)) << c.n << ", " << c.m << ", " << c.k;
    }
}

// Blocks of every shape, on values across the whole 32-bit range, against the textbook sum taken
// in order with 64-bit products cut to 32 bits; the rest of C keeps its filler.
TEST(Multiply, AgreesWithTheTextbookSumOnWrappingValues)
{
    std::uint32_t x = 88172645u;
    const auto next = [&x] {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        return static_cast<Integer>(x);
    };
    TMatrArray A, B;
    for (Integer &v : A.Items)
        v = next();
    for (Integer &v : B.Items)
        v = next();
    A(1, 1) = std::numeric_limits<Integer>::min();
    B(1, 1) = -1;
    const struct {
        Integer n, m, k;
    } shapes[] = {{100, 100, 100}, {1, 100, 100}, {100, 1, 100}, {100, 100, 1},
                  {37, 59, 83},    {3, 5, 0},     {1, 1, 1}};
    for (const auto [n, m, k] : shapes) {
        TMatrArray C = matrixOf({}, 77);
        TMatr_do().Multiply(n, m, k, A, B, C);
        TMatrArray expected = matrixOf({}, 77);
        for (Integer i = 1; i <= n; ++i)
            for (Integer j = 1; j <= m; ++j) {
                std::uint32_t sum = 0;
                for (Integer l = 1; l <= k; ++l)
                    sum += static_cast<std::uint32_t>(std::int64_t{A(i, l)} * B(l, j));
                expected(i, j) = static_cast<Integer>(sum);
            }
        EXPECT_EQ(C, expected) << n << " × " << k << " by " << k << " × " << m;
    }
}

TEST(Multiply, FullStorage)
{
    const TMatrArray A = matrixOf({}, 1);
    const TMatrArray B = matrixOf({}, 2);
    TMatrArray C;
    TMatr_do().Multiply(100, 100, 100, A, B, C);
    EXPECT_EQ(C, matrixOf({}, 200));
}

TEST(Multiply, WritesNothingOutsideTheTarget)
{
    for (const auto &[rows, cols] : edgeShapes) {
        auto guarded = std::make_unique<Guarded>();
        TMatr_do().Multiply(rows, cols, 100, matrixOf({}, 1), matrixOf({}, 2), guarded->target);
        EXPECT_TRUE(guarded->neighboursKept()) << rows << " × " << cols;
        EXPECT_EQ(guarded->target(rows, cols), 200) << rows << " × " << cols;
    }
}
