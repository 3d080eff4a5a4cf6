/*
 * Feeds texts to the field types and checks the value stored, the refusal reported, the form shown
 * to the user and the hints. In the table-driven cases a factory builds the type, a ZR_RECORD
 * takes it over, and SetValue either stores the text in its normal form or keeps the old value and
 * reports once. The later tests use the types directly and cover what follows from their limits
 * and entry groups: lengths, descriptions and the editor dialog.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "collect_reporter.h"
#include "model/calendar_types.h"
#include "model/field_types.h"
#include "model/record.h"

namespace zr {
namespace {

using Factory = std::function<std::unique_ptr<ZR_TYPE>()>;

struct SetCase {
  const char* label;
  // A factory and not a finished type, because ValuesIn copies the rows and a unique_ptr can't be
  // copied. Each run thus gets a type of its own that still holds its default.
  Factory make;
  std::string input;
  bool ok;
  std::string stored;   // the value afterwards (the old one stays on refusal)
  std::string message;  // the reported text on refusal
};

// One flag switches the first three entry groups together; the last two stay off. The default
// comes first here, but last in Int.
Factory Code(std::string def, int lo, int hi, bool special = false) {
  return [=] { return std::make_unique<ZR_CODE>(def, lo, hi, special, special, special, false, false); };
}
Factory Int(int64_t lo, int64_t hi, int64_t def) {
  return [=] { return std::make_unique<ZR_INT>(lo, hi, def); };
}
Factory Str(int max) { return [=] { return std::make_unique<ZR_STR>(max, ""); }; }
Factory Range() { return [] { return std::make_unique<ZR_CODE_RANGE>(); }; }
Factory File() { return [] { return std::make_unique<ZR_FILE>(); }; }
// The start value is what a refused text must leave behind: 0000 here, and for the two date types
// below their own defaults, 0101 and 010101.
Factory Time() { return [] { return std::make_unique<ZR_TIME>("0000"); }; }
Factory NoYear() { return [] { return std::make_unique<ZR_DATE_NOYEAR>(); }; }
Factory Date() { return [] { return std::make_unique<ZR_DATE>(); }; }

// The record puts its key and caption before the type's message, so both must match those given to
// ZR_RECORD in the test below. Time and date refusals come without this prefix.
std::string Field(const std::string& message) { return "K (Подпись) : " + message; }

const std::string kChar = "Недопустимый символ";
const std::string kLength = "Недопустимая длина строки";

class SetValueTest : public ::testing::TestWithParam<SetCase> {};

TEST_P(SetValueTest, StoresOrReportsExactly) {
  const SetCase& c = GetParam();
  test::CollectReporter reporter;
  ZR_RECORD field(c.make(), "K", "01", "Подпись");
  EXPECT_EQ(field.SetValue(c.input), c.ok);
  // Checked on both paths: after a refusal it proves that the old value is untouched, after
  // success that the text was brought to its stored form, such as 09:30 to 0930.
  EXPECT_EQ(field.GetValue(), c.stored);
  if (c.ok) {
    EXPECT_TRUE(reporter.messages.empty()) << reporter.Last();
  } else {
    // Exactly one message per refusal. The assert stops here if there is none, before Last is
    // compared.
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(reporter.Last(), c.message);
  }
}

// Some results follow from how a text is cut up. A time splits after two characters, so 930 is
// reported as 93:0. A two-digit year means 20xx: 290211 is refused since 2011 is no leap year,
// while 290212 is stored. A lone dash has length one and fails where the minimum is two. The ends
// of a range need equal lengths, so 10-100 is refused although 10 is the smaller. String lengths
// count characters, not bytes: абвгд fits a limit of five although it takes ten bytes in UTF-8.
const SetCase kCases[] = {
    // Digit strings.
    {"code_empty_gives_default", Code("-", 0, 30), "", true, "-", ""},
    {"code_digits", Code("-", 0, 30), "0123", true, "0123", ""},
    {"code_dash_refused_by_min2", Code("8051", 2, 10), "-", false, "8051", Field(kLength)},
    {"code_dash_ok_min0", Code("5", 0, 10), "-", true, "-", ""},
    {"code_dash_inside", Code("-", 0, 30), "12-3", false, "-", Field(kChar)},
    {"code_too_long", Code("-", 0, 10), "12345678901", false, "-", Field(kLength)},
    {"code_one_digit_password", Code("8051", 2, 10), "5", false, "8051", Field(kLength)},
    {"code_star_needs_entries", Code("-", 0, 30), "*6*7*0", false, "-", Field(kChar)},
    {"code_star_with_entries", Code("-", 0, 30, true), "*6*7*0", true, "*6*7*0", ""},
    {"code_letter", Code("-", 0, 30, true), "12a", false, "-", Field(kChar)},
    {"code_backspace_is_no_value", Code("-", 0, 30), "1\b2", false, "-", Field(kChar)},
    {"code_cyrillic_counts_chars", Code("-", 0, 3), "ааа", false, "-", Field(kChar)},
    // Ranges.
    {"range_valid", Range(), "100-199", true, "100-199", ""},
    {"range_equal_ends", Range(), "5-5", true, "5-5", ""},
    {"range_reversed", Range(), "199-100", false, "-", Field("Недопустимый диапазон : 199-100")},
    {"range_uneven", Range(), "10-100", false, "-", Field("Недопустимый диапазон : 10-100")},
    {"range_not_set", Range(), "-", true, "-", ""},
    {"range_plain", Range(), "12345", true, "12345", ""},
    {"range_blank_breaks_list", Range(), "1 2", false, "-", Field(kChar)},
    // Strings.
    {"str_empty_is_two_apostrophes", Str(20), "", true, "''", ""},
    // An apostrophe inside would end the quoted text early: refused, never dropped.
    {"str_apostrophe_refused", Str(20), "it's", false, "''", Field(kChar)},
    {"str_stored_form_unquoted", Str(20), "'склад'", true, "'склад'", ""},
    {"str_lone_apostrophe_refused", Str(20), "'", false, "''", Field(kChar)},
    {"str_apostrophe_inside_stored_form_refused", Str(20), "'it's'", false, "''", Field(kChar)},
    {"str_blank_inside", Str(20), "два слова", true, "'два слова'", ""},
    {"str_cyrillic_counts_chars", Str(5), "абвгд", true, "'абвгд'", ""},
    {"str_too_long", Str(5), "абвгде", false, "''", Field(kLength)},
    {"str_no_cp1251_form", Str(20), "\u4e2d", false, "''", Field(kChar)},
    {"str_line_break", Str(20), "a\nb", false, "''", Field(kChar)},
    {"str_bad_utf8", Str(20), "a\xff", false, "''", Field(kChar)},
    // Integers.
    {"int_in_range", Int(0, 24, 12), "24", true, "24", ""},
    {"int_above", Int(0, 24, 12), "25", false, "12",
     Field("25 - вне диапазона допустимых значений: [0...24]")},
    {"int_below", Int(0, 24, 12), "-1", false, "12",
     Field("-1 - вне диапазона допустимых значений: [0...24]")},
    {"int_plus_sign", Int(0, 24, 12), "+5", false, "12", Field(kChar)},
    {"int_hex_prefix", Int(0, 24, 12), "$A", false, "12", Field(kChar)},
    {"int_blank", Int(0, 24, 12), " 5", false, "12", Field(kChar)},
    {"int_not_a_number", Int(0, 24, 12), "1x", false, "12", Field("'1x' не является целым числом")},
    {"int_overflow", Int(0, 24, 12), "99999999999999999999", false, "12",
     Field("'99999999999999999999' не является целым числом")},
    {"int_1500", Int(10, 1000, 80), "1500", false, "80",
     Field("1500 - вне диапазона допустимых значений: [10...1000]")},
    {"int_largest", Int(0, 4294967295LL, 0), "4294967295", true, "4294967295", ""},
    {"int_empty_gives_default", Int(0, 24, 12), "", true, "12", ""},
    // Message files: plain names only.
    {"file_name", File(), "hello.wav", true, "hello.wav", ""},
    {"file_cyrillic_name", File(), "привет.wav", true, "привет.wav", ""},
    {"file_not_set", File(), "", true, "-", ""},
    {"file_folder_part", File(), "../x.wav", false, "-", Field(kChar)},
    {"file_backslash", File(), "a\\b.wav", false, "-", Field(kChar)},
    {"file_absolute", File(), "/etc/passwd", false, "-", Field(kChar)},
    {"file_drive", File(), "C:x.wav", false, "-", Field(kChar)},
    {"file_dot", File(), ".", false, "-", Field(kChar)},
    {"file_dotdot", File(), "..", false, "-", Field(kChar)},
    {"file_control", File(), "a\tb.wav", false, "-", Field(kChar)},
    // Times and dates report their own text.
    {"time_digits", Time(), "2359", true, "2359", ""},
    {"time_with_colon", Time(), "09:30", true, "0930", ""},
    {"time_24", Time(), "2400", false, "0000", "24:00 - Недопустимый формат времени"},
    {"time_minutes", Time(), "1260", false, "0000", "12:60 - Недопустимый формат времени"},
    {"time_short", Time(), "930", false, "0000", "93:0 - Недопустимый формат времени"},
    {"time_odd_layout", Time(), "1:2:3", false, "0000", "1:2:3 - Недопустимый формат времени"},
    {"noyear_leap_day", NoYear(), "2902", true, "2902", ""},
    {"noyear_30_feb", NoYear(), "3002", false, "0101", "30.02 - Недопустимый формат даты"},
    {"noyear_31_apr", NoYear(), "3104", false, "0101", "31.04 - Недопустимый формат даты"},
    {"noyear_dotted", NoYear(), "31.12", true, "3112", ""},
    {"noyear_one_digit", NoYear(), "1.3", false, "0101", "1.3 - Недопустимый формат даты"},
    {"date_not_leap", Date(), "290211", false, "010101", "29.02.2011 - Недопустимый формат даты"},
    {"date_leap", Date(), "290212", true, "290212", ""},
    {"date_full_year", Date(), "01.07.2010", true, "010710", ""},
    {"date_other_century", Date(), "01.07.1999", false, "010101",
     "01.07.1999 - Недопустимый формат даты"},
    {"date_month_13", Date(), "011399", false, "010101", "01.13.2099 - Недопустимый формат даты"},
};

INSTANTIATE_TEST_SUITE_P(Types, SetValueTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.label); });

// The stored and the shown form differ: a string is stored between apostrophes, and times and
// dates as bare digits without separators.
TEST(FieldTypes, DisplayForms) {
  ZR_STR str(20, "");
  str.SetValue("'склад'");
  EXPECT_EQ(str.GetDisplayText(), "склад");
  ZR_TIME time("2359");
  EXPECT_EQ(time.GetDisplayText(), "23:59");
  ZR_DATE_NOYEAR noyear;
  noyear.SetValue("2902");
  EXPECT_EQ(noyear.GetDisplayText(), "29.02");
  ZR_DATE date;
  date.SetValue("290212");
  // The stored year has two digits, 12, and 20 is put before it for display.
  EXPECT_EQ(date.GetDisplayText(), "29.02.2012");
}

TEST(FieldTypes, HintsAndMessages) {
  EXPECT_EQ(ZR_CODE("12", 2, 10, false, false, false, false, false).GetDescription(),
            "Строка из цифр. Длина строки -  от 2 до 10 символов.");
  // One admitted entry group is enough to add the special combinations to the hint.
  EXPECT_EQ(ZR_CODE("-", 0, 30, true, false, false, false, false).GetDescription(),
            "Строка из цифр и специальных комбинаций. Длина строки -  от 0 до 30 символов.");
  EXPECT_EQ(ZR_INT(0, 24, 12).GetDescription(), "целое число от 0 до 24");
  EXPECT_EQ(ZR_STR(31, "").GetDescription(), "Строка длиной до 31 символов.");
  EXPECT_EQ(ZR_TIME().GetDescription(), "Время в формате hhmm");
  EXPECT_EQ(ZR_DATE_NOYEAR().GetDescription(), "Дата в формате ddmm");
  // The escapes are the Cyrillic letter у, which looks like a Latin y. The texts are compared byte
  // for byte, so a typed Latin y would fail here.
  EXPECT_EQ(ZR_DATE().GetDescription(), "Дата в формате ddmm\u0443\u0443");
  EXPECT_EQ(ZR_FILE().GetDescription(), "имя файла");
  EXPECT_EQ(ZR_CODE_RANGE().GetDescription(),
            "Строка цифр (от 1 до 20 символов)либо cтрока вида AA..A-BB..B,АА..А, BB..B - строки "
            "цифр одинаковой длины (от 1 до 20).");
  EXPECT_EQ(ZR_TYPE().rangeMessage(), "Вне допустимого диапазона значений");
}

// The lengths are the digit counts of the limits: 0..24 gives one to two, 10..1000 gives two to
// four.
TEST(FieldTypes, IntLengthsFollowTheLimits) {
  ZR_INT small(0, 24, 0);
  EXPECT_EQ(small.maxLength, 2);
  EXPECT_EQ(small.minLength, 1);
  ZR_INT wide(10, 1000, 80);
  EXPECT_EQ(wide.maxLength, 4);
  EXPECT_EQ(wide.minLength, 2);
  // This limit is the largest unsigned 32-bit number and does not fit a signed 32-bit int, so the
  // limits must stay 64 bits wide.
  EXPECT_EQ(ZR_INT(0, 4294967295LL, 0).maxLength, 10);
}

TEST(FieldTypes, GoToMenuEditorOnlyForSevenDigitsWithEntries) {
  // Both conditions are needed, a fixed length of seven and an admitted entry group. Without the
  // entries, or with the length widened to 0..30, the field gets the dialog for special
  // combinations instead.
  EXPECT_EQ(ZR_CODE("0000001", 7, 7, true, false, false, false, false).editor, EditorDialog::GoToMenu);
  EXPECT_EQ(ZR_CODE("0000001", 7, 7, false, false, false, false, false).editor,
            EditorDialog::SpecialCombination);
  EXPECT_EQ(ZR_CODE("-", 0, 30, true, false, false, false, false).editor,
            EditorDialog::SpecialCombination);
  // A ZR_CODE built without arguments has no dialog, so in the next test GoToMenu can come only
  // from the template.
  EXPECT_EQ(ZR_CODE().editor, EditorDialog::None);
}

TEST(FieldTypes, AssignTakesTheTemplate) {
  ZR_CODE templ("0000001", 7, 7, true, false, false, false, false);
  ZR_CODE copy;
  // Shows that the copy starts without entries, so the same check after Assign proves that they
  // were taken over.
  EXPECT_FALSE(copy.entries.admitsAny());
  copy.Assign(templ);
  EXPECT_EQ(copy.GetValue(), "0000001");
  EXPECT_EQ(copy.minLength, 7);
  EXPECT_EQ(copy.maxLength, 7);
  EXPECT_TRUE(copy.entries.admitsAny());
  EXPECT_EQ(copy.editor, EditorDialog::GoToMenu);
  // The hint depends on the lengths and on whether entries are admitted, so equal hints confirm
  // that both arrived.
  EXPECT_EQ(copy.GetDescription(), templ.GetDescription());
}

}  // namespace
}  // namespace zr
