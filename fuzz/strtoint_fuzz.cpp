// Fuzz target of the integer conversion: every input is checked against an independent reading
// of the accepted forms, not only for crashes.
#include "platform/text/SysUtils.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

namespace {

[[noreturn]] void fail(const char *what, const std::string &text)
{
    std::fprintf(stderr, "%s for text of %zu bytes: \"%s\"\n", what, text.size(), text.c_str());
    std::abort();
}

// The accepted forms as a state table over the characters, kept apart from the conversion's
// own code: blanks* ( [+-]? digit+ | ( "$" | "x" | "X" | "0x" | "0X" ) hexdigit+ ).
enum State { Blanks, Sign, Decimal, Zero, Prefix, Hex, Reject };

enum Kind { Space, Plus, Minus, Dollar, LetterX, DigitZero, Digit, HexLetter, Other };

Kind kindOf(unsigned char ch)
{
    if (ch == ' ')
        return Space;
    if (ch == '+')
        return Plus;
    if (ch == '-')
        return Minus;
    if (ch == '$')
        return Dollar;
    if (ch == 'x' || ch == 'X')
        return LetterX;
    if (ch == '0')
        return DigitZero;
    if (ch >= '1' && ch <= '9')
        return Digit;
    if ((ch >= 'a' && ch <= 'f') || (ch >= 'A' && ch <= 'F'))
        return HexLetter;
    return Other;
}

//                                 Space   Plus    Minus   Dollar  LetterX DigitZero Digit    HexLetter Other
constexpr State table[6][9] = {
    /* Blanks  */ {Blanks, Sign, Sign, Prefix, Prefix, Zero, Decimal, Reject, Reject},
    /* Sign    */ {Reject, Reject, Reject, Reject, Reject, Decimal, Decimal, Reject, Reject},
    /* Decimal */ {Reject, Reject, Reject, Reject, Reject, Decimal, Decimal, Reject, Reject},
    /* Zero    */ {Reject, Reject, Reject, Reject, Prefix, Decimal, Decimal, Reject, Reject},
    /* Prefix  */ {Reject, Reject, Reject, Reject, Reject, Hex, Hex, Hex, Reject},
    /* Hex     */ {Reject, Reject, Reject, Reject, Reject, Hex, Hex, Hex, Reject},
};

// The value the text stands for, computed in 64-bit arithmetic, or nothing if the text is not
// in an accepted form or its value is out of range.
std::optional<std::int32_t> expected(const std::string &text)
{
    State state = Blanks;
    for (unsigned char ch : text) {
        state = table[state][kindOf(ch)];
        if (state == Reject)
            return std::nullopt;
    }
    if (state != Decimal && state != Zero && state != Hex)
        return std::nullopt;

    const std::size_t start = text.find_first_not_of(' ');
    std::string body = text.substr(start);
    if (state == Hex) {
        body = body.substr(body[0] == '0' ? 2 : 1);
        body.erase(0, std::min(body.find_first_not_of('0'), body.size() - 1));
        if (body.size() > 8)
            return std::nullopt;
        return static_cast<std::int32_t>(
            static_cast<std::uint32_t>(std::stoull(body, nullptr, 16)));
    }
    const bool negative = body[0] == '-';
    if (body[0] == '+' || body[0] == '-')
        body.erase(0, 1);
    body.erase(0, std::min(body.find_first_not_of('0'), body.size() - 1));
    if (body.size() > 10)
        return std::nullopt;
    const std::int64_t magnitude = std::stoll(body);
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value < INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

void checkRoundTrip(std::int32_t v)
{
    const std::string text = IntToStr(v);
    if (StrToInt(text) != v)
        fail("IntToStr does not read back", text);
    if (text != std::to_string(v))
        fail("IntToStr is not plain decimal", text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char *>(data), size);
    const std::optional<std::int32_t> want = expected(text);
    try {
        const std::int32_t got = StrToInt(text);
        if (!want)
            fail("accepted a text outside the forms", text);
        if (got != *want)
            fail("gave the wrong value", text);
        checkRoundTrip(got);
    } catch (const EConvertError &error) {
        if (want)
            fail("refused a valid text", text);
        if (error.Message() != NotAnIntegerMessage(text))
            fail("message does not hold the text exactly", text);
    }
    if (size >= 4) {
        std::int32_t v;
        std::memcpy(&v, data, sizeof v);
        checkRoundTrip(v);
    }
    return 0;
}
