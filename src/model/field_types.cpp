/*
 * Judges and stores the text values of a base's fields, one class per kind of value. Typing is
 * filtered key by key in AcceptKey, which lets through unfinished or out-of-range text; the
 * complete text is then judged by IsValid. The IsValid methods here return true or throw a
 * ValueError carrying a translated message, so callers must expect the exception rather than a
 * false. Limits, entries and device type have to be in place before a value is set, which is why
 * the constructors that call SetValue do so last.
 */
#include "field_types.h"

#include <limits>
#include <optional>

#include "device_type.h"
#include "refusal.h"
#include "text.h"
#include "i18n/tr.h"

namespace zr {
namespace {

// The backspace is in the set because the same set filters keys as well as finished text;
// IsValueChar takes it out again for the latter.
constexpr std::string_view kDigits = "0123456789\b";

// Counts by repeated division: 500 gives 50, then 5, so 3 digits. Zero and any negative number
// count as 1, since the loop is never entered.
int DecimalDigits(int64_t number) {
  int digits = 1;
  while (number >= 10) {
    number /= 10;
    ++digits;
  }
  return digits;
}

// Converts as the platform's integer conversion does: blanks before, a sign, and a
// "$" or "0x" hexadecimal prefix are understood (the character check refuses them
// afterwards); nullopt when the text is no number or does not fit 64 bits.
std::optional<int64_t> ToInt64(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int base = 10;
  if (i < text.size() && text[i] == '$') {
    base = 16;
    ++i;
  } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  // Nothing is left after the blanks, sign or prefix, so "", "-" and "0x" are no numbers.
  if (i == text.size()) return std::nullopt;
  uint64_t magnitude = 0;
  // The negative side reaches one further than the positive: 2^63 against 2^63 - 1.
  const uint64_t limit = negative ? uint64_t{1} << 63 : (uint64_t{1} << 63) - 1;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    int digit;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (base == 16 && c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else if (base == 16 && c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    } else {
      return std::nullopt;
    }
    // Tested before multiplying, so the product cannot wrap. At the positive limit
    // 9223372036854775807, a magnitude of 922337203685477580 may still take the digit 7, but for 8
    // the quotient drops to 922337203685477579 and the text is refused.
    if (magnitude > (limit - digit) / base) return std::nullopt;
    magnitude = magnitude * base + digit;
  }
  // A magnitude of 2^63 has no positive int64_t to negate, so the minimum is returned directly.
  if (negative) return magnitude == (uint64_t{1} << 63) ? std::numeric_limits<int64_t>::min()
                                                       : -static_cast<int64_t>(magnitude);
  return static_cast<int64_t>(magnitude);
}

// Counts characters, not bytes, so a Cyrillic letter in UTF-8 uses up one place of maxLength.
bool AtTypingLimit(const ZR_TYPE& type, const std::string& current) {
  return CharCount(current) >= static_cast<size_t>(type.maxLength);
}

// C0, DEL and the C1 controls (Windows-1251's 0x98 decodes to U+0098).
bool IsControl(char32_t ch) { return ch < 0x20 || (ch >= 0x7F && ch <= 0x9F); }

// A character a complete value may hold: one the key filter passes, but never the
// backspace that the filter lets through for deleting.
bool IsValueChar(const ZR_TYPE& type, char c) {
  return c != '\b' && type.IsCharAllowed(static_cast<unsigned char>(c));
}

}  // namespace

// ---- ZR_CODE ----

ZR_CODE::ZR_CODE() = default;

ZR_CODE::ZR_CODE(const std::string& defaultText, int minLen, int maxLen, bool g0, bool g1,
                 bool g2, bool g3, bool g4, const DeviceTypeInfo* type)
    : entries(g0, g1, g2, g3, g4), deviceType(type) {
  // The lengths must be set before SetValue below, because IsValid measures the default against
  // them.
  minLength = static_cast<int8_t>(minLen);
  maxLength = static_cast<int8_t>(maxLen);
  defaultValue = defaultText;
  editor = (minLen == 7 && maxLen == 7 && entries.admitsAny()) ? EditorDialog::GoToMenu
                                                              : EditorDialog::SpecialCombination;
  SetValue(defaultValue);
}

bool ZR_CODE::IsValid(const std::string& text) {
  const bool hasDash = text.find('-') != std::string::npos;
  const size_t length = CharCount(text);
  // A dash is only accepted alone, as "not set"; "12-" gets the character message even when its
  // length is wrong too.
  if (hasDash && length > 1) throw ValueError(charMessage());
  if (length > static_cast<size_t>(maxLength) || length < static_cast<size_t>(minLength)) {
    throw ValueError(lengthMessage());
  }
  // The lone dash has passed the length check like any other text, but skips the character check,
  // whose set does not contain it.
  if (hasDash) return true;
  // Must precede the argument check: splitting a dial string skips characters it does not know, so
  // a stray one would go unnoticed there.
  for (char c : text) {
    if (!IsValueChar(*this, c)) throw ValueError(charMessage());
  }
  // A pause of no seconds, a message or a menu the unit does not have.
  if (entries.admitsAny() && deviceType) {
    // The returned text names the entry and its range, such as "*95999 (0..499)", and goes to the
    // user as is. Without a device type the arguments are not checked.
    if (const std::string bad = ArgumentOutOfRange(entries, text, *deviceType); !bad.empty()) {
      throw ValueError(Tr("Недопустимое значение в строке набора: ") + bad);
    }
  }
  return true;
}

bool ZR_CODE::AcceptKey(char32_t ch, const std::string& current) const {
  if (AtTypingLimit(*this, current)) return ch == kBackspace;
  return IsCharAllowed(ch);
}

std::string ZR_CODE::GetDescription() const {
  const std::string lead = entries.admitsAny()
                               ? Tr("Строка из цифр и специальных комбинаций. Длина строки -  от ")
                               : Tr("Строка из цифр. Длина строки -  от ");
  return lead + std::to_string(minLength) + Tr(" до ") + std::to_string(maxLength) + Tr(" символов.");
}

std::string_view ZR_CODE::allowedChars() const {
  return entries.admitsAny() ? "0123456789*\b" : kDigits;
}

void ZR_CODE::Assign(const ZR_CODE& other) {
  entries = other.entries;
  deviceType = other.deviceType;
  minLength = other.minLength;
  maxLength = other.maxLength;
  defaultValue = other.defaultValue;
  editor = other.editor;
  // Comes last, so the new default meets the lengths and entries just taken over, not the old
  // ones.
  SetValue(defaultValue);
}

// ---- ZR_CODE_RANGE ----

ZR_CODE_RANGE::ZR_CODE_RANGE() {
  defaultValue = "-";
  value = "-";
  minLength = 1;
  maxLength = 41;
}

bool ZR_CODE_RANGE::IsValid(const std::string& text) {
  // A blank or other character would break the value list sent to the unit.
  for (char c : text) {
    if (!IsValueChar(*this, c)) throw ValueError(charMessage());
  }
  const size_t dash = text.find('-');
  if (dash == std::string::npos || dash == 0) return true;
  const std::string left = text.substr(0, dash);
  const std::string right = text.substr(dash + 1);
  // For digit strings of equal length, text order is numeric order, so no conversion is needed and
  // 20 digits cannot overflow. "099-100" passes; "99-100" fails on length, "200-100" on order, and
  // "12-" on its empty right side.
  if (right.size() != left.size() || left > right) {
    throw ValueError(rangeMessage() + " : " + text);
  }
  return true;
}

bool ZR_CODE_RANGE::AcceptKey(char32_t ch, const std::string& current) const {
  const bool digit = ch >= '0' && ch <= '9';
  if (ch == kBackspace) return true;
  const size_t n = current.size();
  const size_t dash = current.find('-');
  if (dash == std::string::npos) {
    // Twenty digits fill one side, so only the dash that starts the other side may follow.
    if (n >= 20) return ch == '-';
    if (n >= 1) return digit || ch == '-';
    return digit;
  }
  // The right side may grow only as long as the left. With "123-" the dash is at 3, giving 2 * 4 -
  // 1 = 7 characters, as in "123-456"; a dash at 20 gives 41, which is maxLength. A lone "-" gives
  // 1 and takes no digit.
  const size_t limit = 2 * (dash + 1) - 1;
  return n < limit && digit;
}

std::string ZR_CODE_RANGE::GetDescription() const {
  return Tr("Строка цифр (от 1 до 20 символов)либо cтрока вида AA..A-BB..B,АА..А, BB..B - строки "
         "цифр одинаковой длины (от 1 до 20).");
}

std::string ZR_CODE_RANGE::rangeMessage() const { return Tr("Недопустимый диапазон"); }

std::string_view ZR_CODE_RANGE::allowedChars() const { return "0123456789-\b"; }

// ---- ZR_STR ----

ZR_STR::ZR_STR(int maxLen, const std::string& defaultText) {
  minLength = 0;
  maxLength = static_cast<int8_t>(maxLen);
  SetValue(defaultText);
}

bool ZR_STR::IsValid(const std::string& text) {
  // Control characters would split the line of the configuration file.
  for (size_t pos = 0; pos < text.size();) {
    // A failed decoding must be tested first, as the later conditions read the code point.
    auto cp = NextCodePoint(text, pos);
    if (!cp || *cp == '\'' || IsControl(*cp) || !ToCp1251(*cp)) throw ValueError(charMessage());
  }
  const size_t length = CharCount(text);
  if (length > static_cast<size_t>(maxLength) || length < static_cast<size_t>(minLength)) {
    throw ValueError(lengthMessage());
  }
  return true;
}

bool ZR_STR::SetValue(const std::string& text) {
  // The stored form comes between apostrophes; one inside the text would end it early on
  // the line and in the file, so IsValid refuses it rather than dropping it.
  const bool quoted = text.size() >= 2 && text.front() == '\'' && text.back() == '\'';
  // Accepts the stored form as well as plain text, so setting a value to itself does not add a
  // second pair of apostrophes.
  const std::string inner = quoted ? text.substr(1, text.size() - 2) : text;
  // A refusal leaves by exception before the assignment below, so the old value survives.
  if (!IsValid(inner.empty() ? defaultValue : inner)) return false;
  value = "'" + inner + "'";
  return true;
}

std::string ZR_STR::GetDisplayText() const {
  std::string shown;
  for (char c : value) {
    // Only the enclosing pair is lost here, since SetValue lets no apostrophe inside.
    if (c != '\'') shown += c;
  }
  return shown;
}

bool ZR_STR::AcceptKey(char32_t ch, const std::string& current) const {
  // Tested before the limit, so that a full field can still be shortened.
  if (ch == kBackspace) return true;
  if (AtTypingLimit(*this, current)) return false;
  return ch != '\'' && !IsControl(ch) && ToCp1251(ch).has_value();
}

std::string ZR_STR::GetDescription() const {
  return Tr("Строка длиной до ") + std::to_string(maxLength) + Tr(" символов.");
}

std::string NotAnIntegerMessage(const std::string& text) { return "'" + text + Tr("' не является целым числом"); }

// ---- ZR_INT ----

ZR_INT::ZR_INT(int64_t minimumValue, int64_t maximumValue, int64_t defaultNumber)
    : minimum(minimumValue), maximum(maximumValue) {
  defaultValue = std::to_string(defaultNumber);
  // With a maximum of 500, three digits can be typed; 999 therefore passes the keys and is stopped
  // by IsValid.
  maxLength = static_cast<int8_t>(DecimalDigits(maximum));
  minLength = static_cast<int8_t>(DecimalDigits(minimum + 1));
  SetValue(defaultValue);
}

bool ZR_INT::IsValid(const std::string& text) {
  const auto number = ToInt64(text);
  if (!number) throw ValueError(NotAnIntegerMessage(text));
  if (*number > maximum || *number < minimum) throw ValueError(text + rangeMessage());
  // Comes after the conversion, which is more lenient: "$1F" reads as 31 and may be in range, but
  // its characters are refused here.
  for (char c : text) {
    if (!IsValueChar(*this, c)) throw ValueError(charMessage());
  }
  return true;
}

bool ZR_INT::AcceptKey(char32_t ch, const std::string& current) const {
  if (AtTypingLimit(*this, current)) return ch == kBackspace;
  return IsCharAllowed(ch);
}

std::string ZR_INT::GetDescription() const {
  return Tr("целое число от ") + std::to_string(minimum) + Tr(" до ") + std::to_string(maximum);
}

// Starts with a blank and a dash because IsValid puts the offending text in front of it, unlike
// the range message of ZR_CODE_RANGE, which precedes the text.
std::string ZR_INT::rangeMessage() const {
  return Tr(" - вне диапазона допустимых значений: [") + std::to_string(minimum) + "..." +
         std::to_string(maximum) + "]";
}

std::string_view ZR_INT::allowedChars() const { return kDigits; }

// ---- ZR_FILE ----

ZR_FILE::ZR_FILE() {
  defaultValue = "-";
  value = "-";
  description = Tr("имя файла");
}

bool ZR_FILE::IsValid(const std::string& text) {
  if (text != "-" && !IsPlainFileName(text)) throw ValueError(charMessage());
  return true;
}

bool IsPlainFileName(std::string_view name) {
  // "." and ".." name folders although the loop below would accept their characters.
  if (name.empty() || name == "." || name == "..") return false;
  for (size_t pos = 0; pos < name.size();) {
    auto cp = NextCodePoint(name, pos);
    if (!cp || IsControl(*cp) || *cp == '/' || *cp == '\\' || *cp == ':' || !ToCp1251(*cp)) {
      return false;
    }
  }
  return true;
}

}  // namespace zr
