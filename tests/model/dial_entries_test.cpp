/*
 * Checks how a dial string is split into tokens, which entries a spec's flags select, and which
 * arguments a device type admits. Splitting is driven by a table of cases: Render flattens the
 * tokens of each string so that one vector comparison covers them all. The range test puts the
 * same strings to ArgumentOutOfRange and to ZR_CODE, so the two must agree on every case.
 */
#include <gtest/gtest.h>

#include "model/device_type.h"
#include "model/dial_entries.h"
#include "model/field_types.h"
#include "model/refusal.h"

namespace zr {
namespace {

struct TokenCase {
  const char* label;
  ZR_SPEC spec;
  std::string text;
  // Each token as text|caption|argument.
  std::vector<std::string> tokens;
};

std::vector<std::string> Render(const ZR_SPEC& spec, const std::string& text) {
  std::vector<std::string> out;
  for (const auto& token : SplitDialString(spec, text)) {
    out.push_back(token.text + "|" + token.caption + "|" + token.argument);
  }
  return out;
}

class SplitTest : public ::testing::TestWithParam<TokenCase> {};

TEST_P(SplitTest, Tokens) { EXPECT_EQ(Render(GetParam().spec, GetParam().text), GetParam().tokens); }

const ZR_SPEC kSys(true, true, true, false, false);
// With only the first flag set, "*6", "*7" and "*0" are not entries: the star is dropped and the
// digit becomes a plain token.
const ZR_SPEC kStarOnly(true, false, false, false, false);
const ZR_SPEC kAll(true, true, true, true, true);

// Adjacent digits outside an entry form one token: "12*1345" gives 12, then *1, then 345. An entry
// short of argument digits falls back to plain digits: in "*90A5" the A cuts the pause short, so
// the star and the A are dropped and 90 and 5 stay separate.
const TokenCase kTokenCases[] = {
    {"flash_pause_number", kSys, "*6*7*0", {"*6|Флэш|", "*7|Пауза 1с|", "*0|Вставить номер |"}},
    {"group0_only_skips_stars", kStarOnly, "*6*7*0", {"6|6|6", "7|7|7", "0|0|0"}},
    {"pause_argument", kSys, "*9005", {"*9005|Пауза 05 секунд|05"}},
    {"skip_digits", kAll, "*503", {"*503|Пропустить 3 цифр, X=1..9|3"}},
    {"digits_around", kAll, "12*1345", {"12|12|12", "*1|Вставить #|", "345|345|345"}},
    {"star_star_first", kAll, "**", {"**|Вставить *|"}},
    {"play_message", kAll, "*95123", {"*95123|Проиграть сообщение 123 из таблицы|123"}},
    {"short_pattern_skipped", kAll, "*9", {"9|9|9"}},
    {"incomplete_argument", kSys, "*90A5", {"90|90|90", "5|5|5"}},
    {"last_xfer", kAll, "*40", {"*40|Вставить последний номер, на который был произведен перевод звонка|"}},
    {"other_characters_skipped", kAll, "1 2#", {"1|1|1", "2|2|2"}},
    {"empty", kAll, "", {}},
};

// The label becomes part of the test's name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(DialStrings, SplitTest, ::testing::ValuesIn(kTokenCases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(SpecEntries, GroupsSelectEntriesInTableOrder) {
  EXPECT_EQ(AllSpecEntries().size(), 18u);
  EXPECT_FALSE(ZR_SPEC().admitsAny());
  EXPECT_TRUE(ZR_SPEC().Entries().empty());
  const auto entries = ZR_SPEC(false, false, false, true, true).Entries();
  std::vector<std::string_view> keys;
  for (const auto* e : entries) keys.push_back(e->key);
  EXPECT_EQ(keys, (std::vector<std::string_view>{"ENTRY_PUTLASTXFER", "ENTRY_PUTLASTMB",
                                                   "ENTRY_PUTLASTCMDEXT", "ENTRY_SKIPDIGITS",
                                                   "ENTRY_EXTDIGITS", "ENTRY_CALLERDIIGITS"}));
  EXPECT_EQ(ZR_SPEC(false, true, false, false, false).Entries().size(), 9u);
}

// An entry's argument lies in its range, the same for the field and the "*#" dialog: a
// menu or a message the type has, otherwise from 1.
TEST(SpecEntries, ArgumentsOutsideTheirRangeAreRefused) {
  const DeviceTypeInfo& type = DefaultDeviceType();
  struct Case {
    const char* text;
    // The refused entry with its range, or empty when the text is accepted.
    const char* bad;
  };
  const Case cases[] = {
      {"50*95499", ""},       {"50*95999", "*95999 (0..499)"}, {"*9499", ""},
      {"*9400", ""},          {"*9000", "*9000 (1..99)"},       {"*6*9005", ""},
      {"*500", "*500 (1..9)"}, {"*509*8", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ArgumentOutOfRange(kAll, c.text, type), c.bad) << c.text;
    ZR_CODE code("-", 0, 30, true, true, true, true, true, &type);
    const bool bad = std::string(c.bad).size() > 0;
    try {
      code.IsValid(c.text);
      // Reached only when IsValid did not throw, so a text listed as bad fails here; the catch
      // below covers the opposite case.
      EXPECT_FALSE(bad) << c.text;
    } catch (const ValueError& error) {
      EXPECT_TRUE(bad) << c.text;
      EXPECT_EQ(error.what(), std::string("Недопустимое значение в строке набора: ") + c.bad);
    }
  }
  for (const ZR_RECORD_SPEC& entry : AllSpecEntries()) {
    const ArgumentRange range = EntryArgumentRange(entry, type);
    // Menus and messages count from 0, so the highest argument is one less than the count:
    // "*95999" is refused with 0..499.
    if (entry.key == "ENTRY_TOMENU") { EXPECT_EQ(range.maximum, type.menuCount - 1); }
    if (entry.key == "ENTRY_PLAYMSG") { EXPECT_EQ(range.maximum, type.messageCount - 1); }
    if (entry.key == "ENTRY_PAUSE") { EXPECT_EQ(range.minimum, 1); }
  }
}

}  // namespace
}  // namespace zr
