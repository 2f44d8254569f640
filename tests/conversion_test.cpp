// Integer text: the forms StrToInt accepts, the ones it refuses, and IntToStr.
#include "platform/text/SysUtils.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>

namespace {

struct Accepted {
    const char *text;
    std::int32_t value;
};

// A failing row shows its text and value, not the bytes of the struct.
void PrintTo(const Accepted &row, std::ostream *out)
{
    *out << '"' << row.text << "\" -> " << row.value;
}

class StrToIntAccepts : public testing::TestWithParam<Accepted> {};

TEST_P(StrToIntAccepts, GivesTheValue)
{
    EXPECT_EQ(StrToInt(GetParam().text), GetParam().value) << '"' << GetParam().text << '"';
}

INSTANTIATE_TEST_SUITE_P(
    Texts, StrToIntAccepts,
    testing::Values(Accepted{"0", 0}, Accepted{"12", 12}, Accepted{" 12", 12},
                    Accepted{"     12", 12}, Accepted{"007", 7}, Accepted{"+7", 7},
                    Accepted{"-7", -7}, Accepted{"-0", 0}, Accepted{"+0", 0},
                    Accepted{"  -15", -15}, Accepted{"2147483647", 2147483647},
                    Accepted{"-2147483648", std::numeric_limits<std::int32_t>::min()},
                    Accepted{"000000000000000000002147483647", 2147483647}, Accepted{"$1f", 31},
                    Accepted{"x1F", 31}, Accepted{"X1f", 31}, Accepted{"0x1F", 31},
                    Accepted{"0X1F", 31}, Accepted{" $1F", 31}, Accepted{"$0", 0},
                    Accepted{"$FFFFFFFF", -1},
                    Accepted{"$80000000", std::numeric_limits<std::int32_t>::min()},
                    Accepted{"$7FFFFFFF", 2147483647}, Accepted{"0x00000000FFFFFFFF", -1},
                    Accepted{"$aBcDeF", 0xABCDEF}));

class StrToIntRefuses : public testing::TestWithParam<const char *> {};

TEST_P(StrToIntRefuses, RaisesConvertErrorNamingTheText)
{
    const String text = GetParam();
    try {
        StrToInt(text);
        FAIL() << '"' << text << "\" was accepted";
    } catch (const EConvertError &error) {
        EXPECT_EQ(error.Message(), NotAnIntegerMessage(text));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, StrToIntRefuses,
    testing::Values("", " ", "   ", "12 ", " 12 ", "\t12", "1 2", "abc", "+", "-", "+-1", "--1",
                    "2147483648", "-2147483649", "99999999999999999999", "-$1F", "+$1F", "-0x1F",
                    "+x1", "$", "x", "0x", "$G", "$100000000", "0x1FFFFFFFF", "1e3", "1.0", "0b101",
                    "12abc", "١٢", "１２", "$-1", "0x-1", "$ 1", "0$1", "00x1",
                    // A letter that is a hexadecimal digit, in decimal text: after decimal
                    // digits, alone, between digits, in either case.
                    "12a", "12A", "a", "A", "f", "1a2", "9f"));

TEST(StrToIntRefuses, TextWithEmbeddedNul)
{
    const String text("12\0"
                      "3",
                      4);
    EXPECT_THROW(StrToInt(text), EConvertError);
    EXPECT_THROW(StrToInt(String("\0", 1)), EConvertError);
}

TEST(StrToIntRefuses, MessageHoldsTheWholeText)
{
    String text(1 << 20, '7');
    text[5] = '\0';
    try {
        StrToInt(text);
        FAIL() << "accepted";
    } catch (const EConvertError &error) {
        EXPECT_EQ(error.Message(), NotAnIntegerMessage(text));
    }
}

TEST(IntToStr, DecimalWithMinusForNegatives)
{
    EXPECT_EQ(IntToStr(0), "0");
    EXPECT_EQ(IntToStr(58), "58");
    EXPECT_EQ(IntToStr(-1), "-1");
    EXPECT_EQ(IntToStr(2147483647), "2147483647");
    EXPECT_EQ(IntToStr(std::numeric_limits<std::int32_t>::min()), "-2147483648");
}

TEST(IntToStr, ReadsBackAsTheSameValue)
{
    for (std::int32_t v : {std::numeric_limits<std::int32_t>::min(), -65536, -1, 0, 1, 99, 100, 101,
                           65536, std::numeric_limits<std::int32_t>::max()})
        EXPECT_EQ(StrToInt(IntToStr(v)), v);
}

} // namespace
