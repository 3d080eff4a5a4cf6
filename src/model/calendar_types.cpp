/*
 * Checks and converts times and dates between a compact stored form of digits and a shown form
 * with separators. Each SetValue adds missing separators, has IsValid check the shown form and
 * stores only the digits, through one shared template that turns failures into a report and a
 * false result. GetDisplayText puts the separators back. AcceptKey filters typing one position at
 * a time, which cannot judge a whole date, so IsValid has the last word.
 */
#include "calendar_types.h"

#include <exception>

#include "refusal.h"
#include "i18n/tr.h"

namespace zr {
namespace {

constexpr std::string_view kDigitsBs = "0123456789\b";

// A plain comparison copes with the negative char values of UTF-8 bytes, which std::isdigit must
// not be given.
bool Digit(char c) { return c >= '0' && c <= '9'; }

// Two digits at `at`, or -1.
int TwoDigits(const std::string& text, size_t at) {
  // The length is tested before any character is read, so the IsValid methods may call this on
  // text of any length.
  if (at + 2 > text.size() || !Digit(text[at]) || !Digit(text[at + 1])) return -1;
  return (text[at] - '0') * 10 + (text[at + 1] - '0');
}

// Inserts `what` before the character at 0-based `index`, appending when the text
// is shorter.
std::string InsertBefore(std::string text, size_t index, const std::string& what) {
  // The position is capped because std::string::insert throws past the end. A short "5" becomes
  // "5:" and is then refused by IsValid.
  text.insert(index < text.size() ? index : text.size(), what);
  return text;
}

bool OneOf(char32_t ch, std::string_view set) {
  // The range test must precede the narrowing cast: U+0130 cut to one byte would otherwise pass as
  // '0'.
  return ch == kBackspace || (ch < 0x80 && set.find(static_cast<char>(ch)) != std::string_view::npos);
}

// The common shape of the three SetValue operations: prepare the text, check it
// (the check reports a refusal itself), keep the stored form; any other failure is
// reported here too, so nothing leaves the type.
template <typename Prepare, typename Store>
bool SetChecked(ZR_TYPE& type, const std::string& text, Prepare prepare, Store store) {
  try {
    // Empty text stands for the default, which is in stored form and so gets its separators like
    // typed digits.
    const std::string prepared = prepare(text.empty() ? type.defaultValue : text);
    // A refusal returns before the assignment, so the old value stays.
    if (!type.IsValid(prepared)) return false;
    type.value = store(prepared);
    return true;
  } catch (const std::exception& error) {
    Report(error.what());
    return false;
  }
}

bool RefuseWith(const ZR_TYPE& type, const std::string& text) {
  Report(text + " - " + type.rangeMessage());
  return false;
}

}  // namespace

// The year matters only for February: 29.02 passes for 2000 but not for 1900. The month is checked
// before it indexes the table.
bool IsValidDate(int day, int month, int year) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12 || day < 1) return false;
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  const int last = kDays[month - 1] + (month == 2 && leap ? 1 : 0);
  return day <= last;
}

// ---- ZR_TIME ----

ZR_TIME::ZR_TIME(const std::string& defaultText) {
  // Taken without a check, so the caller must pass the stored form, four digits without a colon.
  defaultValue = defaultText;
  value = defaultText;
  description = Tr("Время в формате hhmm");
  minLength = 4;
  maxLength = 4;
}

// Takes the shown form: "23:59" passes, "24:00" does not. The size is compared before text[2] is
// read.
bool ZR_TIME::IsValid(const std::string& text) {
  const int hours = TwoDigits(text, 0);
  const int minutes = TwoDigits(text, 3);
  if (text.size() != 5 || text[2] != ':' || hours < 0 || hours > 23 || minutes < 0 ||
      minutes > 59) {
    return RefuseWith(*this, text);
  }
  return true;
}

// "0830" is checked as "08:30" and stored as "0830".
bool ZR_TIME::SetValue(const std::string& text) {
  return SetChecked(
      *this, text,
      [](const std::string& t) { return t.find(':') == std::string::npos ? InsertBefore(t, 2, ":") : t; },
      [](const std::string& t) { return t.substr(0, 2) + t.substr(3, 2); });
}

std::string ZR_TIME::GetDisplayText() const {
  return value.size() == 4 ? value.substr(0, 2) + ":" + value.substr(2, 2) : value;
}

// The length of `current` gives the position being typed, so keys are judged as if added at the
// end. After a first '2' the hour can go only up to 23.
bool ZR_TIME::AcceptKey(char32_t ch, const std::string& current) const {
  switch (current.size()) {
    case 0: return OneOf(ch, "012");
    case 1: return OneOf(ch, current[0] == '2' ? "0123" : "0123456789");
    case 2: return OneOf(ch, ":");
    case 3: return OneOf(ch, "012345");
    case 4: return OneOf(ch, "0123456789");
    default: return ch == kBackspace;
  }
}

std::string ZR_TIME::rangeMessage() const { return Tr("Недопустимый формат времени"); }

std::string_view ZR_TIME::allowedChars() const { return kDigitsBs; }

// ---- ZR_DATE_NOYEAR ----

ZR_DATE_NOYEAR::ZR_DATE_NOYEAR() {
  defaultValue = "0101";
  value = "0101";
  description = Tr("Дата в формате ddmm");
  minLength = 4;
  maxLength = 4;
}

bool ZR_DATE_NOYEAR::IsValid(const std::string& text) {
  const int day = TwoDigits(text, 0);
  const int month = TwoDigits(text, 3);
  // 2000 is a leap year, so 29.02 is accepted in a date that carries no year.
  if (text.size() != 5 || text[2] != '.' || !IsValidDate(day, month, 2000)) {
    return RefuseWith(*this, text);
  }
  return true;
}

bool ZR_DATE_NOYEAR::SetValue(const std::string& text) {
  return SetChecked(
      *this, text,
      [](const std::string& t) { return t.find('.') == std::string::npos ? InsertBefore(t, 2, ".") : t; },
      [](const std::string& t) { return t.substr(0, 2) + t.substr(3, 2); });
}

std::string ZR_DATE_NOYEAR::GetDisplayText() const {
  return value.size() == 4 ? value.substr(0, 2) + "." + value.substr(2, 2) : value;
}

// Rules out day 00, days above 31, month 00 and months above 12. A pair such as 31.02 can still be
// typed and is left to IsValid.
bool ZR_DATE_NOYEAR::AcceptKey(char32_t ch, const std::string& current) const {
  switch (current.size()) {
    case 0: return OneOf(ch, "0123");
    case 1: return OneOf(ch, current[0] == '3' ? "01" : current[0] == '0' ? "123456789" : "0123456789");
    case 2: return OneOf(ch, ".");
    case 3: return OneOf(ch, "01");
    case 4: return OneOf(ch, current[3] == '1' ? "012" : current[3] == '0' ? "123456789" : "0123456789");
    default: return ch == kBackspace;
  }
}

std::string ZR_DATE_NOYEAR::rangeMessage() const { return Tr("Недопустимый формат даты"); }

std::string_view ZR_DATE_NOYEAR::allowedChars() const { return kDigitsBs; }

// ---- ZR_DATE ----

ZR_DATE::ZR_DATE() {
  defaultValue = "010101";
  value = "010101";
  description = Tr("Дата в формате ddmmуу");
  minLength = 6;
  maxLength = 6;
}

bool ZR_DATE::IsValid(const std::string& text) {
  // Only dd.mm.20yy: the stored form keeps two year digits and shows them as 20yy.
  const int day = TwoDigits(text, 0);
  const int month = TwoDigits(text, 3);
  const int century = TwoDigits(text, 6);
  const int year = TwoDigits(text, 8);
  // A non-digit day or month arrives as -1, which IsValidDate refuses. 29.02.2024 passes,
  // 29.02.2023 does not.
  if (text.size() != 10 || text[2] != '.' || text[5] != '.' || century != 20 || year < 0 ||
      !IsValidDate(day, month, 2000 + year)) {
    return RefuseWith(*this, text);
  }
  return true;
}

bool ZR_DATE::SetValue(const std::string& text) {
  return SetChecked(
      *this, text,
      [](const std::string& t) {
        // The second position counts the dot just added: "311224" becomes "31.1224", then
        // "31.12.2024". Text that already has a dot is left alone, so "31.12.24" fails the length
        // check.
        return t.find('.') == std::string::npos ? InsertBefore(InsertBefore(t, 2, "."), 5, ".20") : t;
      },
      [](const std::string& t) { return t.substr(0, 2) + t.substr(3, 2) + t.substr(8, 2); });
}

// A value of another length is shown unchanged, without separators.
std::string ZR_DATE::GetDisplayText() const {
  return value.size() == 6 ? value.substr(0, 2) + "." + value.substr(2, 2) + ".20" + value.substr(4, 2)
                           : value;
}

std::string ZR_DATE::rangeMessage() const { return Tr("Недопустимый формат даты"); }

std::string_view ZR_DATE::allowedChars() const { return kDigitsBs; }

}  // namespace zr
