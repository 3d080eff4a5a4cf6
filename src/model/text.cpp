/*
 * Converts text between UTF-8 and Windows-1251, and compares, folds, counts and cuts UTF-8 text.
 * The functions that read UTF-8 share one decoder, which moves the position only on success, so
 * each caller settles what a malformed byte means: counting, folding, quoting and cutting step
 * over it, while encoding and key comparison give up. One table serves both directions, by index
 * when decoding and by search when encoding. Nothing is kept between calls.
 */
#include "text.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace zr {
namespace {

// Code points of the Windows-1251 bytes 0x80..0xFF. 0x98 has no character; it maps to
// U+0098 so that such a byte still survives a read and write unchanged.
constexpr std::array<char16_t, 128> kHighHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

// Folds to lower case by fixed ranges, whatever the locale: U+0401 + 0x50 is U+0451. A folded
// letter takes as many UTF-8 bytes as the original, so Folded keeps byte offsets.
char32_t FoldCase(char32_t c) {
  if (c >= 'A' && c <= 'Z') return c + 32;
  if (c >= 0x0410 && c <= 0x042F) return c + 0x20;  // А..Я
  if (c >= 0x0400 && c <= 0x040F) return c + 0x50;  // Ѐ..Џ (Ё among them)
  if (c == 0x0490) return 0x0491;                   // Ґ
  return c;
}

// Whether every byte is ASCII, tested eight at a time.
bool AllAscii(std::string_view text) {
  // Bytes are gathered by OR and tested once at the end: a byte of 0x80 or more leaves its top bit
  // set in one of the eight places the mask covers. Empty text counts as ASCII.
  uint64_t bits = 0;
  size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    uint64_t word;
    // memcpy, since the text may start at an address not aligned for a uint64_t.
    std::memcpy(&word, text.data() + i, sizeof(word));
    bits |= word;
  }
  for (; i < text.size(); ++i) bits |= static_cast<unsigned char>(text[i]);
  return (bits & 0x8080808080808080ull) == 0;
}

}  // namespace

std::optional<char32_t> NextCodePoint(std::string_view text, size_t& pos) {
  if (pos >= text.size()) return std::nullopt;
  const auto b0 = static_cast<unsigned char>(text[pos]);
  if (b0 < 0x80) {
    ++pos;
    return b0;
  }
  size_t len;
  char32_t cp;
  // The lead byte gives the length and the top bits: D0 96 gives 0x10, then 0x10 << 6 | 0x16 =
  // U+0416. A stray continuation byte or F8..FF matches no form.
  if ((b0 & 0xE0) == 0xC0) {
    len = 2;
    cp = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    len = 3;
    cp = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    len = 4;
    cp = b0 & 0x07;
  } else {
    return std::nullopt;
  }
  if (pos + len > text.size()) return std::nullopt;
  for (size_t i = 1; i < len; ++i) {
    const auto b = static_cast<unsigned char>(text[pos + i]);
    if ((b & 0xC0) != 0x80) return std::nullopt;
    cp = (cp << 6) | (b & 0x3F);
  }
  // Smallest code point for each length, indexed by that length; a smaller one is overlong, as C0
  // 80 would be for 0. Surrogates are refused too.
  static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
  pos += len;
  return cp;
}

size_t CharCount(std::string_view text) {
  size_t count = 0;
  for (size_t pos = 0; pos < text.size(); ++count) {
    if (!NextCodePoint(text, pos)) ++pos;
  }
  return count;
}

std::optional<unsigned char> ToCp1251(char32_t cp) {
  if (cp < 0x80) return static_cast<unsigned char>(cp);
  // Searched in order: U+0416 stands at index 70, so its byte is 0x80 + 70 = 0xC6.
  for (size_t i = 0; i < kHighHalf.size(); ++i) {
    if (kHighHalf[i] == cp) return static_cast<unsigned char>(0x80 + i);
  }
  return std::nullopt;
}

bool FitsCp1251(std::string_view text) {
  for (size_t pos = 0; pos < text.size();) {
    auto cp = NextCodePoint(text, pos);
    if (!cp || !ToCp1251(*cp)) return false;
  }
  return true;
}

// The code point is taken as valid; its range alone picks one to four bytes, so U+20AC becomes E2
// 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::optional<std::string> Utf8ToCp1251(std::string_view text) {
  std::string out;
  // Each character becomes one byte, so the output cannot outgrow the input.
  out.reserve(text.size());
  for (size_t pos = 0; pos < text.size();) {
    const auto b = static_cast<unsigned char>(text[pos]);
    if (b < 0x80) {  // fast path: most of a configuration file is ASCII
      out += static_cast<char>(b);
      ++pos;
      continue;
    }
    auto cp = NextCodePoint(text, pos);
    if (!cp) return std::nullopt;
    auto byte = ToCp1251(*cp);
    if (!byte) return std::nullopt;
    out += static_cast<char>(*byte);
  }
  return out;
}

std::string Cp1251ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 4);
  size_t run = 0;  // start of the pending ASCII run, copied in one piece
  for (size_t i = 0; i < bytes.size(); ++i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b < 0x80) continue;
    // Flushes the ASCII run before this byte; between two adjacent high bytes the run is empty.
    out.append(bytes.data() + run, i - run);
    AppendUtf8(out, kHighHalf[b - 0x80]);
    run = i + 1;
  }
  out.append(bytes.data() + run, bytes.size() - run);
  return out;
}

bool SameKey(std::string_view a, std::string_view b) {
  // The program mostly asks by the very spelling the file has; bytes past ASCII are
  // compared the careful way, which a broken sequence never passes.
  if (a == b && AllAscii(a)) return true;
  size_t pa = 0, pb = 0;
  while (pa < a.size() && pb < b.size()) {
    const auto ca = static_cast<unsigned char>(a[pa]);
    const auto cb = static_cast<unsigned char>(b[pb]);
    if (ca < 0x80 && cb < 0x80) {
      if (ca != cb && FoldCase(ca) != FoldCase(cb)) return false;
      ++pa;
      ++pb;
      continue;
    }
    // At least one side is past ASCII here. Both are decoded as whole code points, so Latin A
    // (folded to U+0061) and Cyrillic А (folded to U+0430) differ.
    auto x = NextCodePoint(a, pa);
    auto y = NextCodePoint(b, pb);
    if (!x || !y) return false;
    if (FoldCase(*x) != FoldCase(*y)) return false;
  }
  // Leftover text on either side means one key is only a prefix of the other.
  return pa == a.size() && pb == b.size();
}

std::string Folded(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t pos = 0; pos < text.size();) {
    const auto c = static_cast<unsigned char>(text[pos]);
    if (c < 0x80) {
      out += static_cast<char>(FoldCase(c));
      ++pos;
    } else if (auto cp = NextCodePoint(text, pos)) {
      AppendUtf8(out, FoldCase(*cp));
    } else {
      out += text[pos++];  // a malformed byte stays as it is
    }
  }
  return out;
}

std::string QuotedText(std::string_view text, size_t most) {
  std::string out;
  size_t chars = 0;
  for (size_t pos = 0; pos < text.size();) {
    const std::optional<char32_t> cp = NextCodePoint(text, pos);
    const bool printable = cp && *cp >= 0x20 && *cp != 0x7F && !(*cp >= 0x80 && *cp < 0xA0);
    if (!cp) ++pos;
    if (!printable) {
      // No blank is put at the start or after another blank; the comma keeps the count under the
      // same condition.
      if (!out.empty() && out.back() != ' ') out += ' ', ++chars;
    } else {
      AppendUtf8(out, *cp);
      ++chars;
    }
    // Cut only when text remains: with most = 3, "abc" comes back whole and "abcd" becomes "abc…",
    // the mark not counted.
    if (chars >= most && pos < text.size()) {
      while (!out.empty() && out.back() == ' ') out.pop_back();
      return out + "…";
    }
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// The result is a view into `text`, so it must not outlive that storage. Malformed bytes count one
// each, as in CharCount.
std::string_view FirstChars(std::string_view text, size_t count) {
  size_t pos = 0;
  for (size_t i = 0; i < count && pos < text.size(); ++i) {
    if (!NextCodePoint(text, pos)) ++pos;
  }
  return text.substr(0, pos);
}

}  // namespace zr
