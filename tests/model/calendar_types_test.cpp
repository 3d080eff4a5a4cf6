// Key filters while typing, and the calendar behind the date checks.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "model/calendar_types.h"
#include "model/field_types.h"

namespace zr {
namespace {

// The type comes from a factory, so each case runs on an object of its own.
struct KeyCase {
  const char* label;
  std::function<std::unique_ptr<ZR_TYPE>()> make;
  std::string current;
  std::string accepted;  // every ASCII key the filter passes, besides backspace
};

// Tries the printable characters 0x20 to 0x7E in rising order. The expected strings must therefore
// be in ASCII order too, with '*' and '-' ahead of the digits.
std::string AcceptedKeys(const ZR_TYPE& type, const std::string& current) {
  std::string keys;
  for (char32_t ch = 0x20; ch < 0x7F; ++ch) {
    if (type.AcceptKey(ch, current)) keys += static_cast<char>(ch);
  }
  return keys;
}

class AcceptKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(AcceptKeyTest, PassesExactlyTheseKeys) {
  const KeyCase& c = GetParam();
  auto type = c.make();
  EXPECT_EQ(AcceptedKeys(*type, c.current), c.accepted);
  // Backspace has to pass even when the text is full and no other key does, or a full field could
  // not be corrected.
  EXPECT_TRUE(type->AcceptKey(kBackspace, c.current));
}

auto Time = [] { return std::make_unique<ZR_TIME>(); };
auto NoYear = [] { return std::make_unique<ZR_DATE_NOYEAR>(); };
auto Range = [] { return std::make_unique<ZR_CODE_RANGE>(); };
// Code4 and Dial differ in their length limit and in the first flag; with that flag set, '*' is
// accepted beside the digits.
auto Code4 = [] { return std::make_unique<ZR_CODE>("-", 0, 4, false, false, false, false, false); };
auto Dial = [] { return std::make_unique<ZR_CODE>("-", 0, 30, true, false, false, false, false); };
auto Int24 = [] { return std::make_unique<ZR_INT>(0, 24, 0); };
auto Str3 = [] { return std::make_unique<ZR_STR>(3, ""); };

// The allowed keys depend on what is already typed: after an hour digit 2 only 0 to 3 can follow,
// since hours end at 23, and after a day digit 0 another 0 is refused. The right end of a range
// takes as many digits as the left, so 12-34 is full. The three Cyrillic letters fill a limit of
// 3, which shows that characters are counted and not UTF-8 bytes.
const KeyCase kKeyCases[] = {
    {"time_hour_tens", Time, "", "012"},
    {"time_hour_after_2", Time, "2", "0123"},
    {"time_hour_after_1", Time, "1", "0123456789"},
    {"time_colon", Time, "12", ":"},
    {"time_minute_tens", Time, "12:", "012345"},
    {"time_minute_units", Time, "12:3", "0123456789"},
    {"time_full", Time, "12:34", ""},
    {"noyear_day_tens", NoYear, "", "0123"},
    {"noyear_after_3", NoYear, "3", "01"},
    {"noyear_after_0", NoYear, "0", "123456789"},
    {"noyear_after_2", NoYear, "2", "0123456789"},
    {"noyear_dot", NoYear, "29", "."},
    {"noyear_month_tens", NoYear, "29.", "01"},
    {"noyear_after_1", NoYear, "29.1", "012"},
    {"noyear_after_0m", NoYear, "29.0", "123456789"},
    {"noyear_full", NoYear, "29.02", ""},
    {"range_start", Range, "", "0123456789"},
    {"range_digits", Range, "12", "-0123456789"},
    {"range_at_20", Range, std::string(20, '1'), "-"},
    {"range_right_end", Range, "12-3", "0123456789"},
    {"range_right_full", Range, "12-34", ""},
    {"code_digits", Code4, "12", "0123456789"},
    {"code_at_limit", Code4, "1234", ""},
    {"code_with_entries", Dial, "", "*0123456789"},
    {"int_digits", Int24, "", "0123456789"},
    {"int_at_limit", Int24, "24", ""},
    {"str_any_but_apostrophe", Str3, "ab", " !\"#$%&()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~"},
    {"str_at_limit", Str3, "абв", ""},
};

// The label becomes part of the test's name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Types, AcceptKeyTest, ::testing::ValuesIn(kKeyCases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(AcceptKey, DateTakesEveryKey) {
  ZR_DATE date;
  // The date is already complete and 'x' is no digit, yet the key passes: this type does not
  // filter while typing.
  EXPECT_TRUE(date.AcceptKey('x', "01.02.2003"));
}

TEST(AcceptKey, StringRefusesCharactersWithoutCp1251Form) {
  ZR_STR str(10, "");
  // The text is empty and the limit is 10, so only the character itself can decide the result.
  EXPECT_TRUE(str.AcceptKey(U'ж', ""));
  EXPECT_FALSE(str.AcceptKey(U'\u4e2d', ""));
}

TEST(Calendar, LeapYearsAndMonthLengths) {
  // 2000 is a leap year because 400 divides it and 2012 because 4 does; 2100 is divisible by 100
  // but not by 400, so it has no 29 February.
  EXPECT_TRUE(IsValidDate(29, 2, 2000));
  EXPECT_TRUE(IsValidDate(29, 2, 2012));
  EXPECT_FALSE(IsValidDate(29, 2, 2011));
  EXPECT_FALSE(IsValidDate(29, 2, 2100));
  EXPECT_FALSE(IsValidDate(31, 4, 2020));
  EXPECT_TRUE(IsValidDate(31, 12, 2020));
  EXPECT_FALSE(IsValidDate(0, 1, 2020));
  EXPECT_FALSE(IsValidDate(1, 13, 2020));
}

}  // namespace
}  // namespace zr
