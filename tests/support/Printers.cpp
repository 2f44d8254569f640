// How a failed QCOMPARE prints the program's own text.
#include "tests/support/Printers.h"

#include <cstdint>

namespace {

// The length of the UTF-8 character that starts at at, or 0 where none starts there: a lead
// byte, then as many continuation bytes as it says, neither an overlong form, nor a surrogate,
// nor beyond U+10FFFF.
std::size_t characterLength(const String &text, std::size_t at, char32_t &character)
{
    const auto byte = [&](std::size_t i) { return std::uint8_t(text[i]); };
    const std::uint8_t lead = byte(at);
    if (lead < 0x80) {
        character = lead;
        return 1;
    }
    std::size_t length = 0;
    char32_t least = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        character = lead & 0x1F;
        least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        character = lead & 0x0F;
        least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        character = lead & 0x07;
        least = 0x10000;
    } else {
        return 0;
    }
    if (text.size() - at < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return 0;
        character = (character << 6) | (byte(at + i) & 0x3F);
    }
    if (character < least || character > 0x10FFFF || (character >= 0xD800 && character <= 0xDFFF))
        return 0;
    return length;
}

} // namespace

QByteArray PrintedText(const String &text)
{
    QByteArray printed("\"");
    std::size_t at = 0;
    int characters = 0;
    for (; at < text.size() && characters < PrintedCharacters; ++characters) {
        char32_t character = 0;
        const std::size_t length = characterLength(text, at, character);
        if (length == 0) {
            printed += "\\x" + QByteArray::number(std::uint8_t(text[at]), 16).toUpper();
            ++at;
            continue;
        }
        if (character == '"' || character == '\\')
            printed += '\\';
        if (character == '\n')
            printed += "\\n";
        else if (character == '\r')
            printed += "\\r";
        else if (character == '\t')
            printed += "\\t";
        else if (character < 0x20 || character == 0x7F)
            printed +=
                "\\x" + QByteArray::number(int(character), 16).toUpper().rightJustified(2, '0');
        else if (character >= 0x80 && character <= 0x9F)
            printed += "\\u00" + QByteArray::number(int(character), 16).toUpper();
        else
            printed.append(text.data() + at, qsizetype(length));
        at += length;
    }
    printed += '"';
    if (at < text.size())
        printed += "... (" + QByteArray::number(qulonglong(text.size())) + " bytes)";
    return printed;
}
