// Run-time library of the window layer: the integer conversions.
#include "platform/text/SysUtils.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace {

std::optional<unsigned> digitValue(char ch, unsigned base)
{
    unsigned v;
    if (ch >= '0' && ch <= '9')
        v = unsigned(ch - '0');
    else if (ch >= 'a' && ch <= 'f')
        v = unsigned(ch - 'a' + 10);
    else if (ch >= 'A' && ch <= 'F')
        v = unsigned(ch - 'A' + 10);
    else
        return std::nullopt;
    if (v >= base)
        return std::nullopt;
    return v;
}

// The value of a non-empty run of digits that makes up the whole of text, or nothing if a
// character is not a digit or the value exceeds limit.
std::optional<std::uint64_t> digitsValue(std::string_view text, unsigned base, std::uint64_t limit)
{
    if (text.empty())
        return std::nullopt;
    std::uint64_t value = 0;
    for (char ch : text) {
        const auto digit = digitValue(ch, base);
        if (!digit)
            return std::nullopt;
        value = value * base + *digit;
        if (value > limit)
            return std::nullopt;
    }
    return value;
}

std::optional<std::int32_t> parse(std::string_view text)
{
    text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
    if (text.empty())
        return std::nullopt;

    if (text.front() == '+' || text.front() == '-') {
        const bool negative = text.front() == '-';
        const auto magnitude =
            digitsValue(text.substr(1), 10, negative ? 2147483648u : 2147483647u);
        if (!magnitude)
            return std::nullopt;
        return static_cast<std::int32_t>(negative ? -static_cast<std::int64_t>(*magnitude)
                                                  : static_cast<std::int64_t>(*magnitude));
    }

    std::size_t prefix = 0;
    if (text.front() == '$' || text.front() == 'x' || text.front() == 'X')
        prefix = 1;
    else if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        prefix = 2;
    if (prefix > 0) {
        const auto pattern = digitsValue(text.substr(prefix), 16, 0xFFFFFFFFu);
        if (!pattern)
            return std::nullopt;
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(*pattern));
    }

    const auto value = digitsValue(text, 10, 2147483647u);
    if (!value)
        return std::nullopt;
    return static_cast<std::int32_t>(*value);
}

} // namespace

String IntToStr(std::int32_t v)
{
    return std::to_string(v);
}

std::int32_t StrToInt(const String &s)
{
    if (const auto value = parse(s))
        return *value;
    throw EConvertError(NotAnIntegerMessage(s));
}

String NotAnIntegerMessage(const String &s)
{
    return "'" + s + NotAnIntegerEnd;
}
