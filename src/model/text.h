// Text helpers: the program keeps text as UTF-8; Windows-1251 exists only at the file
// and serial-line edges, and every value must have a Windows-1251 form.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zr {

// Decodes one UTF-8 sequence at `pos`; on success advances `pos` and returns the code
// point. Malformed or overlong input yields nullopt and leaves `pos` alone.
std::optional<char32_t> NextCodePoint(std::string_view text, size_t& pos);

// Number of characters (code points); a malformed sequence counts one per byte.
size_t CharCount(std::string_view text);

// True when the text is valid UTF-8 and each character has a Windows-1251 byte.
bool FitsCp1251(std::string_view text);

// Appends the UTF-8 form of a code point.
void AppendUtf8(std::string& out, char32_t cp);

// Windows-1251 byte for a code point, or nullopt when it has none.
std::optional<unsigned char> ToCp1251(char32_t cp);

// Whole-string conversions. Encoding returns nullopt when a character has no byte.
std::optional<std::string> Utf8ToCp1251(std::string_view text);
std::string Cp1251ToUtf8(std::string_view bytes);

// Case-insensitive key equality as a user's locale sees it: Latin letters fold to
// Latin, Cyrillic to Cyrillic, so a Latin letter never matches a Cyrillic one.
bool SameKey(std::string_view a, std::string_view b);

// The text with every letter in the case SameKey compares in; for searching.
std::string Folded(std::string_view text);

// The first `count` characters of a UTF-8 text.
std::string_view FirstChars(std::string_view text, size_t count);

// A peer's text as a message may quote it: printable (control characters and broken
// UTF-8 become blanks, runs of blanks one), at most `most` characters, "…" where it was
// cut. Whatever a unit or a server sends, a message that quotes it stays a line.
std::string QuotedText(std::string_view text, size_t most = 200);

}  // namespace zr
