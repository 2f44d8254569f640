// Run-time library of the window layer: the exception classes and the integer conversions.
// Standard library only; text is UTF-8.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

using String = std::string;

// The root of the program's own exceptions. Message() is the whole message shown to the user,
// also when it holds a NUL character, where what() would stop.
class Exception : public std::runtime_error {
public:
    explicit Exception(const String &message) : std::runtime_error(message), message(message) {}
    const String &Message() const { return message; }
    // What the error concerns, for a screen reader to say beside the message (such as the field
    // that holds a bad text); empty where nothing was given.
    const String &About() const { return about; }
    void SetAbout(const String &text) { about = text; }

private:
    String message;
    String about;
};

// Raised for a text that is not a valid integer.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// Decimal text of v: a leading minus for negatives, no leading zeros or blanks.
String IntToStr(std::int32_t v);

// The integer written in s, which is valid only in these forms: any number of leading blanks,
// then either an optional "+" or "-" and decimal digits within the signed 32-bit range, or (with
// no sign) "$", "x", "X", "0x" or "0X" and hexadecimal digits up to FFFFFFFF, read as a 32-bit
// two's-complement pattern; nothing may follow the digits. Anything else raises EConvertError
// with NotAnIntegerMessage(s).
std::int32_t StrToInt(const String &s);

// The message of the conversion's error for the text s: s in quotes, then NotAnIntegerEnd.
String NotAnIntegerMessage(const String &s);
inline constexpr const char *NotAnIntegerEnd = "' is not a valid integer value";
