/*
 * Checks the actions a base field can hold: which kinds each of four lists offers, how a value
 * string becomes a kind plus an argument, and how the result is worded. A value is a two-digit
 * kind code followed by that kind's argument, so "21123" is code 21 with argument "123". Most
 * tests build a single field over the default device type's lists, set values through the record
 * and read them back through the record or its action. The last two need a whole base, since the
 * wording looks up the target menu and the call flow is traced from a port.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "collect_reporter.h"
#include "model/action.h"
#include "model/base.h"
#include "model/call_flow.h"
#include "model/device_type.h"

namespace zr {
namespace {

// Keeps the list's order, where position matters: actions can also be chosen by index.
std::vector<std::string> Keys(const ZR_ACTIONS& list) {
  std::vector<std::string> keys;
  for (const auto& kind : list.fields) keys.push_back(kind->key);
  return keys;
}

bool Offers(const ZR_ACTIONS& list, const std::string& key) {
  auto keys = Keys(list);
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// The two flags of Pick leave out the default kind and the three per-user kinds independently,
// which accounts for the counts: 21 - 1 = 20, 21 - 3 = 18 and 21 - 1 - 3 = 17. A list without
// ACTION_DEFAULT has to start from another kind, ACTION_IGNORE.
TEST(ActionLists, FourListsWithTheirKindsAndDefaults) {
  ActionLists all{DefaultDeviceType()};
  const ZR_ACTIONS& a = *all.Pick(false, false);
  const ZR_ACTIONS& b = *all.Pick(true, false);
  const ZR_ACTIONS& c = *all.Pick(false, true);
  const ZR_ACTIONS& d = *all.Pick(true, true);
  EXPECT_EQ(a.FieldCount(), 21);
  EXPECT_EQ(b.FieldCount(), 20);
  EXPECT_EQ(c.FieldCount(), 18);
  EXPECT_EQ(d.FieldCount(), 17);
  EXPECT_EQ(a.defaultKind, "ACTION_DEFAULT");
  EXPECT_EQ(b.defaultKind, "ACTION_IGNORE");
  EXPECT_EQ(c.defaultKind, "ACTION_DEFAULT");
  EXPECT_EQ(d.defaultKind, "ACTION_IGNORE");
  EXPECT_FALSE(Offers(b, "ACTION_DEFAULT"));
  for (const char* user : {"ACTION_XFER_USER", "ACTION_LVMSG_USER", "ACTION_GETMSG_USER"}) {
    EXPECT_TRUE(Offers(b, user));
    EXPECT_FALSE(Offers(c, user));
    EXPECT_FALSE(Offers(d, user));
  }
  EXPECT_EQ(a.FieldAt(0)->caption, "Действие по умолчанию (из профиля)");
  EXPECT_EQ(a.FindField("ACTION_XFER_FIXED")->caption, "Перевести вызов на фиксированный  номер");
  EXPECT_EQ(a.FindField("ACTION_DIAL")->fieldCode, "50");
  // The letter is found from the list's address, so c must be a reference into all, not a copy.
  EXPECT_EQ(all.LetterOf(&c), 'C');
}

TEST(ActionLists, FillListOffersEveryKindCaption) {
  ActionLists all{DefaultDeviceType()};
  std::vector<ListItem> items;
  all.Pick(true, true)->FillList(items);
  ASSERT_EQ(items.size(), 17u);
  EXPECT_EQ(items[0].text, "Разорвать соединение");
  EXPECT_EQ(items[0].record->key, "ACTION_DISC");
}

class ActionTest : public ::testing::Test {
 protected:
  ActionLists lists{DefaultDeviceType()};
  // Nothing passes the reporter to the fields; while it exists it collects the messages that
  // refused values raise.
  test::CollectReporter reporter;

  // The flags select the list as in Pick. The key and caption given here reappear at the head of
  // each refusal, "ActionTO (Действие) : ...".
  std::unique_ptr<ZR_RECORD> Field(bool withoutDefault, bool withoutUser) {
    return std::make_unique<ZR_RECORD>(
        std::make_unique<ZR_ACTION>(lists, withoutDefault, withoutUser), "ActionTO", "100", "Действие");
  }
  // The cast is unchecked, so pass only records whose type is a ZR_ACTION, as those from Field
  // are.
  static ZR_ACTION& Action(ZR_RECORD& field) { return static_cast<ZR_ACTION&>(*field.type); }
};

TEST_F(ActionTest, NewActionsStartWithTheListDefault) {
  EXPECT_EQ(Field(false, false)->GetValue(), "00");
  EXPECT_EQ(Field(true, false)->GetValue(), "02");
  EXPECT_EQ(Field(false, true)->GetValue(), "00");
  EXPECT_EQ(Field(true, true)->GetValue(), "02");
  // The temporary record lives until the end of the full expression, long enough for its action to
  // be read.
  EXPECT_EQ(Action(*Field(true, true)).GetDescription(), "Игнорировать событие");
}

TEST_F(ActionTest, KindWithoutArgument) {
  auto field = Field(false, false);
  EXPECT_TRUE(field->SetValue("01"));
  ZR_ACTION& action = Action(*field);
  EXPECT_EQ(action.name, "ACTION_DISC");
  EXPECT_EQ(action.GetDescription(), "Разорвать соединение");
  // A kind without an argument has a null pointer here, so test it before use. Typing and setting
  // text are then refused without a message.
  EXPECT_EQ(action.argument, nullptr);
  EXPECT_EQ(action.GetDisplayText(), "NULL");
  EXPECT_EQ(field->GetValue(), "01");
  EXPECT_EQ(action.GetKindHint(), "description");
  EXPECT_FALSE(action.AcceptKey('1', ""));
  EXPECT_FALSE(action.SetValueText("5"));
  EXPECT_TRUE(reporter.messages.empty());
}

TEST_F(ActionTest, DefaultKindRefusedWhereTheListLeavesItOut) {
  auto field = Field(true, false);
  EXPECT_FALSE(field->SetValue("00"));
  EXPECT_EQ(reporter.Last(), "ActionTO (Действие) : Недопустимый тип действия");
  EXPECT_EQ(field->GetValue(), "02");
}

TEST_F(ActionTest, UnknownCodeRefused) {
  auto field = Field(false, false);
  // An unlisted code, one too short, an empty value and a non-number are all refused alike, and
  // the field keeps its earlier "00".
  for (const char* text : {"42", "9", "", "xx"}) {
    EXPECT_FALSE(field->SetValue(text)) << text;
    EXPECT_EQ(reporter.Last(), "ActionTO (Действие) : Недопустимый тип действия");
  }
  EXPECT_EQ(field->GetValue(), "00");
}

TEST_F(ActionTest, SameKindKeepsKindAndChangesArgument) {
  auto field = Field(false, false);
  EXPECT_TRUE(field->SetValue("21123"));
  EXPECT_EQ(field->GetValue(), "21123");
  EXPECT_TRUE(field->SetValue("21555"));
  EXPECT_EQ(field->GetValue(), "21555");
  EXPECT_EQ(Action(*field).GetDisplayText(), "555");
}

TEST_F(ActionTest, RefusedArgumentLeavesTheNewKindWithItsDefault) {
  auto field = Field(false, false);
  // A refusal is not a rollback: code 10 is accepted first and switches the kind, then "123" fails
  // on length. What remains is the new kind with its default argument, "10" + "0000001".
  EXPECT_FALSE(field->SetValue("10123"));
  EXPECT_EQ(reporter.Last(), "ActionTO (Действие) : Недопустимая длина строки");
  EXPECT_EQ(Action(*field).name, "ACTION_TO_MENU");
  EXPECT_EQ(field->GetValue(), "100000001");
}

TEST_F(ActionTest, ArgumentFollowsItsTemplate) {
  auto field = Field(false, false);
  ASSERT_TRUE(field->SetValue("50*6*9005"));
  ZR_ACTION& action = Action(*field);
  ASSERT_NE(action.argument, nullptr);
  EXPECT_TRUE(action.argument->entries.Admits(0));
  EXPECT_TRUE(action.argument->entries.Admits(1));
  EXPECT_FALSE(action.argument->entries.Admits(2));
  EXPECT_TRUE(action.argument->entries.Admits(3));
  EXPECT_EQ(action.GetKindHint(),
            "Строка из цифр и специальных комбинаций. Длина строки -  от 0 до 30 символов.");
  EXPECT_FALSE(field->SetValue("21*6"));  // a fixed number takes digits only
  EXPECT_EQ(reporter.Last(), "ActionTO (Действие) : Недопустимый символ");
}

TEST_F(ActionTest, IndexAndKindSelection) {
  auto field = Field(true, true);
  ZR_ACTION& action = Action(*field);
  EXPECT_EQ(action.GetValueInt(), action.kinds->IndexOfKey("ACTION_IGNORE"));
  // Index 0 is the first kind of the list in use, here ACTION_DISC with code 01, because this list
  // has no default kind.
  EXPECT_TRUE(field->SetValueInt(0));
  EXPECT_EQ(field->GetValue(), "01");
  // False means that nothing changed, whereas a key outside the list throws.
  EXPECT_FALSE(action.SetName("ACTION_DISC"));  // already the current kind
  EXPECT_THROW(action.SetName("ACTION_NONE"), ValueError);
}

TEST(ActionText, GoToMenuNamesTheMenuProfileAndLanguage) {
  auto base = BuildBase("x.zrc", DefaultDeviceType());
  ZR_TABLE* menu = base->FindTable("MENU(1)");
  ZR_RECORD* field = menu->FindField("ActionDTMF[1]");
  auto& action = static_cast<ZR_ACTION&>(*field->type);
  // After code 10, "05" is the menu and "02" the profile. The ending "31" adds language 1 to the
  // text, while "02" below adds none.
  ASSERT_TRUE(field->SetValue("100510231"));
  EXPECT_EQ(action.GetActionText(), "меню 5 профиль 02, язык 1");
  // The text is made from the base at each call, so naming menu 5 changes it though the action's
  // own value is the same.
  base->FindTable("MENU(5)")->FindField("Desc")->SetValue("Главное");
  EXPECT_EQ(action.GetActionText(), "меню 5 : Главное профиль 02, язык 1");
  ASSERT_TRUE(field->SetValue("100510202"));
  EXPECT_EQ(action.GetActionText(), "меню 5 : Главное профиль 02");
  ASSERT_TRUE(field->SetValue("109900000"));
  EXPECT_EQ(action.GetActionText(), "меню 99");
  ASSERT_TRUE(field->SetValue("21123"));
  EXPECT_EQ(action.GetActionText(), "123");
  ASSERT_TRUE(field->SetValue("01"));
  EXPECT_EQ(action.GetActionText(), "NULL");
}

}  // namespace
}  // namespace zr

namespace zr {
namespace {

// Every kind means something to the call flow: a kind that leads somewhere draws an edge
// from the menu for its key, and only the kinds that stay in the menu draw none.
TEST(ActionKinds, EachKindHasItsWayInTheCallFlow) {
  for (const char* key : AllKindKeys()) {
    SCOPED_TRACE(key);
    const KindFacts* facts = FactsOfKind(key);
    ASSERT_NE(facts, nullptr);
    EXPECT_EQ(facts->flow == KindFlow::End, facts->endLabel != nullptr);
    // A new base for each kind keeps the previous kind's action out of the trace.
    auto base = BuildBase("/tmp/kinds.zrc", DefaultDeviceType());
    ZR_RECORD* digit = base->FindTable("MENU(0)")->FindField("ActionDTMF[1]");
    auto& action = static_cast<ZR_ACTION&>(*digit->type);
    if (!action.kinds->FindField(key)) continue;  // the menu's list lacks it (none today)
    action.SetName(key);
    // SetValueText takes the argument alone, without the kind code: "0500001" leads to menu 5.
    if (facts->flow == KindFlow::Menu) action.SetValueText("0500001");
    if (facts->flow == KindFlow::Dial) action.SetValueText("201");
    const CallFlow flow = TraceCallFlow(*base, 1);
    // Looks for an edge leaving menu 0 with key 1 in its label, the key whose action was just set.
    const bool drawn = std::any_of(flow.edges.begin(), flow.edges.end(), [&](const FlowEdge& e) {
      return flow.nodes[e.from].kind == FlowKind::Menu && flow.nodes[e.from].number == 0 &&
             e.label.find('1') != std::string::npos;
    });
    EXPECT_EQ(drawn, facts->flow != KindFlow::Stay);
  }
}

}  // namespace
}  // namespace zr
