// A call walked through a base: a table of calls over one fixture base, the parsing of
// keys and moments, and the walk against the call flow on random bases.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>

#include "fake_folder.h"
#include "model/call_rules.h"
#include "model/call_scenarios.h"
#include "model/call_walk.h"
#include "model/ini_access.h"

namespace zr {
namespace {

// Port 1 follows timetable 0: Monday to Friday 09:00-18:00 and Saturday 10:00-14:00
// under profile 1, nights and Sunday (a day off) under profile 2, holidays under profile
// 3: 30.01-02.02 (across a month's end) starts at menu 9, 29.02 at menu 8, 25.12-31.12 at
// menu 9, and 31.12-02.01 (end before start) at menu 7, which never applies.
std::unique_ptr<ZR_BASE> FixtureBase() {
  auto base = BuildBase("/tmp/walk.zrc", DefaultDeviceType());
  // ASSERT_TRUE needs a function that returns void, which FixtureBase is not, so the check sits in
  // this lambda. A failure leaves the lambda only, and the building of the base goes on.
  auto set = [&](const std::string& table, const std::string& key, const std::string& value) {
    ASSERT_TRUE(base->FindTable(table)->FindField(key)->SetValue(value)) << table << " " << key;
  };
  set("TIMETABLE(0)", "DayProfile", "1");
  set("TIMETABLE(0)", "NightProfile", "2");
  set("TIMETABLE(0)", "HolidayProfile", "3");
  // Days count from 1 for Monday, and times are four digits, hours then minutes.
  for (int d = 1; d <= 5; ++d) {
    set("TIMETABLE(0)", "DayStart[" + std::to_string(d) + "]", "0900");
    set("TIMETABLE(0)", "DayEnd[" + std::to_string(d) + "]", "1800");
  }
  set("TIMETABLE(0)", "DayStart[6]", "1000");
  set("TIMETABLE(0)", "DayEnd[6]", "1400");
  set("TIMETABLE(0)", "DayEnd[7]", "0000");
  // Each row gives the start, the end and the menu, with dates written as day then month. They
  // have to be compared by month first: as plain numbers 3001 is above 0202, though 30.01 comes
  // before 02.02. The last row really is backwards, as 31.12 lies after 02.01.
  const char* holidays[][3] = {{"3001", "0202", "9"}, {"2902", "2902", "8"}, {"2512", "3112", "9"}, {"3112", "0201", "7"}};
  for (int h = 0; h < 4; ++h) {
    const std::string n = std::to_string(h);
    set("TIMETABLE(0)", "UseHoliday[" + n + "]", "1");
    set("TIMETABLE(0)", "HolidayStart[" + n + "]", holidays[h][0]);
    set("TIMETABLE(0)", "HolidayEnd[" + n + "]", holidays[h][1]);
    set("TIMETABLE(0)", "HolidayMenu[" + n + "]", holidays[h][2]);
  }
  set("PROFILES(1)", "TopMenu", "1");
  set("PROFILES(1)", "OperNum", "100");
  set("PROFILES(1)", "MenuBadInput", "6");
  set("PROFILES(1)", "MenuDialError", "3");
  set("PROFILES(1)", "MenuBusyMB", "7");
  set("PROFILES(1)", "MenuOperNA", "5");
  set("PROFILES(1)", "ActionFAX", "04");
  set("PROFILES(2)", "TopMenu", "2");
  set("PROFILES(2)", "Language", "2");
  set("PROFILES(3)", "TopMenu", "3");
  set("MENU(1)", "Desc", "Днём");
  set("MENU(1)", "MsgLng1", "1");
  set("MENU(1)", "ActionDTMF[1]", "21214");
  set("MENU(1)", "ActionDTMF[2]", "31215");
  set("MENU(1)", "ActionDTMF[3]", "03");
  set("MENU(1)", "ActionDTMF[4]", "100400000");
  set("MENU(1)", "ActionDTMF[5]", "50*9405");
  set("MENU(1)", "ActionDTMF[6]", "20");
  set("MENU(1)", "ActionDTMF[7]", "12");
  set("MENU(1)", "ActionTO", "01");
  set("MENU(1)", "ActionPOUND", "13");
  set("MENU(4)", "MsgLng1", "4");
  set("MENU(4)", "ActionDTMF[1]", "12");
  set("MsgTable(1)", "Desc", "day.wav");
  set("MsgTable(4)", "Desc", "-");
  set("MAILBOX(0)", "OwnerNum", "214");
  return base;
}

// A parse error fails the test with the parser's message, and the empty list returned then lets
// the calling test carry on.
std::vector<CallEvent> Events(const std::string& text) {
  std::string error;
  auto events = ParseCallEvents(text, error);
  EXPECT_TRUE(events) << error;
  return events.value_or(std::vector<CallEvent>{});
}

// 2026 is the year for texts that give none, such as "31.12 18:05".
CallMoment At(const std::string& text) {
  auto moment = ParseCallMoment(text, 2026);
  EXPECT_TRUE(moment) << text;
  return moment.value_or(CallMoment{});
}

// Repeats are kept, so a menu entered again shows up again, as in 1, 4, 1, 1 for a call that goes
// back and then to the start menu.
std::vector<int> MenusEntered(const CallWalk& walk) {
  std::vector<int> menus;
  for (const CallStep& step : walk.steps) {
    if (step.kind == StepKind::Menu) menus.push_back(step.menu);
  }
  return menus;
}

// One call: its moment, the events in order, the exact end text and the menus in the order they
// are entered.
struct WalkCase {
  const char* what;
  const char* at;
  const char* keys;
  const char* end;
  std::vector<int> menus;
};

TEST(CallWalkTest, EachCallEndsWhereTheBaseSends) {
  auto base = FixtureBase();
  FakeFolder folder;
  // The code is that of message 1, a 2 followed by the number in three digits. The third argument
  // is a size in bytes, here twelve seconds of sound.
  folder.Add("2001", "day.wav", 12 * kUnitBytesPerSecond);
  // The outcomes follow from the fixture's fields. Key 1 holds 21214, so the call goes to 214; if
  // that line is busy, B leads to menu 7, because mailbox 0 belongs to 214 and MenuBusyMB is 7. A
  // fax tone finds no action of its own in menu 1, falls back to the profile's 04 and reaches
  // operator 100. Key 6 collects digits until '#', and a time-out before any digit leads to
  // MenuDialError, menu 3. After a hang-up the remaining keys have no effect.
  const WalkCase cases[] = {
      {"weekday within the span", "2026-12-16 10:00", "1", "перевод на 214", {1}},
      {"weekday at the span's last minute", "16.12.2026 18:00", "", "в меню 1", {1}},
      {"weekday past the span", "2026-12-16 18:05", "", "в меню 2", {2}},
      {"Saturday's shorter span", "2026-12-19 15:00", "", "в меню 2", {2}},
      {"Sunday, a day off", "2026-12-20 12:00", "", "в меню 2", {2}},
      {"a holiday across a month's end", "2027-02-01 10:00", "", "в меню 9", {9}},
      {"29 February", "2028-02-29 10:00", "", "в меню 8", {8}},
      {"New Year's Eve", "31.12 18:05", "", "в меню 9", {9}},
      {"a backwards holiday applies never", "2027-01-01 10:00", "", "в меню 1", {1}},
      {"time-out", "2026-12-16 10:00", "T", "разъединение", {1}},
      {"a mailbox", "2026-12-16 10:00", "2", "ящик 215", {1}},
      {"an invalid key to the error menu", "2026-12-16 10:00", "3", "в меню 6", {1, 6}},
      {"a fax tone meets the profile's default", "2026-12-16 10:00", "F", "оператор 100", {1}},
      {"a go-to-menu dial entry", "2026-12-16 10:00", "5", "в меню 5", {1, 5}},
      {"back to the previous menu", "2026-12-16 10:00", "4,1", "в меню 1", {1, 4, 1}},
      {"to the start menu", "2026-12-16 10:00", "4,1,#", "в меню 1", {1, 4, 1, 1}},
      {"an ignored key", "2026-12-16 10:00", "*", "в меню 1", {1}},
      {"a busy line with a mailbox", "2026-12-16 10:00", "1,B", "в меню 7", {1, 7}},
      {"the operator does not answer", "2026-12-16 10:00", "F,N", "в меню 5", {1, 5}},
      {"a number from the caller", "2026-12-16 10:00", "6,2,0,1,#", "перевод на 201", {1}},
      {"no number from the caller", "2026-12-16 10:00", "6,T", "в меню 3", {1, 3}},
      {"hang-up", "2026-12-16 10:00", "H,1", "абонент положил трубку", {1}},
  };
  for (const WalkCase& c : cases) {
    SCOPED_TRACE(c.what);
    const CallWalk walk = WalkCall(*base, 1, At(c.at), Events(c.keys), &folder);
    EXPECT_EQ(walk.endRussian, c.end);
    EXPECT_EQ(MenusEntered(walk), c.menus);
  }
}

TEST(CallWalkTest, StepsSayWhyAndWhatPlays) {
  auto base = FixtureBase();
  FakeFolder folder;
  // 75 seconds of sound, which the step text below shows as 1:15.
  folder.Add("2001", "day.wav", 75 * kUnitBytesPerSecond);
  const CallWalk walk = WalkCall(*base, 1, At("2026-12-16 10:00"), Events("4,9"), &folder);
  // Returns the step of the given kind with index nth, counting from 0. The countdown runs only on
  // steps of that kind, because && skips it for the others. The reference points into walk or to
  // the static step, so it stays valid after the lambda returns.
  auto find = [&](StepKind kind, int nth = 0) -> const CallStep& {
    for (const CallStep& step : walk.steps) {
      if (step.kind == kind && nth-- == 0) return step;
    }
    static const CallStep none;
    ADD_FAILURE() << "no such step";
    return none;
  };
  const CallStep& profile = find(StepKind::Profile);
  EXPECT_NE(profile.reason.find("Среда, 16.12 10:00 — в рабочем дне 09:00–18:00"), std::string::npos) << profile.reason;
  // The step also names the field that decided it: 16.12.2026 is a Wednesday, the third day of the
  // week.
  EXPECT_EQ(profile.field->key, "DayStart[3]");
  EXPECT_EQ(find(StepKind::Play).text, "Играет «сообщение 1»: day.wav, 1:15");
  // Message 4 has "-" in place of a file name, so the step reports that there is no file.
  EXPECT_EQ(find(StepKind::Play, 1).text, "Играет «сообщение 4»: нет файла");
  // Digit 9 in menu 4 defers to the profile, which ignores it.
  const CallStep& nine = find(StepKind::Event, 1);
  EXPECT_EQ(nine.field->table->name, "PROFILES(1)");
  EXPECT_NE(nine.reason.find("по умолчанию из профиля"), std::string::npos) << nine.reason;
  // A backwards holiday is named where it was passed over.
  const CallWalk newYear = WalkCall(*base, 1, At("2027-01-01 10:00"), {});
  // The holiday's number in the text is its index from 0, so 3 is the last of the fixture's four.
  EXPECT_NE(newYear.steps[1].reason.find("праздник 3 не действует: конец раньше начала"), std::string::npos);
}

// 31.12-02.01 entered as two holidays: the first free one takes 01.01-02.01 with the same
// menu, so the call meets the holiday on both sides of the year's end, in one step.
TEST(CallWalkTest, AHolidayAcrossTheYearEndSplitInTwoCoversBothSides) {
  auto base = FixtureBase();
  ZR_TABLE& timetable = *base->FindTable("TIMETABLE(0)");
  const auto value = [&](const std::string& key) { return timetable.FindField(key)->GetValue(); };
  EXPECT_TRUE(HolidayBackwards(timetable, 3));
  ASSERT_EQ(SplitAcrossYearEnd(timetable, 3), std::optional<int>(4));
  EXPECT_FALSE(HolidayBackwards(timetable, 3));
  EXPECT_EQ(value("HolidayStart[3]") + "-" + value("HolidayEnd[3]"), "3112-3112");
  EXPECT_EQ(value("UseHoliday[4]") + " " + value("HolidayStart[4]") + "-" + value("HolidayEnd[4]") + " " +
                value("HolidayMenu[4]"),
            "1 0101-0201 7");
  // 31.12 is holiday 2's (the first that covers it), 01.01 and 02.01 the new one's.
  for (const char* at : {"2027-01-01 10:00", "2027-01-02 23:00"}) {
    const CallWalk walk = WalkCall(*base, 1, At(at), {});
    EXPECT_NE(walk.steps[1].reason.find("праздник 4 (01.01–02.01)"), std::string::npos) << at << ": " << walk.steps[1].reason;
  }
  EXPECT_NE(WalkCall(*base, 1, At("2026-12-31 10:00"), {}).steps[1].reason.find("праздник 2"), std::string::npos);
  EXPECT_EQ(WalkCall(*base, 1, At("2027-01-03 10:00"), {}).steps[1].reason.find("праздник"), std::string::npos);

  // With every holiday in use there is no room for the second part: nothing changes.
  for (int h = 0; h < 10; ++h) timetable.FindField("UseHoliday[" + std::to_string(h) + "]")->SetValue("1");
  timetable.FindField("HolidayEnd[3]")->SetValue("0801");
  EXPECT_EQ(SplitAcrossYearEnd(timetable, 3), std::nullopt);
  EXPECT_EQ(value("HolidayEnd[3]"), "0801");
}

// A day off is the night profile all day; ticked off again, the day works from 00:00 to
// 23:59, as a new base has it, and a call at noon meets the day profile again.
TEST(CallWalkTest, ADayOffAndBackAgain) {
  auto base = FixtureBase();
  ZR_TABLE& timetable = *base->FindTable("TIMETABLE(0)");
  const int friday = Weekday(*ParseCallMoment("2027-01-08 12:00", 2027));
  SetDayOff(timetable, friday, true);
  EXPECT_TRUE(DayOff(timetable, friday));
  EXPECT_FALSE(InWorkingDay(timetable, friday, "1200"));
  SetDayOff(timetable, friday, false);
  EXPECT_FALSE(DayOff(timetable, friday));
  EXPECT_EQ(timetable.FindField("DayStart[" + std::to_string(friday) + "]")->GetValue(), "0000");
  EXPECT_EQ(timetable.FindField("DayEnd[" + std::to_string(friday) + "]")->GetValue(), "2359");
  EXPECT_TRUE(InWorkingDay(timetable, friday, "1200"));
}

TEST(CallWalkTest, KeysAndMomentsAreReadOrRefusedByName) {
  std::string error;
  // Commas and spaces both separate events, and small letters are taken as capitals; the text form
  // then uses commas alone.
  auto events = ParseCallEvents("1, #,t f b n h *", error);
  ASSERT_TRUE(events);
  EXPECT_EQ(CallEventsText(*events), "1,#,T,F,B,N,H,*");
  // A piece longer than one key is refused, not split into 1 and 2, and the error quotes it.
  EXPECT_FALSE(ParseCallEvents("1,12", error));
  EXPECT_NE(error.find("«12»"), std::string::npos);
  EXPECT_FALSE(ParseCallEvents("X", error));
  struct {
    const char* text;
    // 2027 has no 29 February, 24:00 is out of range and a date without a time is refused, while
    // single-digit days, months and hours are accepted.
    bool ok;
  } moments[] = {{"2028-02-29 00:00", true}, {"2027-02-29 10:00", false}, {"31.12 23:59", true},
                 {"31.12 24:00", false},     {"2026-12-31", false},       {"1.2.2027 9:05", true}};
  for (const auto& m : moments) EXPECT_EQ(ParseCallMoment(m.text, 2026).has_value(), m.ok) << m.text;
  EXPECT_EQ(CallMomentText(*ParseCallMoment("1.2.2027 9:05", 2026)), "2027-02-01 09:05");
  // 29.02.2028 is a Tuesday, day 2 in the count that starts with Monday as 1.
  EXPECT_EQ(Weekday(*ParseCallMoment("2028-02-29 10:00", 2026)), 2);
}

TEST(CallWalkTest, AMissingPortEndsAtOnce) {
  auto base = FixtureBase();
  const CallWalk walk = WalkCall(*base, 99, At("2026-12-16 10:00"), Events("1"));
  EXPECT_EQ(walk.endRussian, "нет порта");
  // Even a call that cannot start leaves a step behind, so back() has something to return.
  EXPECT_EQ(walk.steps.back().kind, StepKind::Unused);
}

// Random bases of a few menus: every walk ends, each move is an edge of the call flow,
// and walks over the week's moments and the holidays reach every edge a caller can set
// off (the PBX's commands and the error menus of situations a base may never have aside).
TEST(CallWalkTest, WalksFollowTheFlowAndReachAllOfIt) {
  // The fixed seed gives the same bases on each run. Taking the remainder instead of a library
  // distribution keeps them the same across standard libraries too.
  std::mt19937 random(20261214);
  // The list must not be empty, since its size is the divisor.
  auto pick = [&](std::vector<std::string> from) { return from[random() % from.size()]; };
  for (int round = 0; round < 12; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    auto base = BuildBase("/tmp/random.zrc", DefaultDeviceType());
    auto set = [&](const std::string& table, const std::string& key, const std::string& value) {
      ASSERT_TRUE(base->FindTable(table)->FindField(key)->SetValue(value)) << table << " " << key << " " << value;
    };
    set("SYSPARAM", "PortTimeTable[2]", "1");
    // Port 2 was just put on timetable 1, so the two ports walked below can differ in their hours
    // and profiles.
    for (int t = 0; t < 2; ++t) {
      const std::string table = "TIMETABLE(" + std::to_string(t) + ")";
      set(table, "DayProfile", std::to_string(random() % 3));
      set(table, "NightProfile", std::to_string(random() % 3));
      set(table, "HolidayProfile", std::to_string(random() % 3));
      for (int d = 1; d <= 7; ++d) {
        set(table, "DayStart[" + std::to_string(d) + "]", pick({"0000", "0800", "1200"}));
        set(table, "DayEnd[" + std::to_string(d) + "]", pick({"0000", "1700", "2359"}));
      }
      set(table, "UseHoliday[0]", pick({"0", "1"}));
      set(table, "HolidayStart[0]", pick({"0101", "0803"}));
      set(table, "HolidayEnd[0]", pick({"0201", "0803"}));
      set(table, "HolidayMenu[0]", std::to_string(random() % 5));
    }
    for (int p = 0; p < 3; ++p) {
      const std::string table = "PROFILES(" + std::to_string(p) + ")";
      set(table, "TopMenu", std::to_string(random() % 5));
      set(table, "Language", std::to_string(1 + random() % 3));
      set(table, "ActionFAX", pick({"01", "02", "04", "21300"}));
      for (const std::string& key : ProfileErrorMenuKeys()) set(table, key, "9");
    }
    // Every error leads to menu 9, which hangs up whatever comes: the menus a call meets
    // only after an error then add no edges of their own.
    for (const std::string& key : MenuEventKeys()) set("MENU(9)", key, "01");
    // Targets are drawn from 0 to 4, so jumps stay among the five menus filled here, with menu 9
    // as the common end for errors.
    for (int m = 0; m < 5; ++m) {
      const std::string table = "MENU(" + std::to_string(m) + ")";
      for (const std::string& key : MenuEventKeys()) {
        const bool digit = key.starts_with("ActionDTMF");
        // The two kinds with code 10 lead to a random menu, one plainly and one with profile 02
        // and language 1 as well. The entry 50*940 with a last digit of 3 goes to menu 3 by way of
        // a dial action.
        std::vector<std::string> kinds = {"00", "01", "02", "03", "11", "12", "13", "21201", "31202",
                                          "10" + std::string("0") + std::to_string(random() % 5) + "00000",
                                          "10" + std::string("0") + std::to_string(random() % 5) + "10211",
                                          "50*940" + std::to_string(random() % 5), "50123"};
        // Only digit keys can draw the kind that asks the caller for a number.
        if (digit) kinds.push_back("20");
        set(table, key, pick(kinds));
      }
      set(table, "OvrProfileMenus", pick({"0", "1"}));
      set(table, "MenuBadInput", "9");
    }
    // The flow is traced once, after the base is complete; the walks below are checked against it
    // and the base is not changed again.
    const CallFlow flow = TraceCallFlow(*base);
    std::vector<CallMoment> moments;
    // 14 to 20 December 2026 run from Monday to Sunday, so each weekday's own span gets tried.
    for (int day = 14; day <= 20; ++day) {
      // With minute 59 these hours fall between the limits drawn above: 00:59 is before 08:00,
      // 10:59 before 12:00, 13:59 before 17:00, and 23:59 is the last possible end itself.
      for (int hour : {0, 10, 13, 23}) moments.push_back({2026, 12, day, hour, 59});
    }
    // These two days meet the holidays that can be drawn: 1 January lies in 01.01-02.01, 8 March
    // is the single day 08.03, and both lie in 01.01-08.03.
    moments.push_back({2027, 1, 1, 10, 0});
    moments.push_back({2027, 3, 8, 10, 0});
    // Every state a call can be in, met breadth first: from each port at each moment,
    // one more event at a time, a state met before not followed again.
    std::set<int> reached;
    std::set<std::string> states;
    std::vector<std::pair<std::pair<int, CallMoment>, std::vector<CallEvent>>> queue;
    for (int port = 1; port <= 2; ++port) {
      for (const CallMoment& moment : moments) queue.push_back({{port, moment}, {}});
    }
    // The hang-up event H is left out, since it ends the call and nothing can follow it.
    const std::vector<CallEvent> alphabet = Events("0,1,2,3,4,5,6,7,8,9,*,#,T,F,B,N");
    // The queue grows inside the loop, so it is walked by index and its size is read again on each
    // pass.
    for (size_t q = 0; q < queue.size(); ++q) {
      // This has to be a copy: the push_back calls below may move the queue's storage, and a
      // reference into it would then dangle.
      const auto [start, events] = queue[q];
      // A walk takes its whole list of events, so each entry replays the call from its start
      // instead of continuing an earlier one.
      const CallWalk walk = WalkCall(*base, start.first, start.second, events);
      ASSERT_FALSE(walk.endRussian.empty());
      for (const CallStep& step : walk.steps) {
        // Steps without a move, such as a message being played, cross no edge and have nothing to
        // look up.
        if (!step.move) continue;
        const int edge = FlowEdgeOf(flow, *step.move);
        // On failure the message lists the events, which together with the round number is enough
        // to repeat the walk.
        ASSERT_GE(edge, 0) << step.text << " (" << CallEventsText(events) << ")";
        reached.insert(edge);
      }
      const CallStep& last = walk.steps.back();
      // A number being dialled counts as one state, begun or not.
      const bool dialling = walk.endRussian.starts_with("набирает номер");
      // The end text contains the digits dialled so far, so used as it is it would make a new
      // state of every number. A text ending in ": " has no digits yet.
      const std::string end = dialling ? (walk.endRussian.ends_with(": ") ? "dial" : "dialled") : walk.endRussian;
      // The port and the moment are left out of the key on purpose of sharing: two starts that
      // arrive at the same menu, profile, language and end text are followed only once, which
      // keeps the search small.
      const std::string state = end + "|" + std::to_string(last.menu) + "|" + std::to_string(last.profile) +
                                "|" + std::to_string(last.language) + "|" + std::to_string(walk.ended);
      // Edges are collected before this line, so a walk of eight events still adds its own but is
      // not extended. The length is tested first, so the state of such a walk is not recorded.
      if (events.size() >= 8 || !states.insert(state).second) continue;
      for (const CallEvent& event : alphabet) {
        std::vector<CallEvent> longer = events;
        longer.push_back(event);
        queue.push_back({start, longer});
      }
    }
    // The nodes a call reaches without a busy line, a dial error or the PBX: from ports 1
    // and 2 along the other edges.
    std::set<int> callable;
    // The search starts from the nodes of the two ports that the walks used.
    for (size_t i = 0; i < flow.nodes.size(); ++i) {
      if (flow.nodes[i].kind == FlowKind::Port && flow.nodes[i].number <= 2) callable.insert(static_cast<int>(i));
    }
    // Passes over the edges repeat until one adds no node, so the order of the edges does not
    // matter. The set cannot outgrow the nodes of the flow, which bounds the loop.
    for (bool grew = true; grew;) {
      grew = false;
      for (const FlowEdge& edge : flow.edges) {
        if (callable.count(edge.from) && !edge.errorHandling && !edge.label.starts_with("УАТС")) {
          grew |= callable.insert(edge.to).second;
        }
      }
    }
    for (size_t i = 0; i < flow.edges.size(); ++i) {
      const FlowEdge& edge = flow.edges[i];
      // The same edges are skipped as in the search above; what remains leaves a node a caller can
      // get to and must have been crossed by some walk.
      if (!callable.count(edge.from) || edge.errorHandling || edge.label.starts_with("УАТС")) continue;
      EXPECT_TRUE(reached.count(static_cast<int>(i)))
          << flow.nodes[edge.from].label << " -> " << flow.nodes[edge.to].label << ": " << edge.label;
    }
  }
}

}  // namespace
}  // namespace zr

namespace zr {
namespace {

// The kept calls' section as a file may have it: its count and its calls are bounded, so
// that a count of millions neither hangs a save nor grows the base, and a call of millions
// of keys takes no memory to speak of.
class Section : public IniAccess {
 public:
  std::optional<std::string> Read(const std::string& section, const std::string& key) const override {
    const auto it = values.find(section + "/" + key);
    return it == values.end() ? std::nullopt : std::optional(it->second);
  }
  void Write(const std::string& section, const std::string& key, const std::string& value) override {
    values[section + "/" + key] = value;
    ++writes;
  }
  std::map<std::string, std::string> values;
  size_t writes = 0;
};

TEST(CallScenarios, AFileClaimingMillionsOfCallsIsReadAndSavedAsFarAsItHoldsCalls) {
  for (const char* count : {"100000", "200000000"}) {
    Section file;
    file.values = {{"CALLTESTS/Count", count},      {"CALLTESTS/Name[0]", "Днём"}, {"CALLTESTS/Port[0]", "1"},
                   {"CALLTESTS/At[0]", "2026-12-16 10:00"}, {"CALLTESTS/Keys[0]", "1"}, {"CALLTESTS/End[0]", "перевод на 214"}};
    std::vector<std::string> problems;
    std::vector<CallScenario> scenarios = ReadScenarios(file, problems);
    ASSERT_EQ(scenarios.size(), 1u) << count;
    ASSERT_FALSE(problems.empty());
    EXPECT_NE(problems[0].find(std::string("В базе ") + count + " пробных звонков: читаются первые 1000"), std::string::npos)
        << problems[0];
    scenarios.clear();
    file.writes = 0;
    WriteScenarios(file, scenarios);
    EXPECT_EQ(file.values["CALLTESTS/Count"], "0");
    EXPECT_EQ(file.values["CALLTESTS/Name[0]"], "");
    EXPECT_LE(file.writes, 6u) << "keys written for calls the file never had";
  }
  std::string error;
  std::string keys;
  for (size_t i = 0; i < kMostCallEvents; ++i) keys += "1,";
  EXPECT_TRUE(ParseCallEvents(keys, error));
  EXPECT_FALSE(ParseCallEvents(keys + "2", error));
  EXPECT_EQ(error, "больше 500 событий в одном звонке");
  std::string million;
  for (int i = 0; i < 1'000'000; ++i) million += "1,";
  EXPECT_FALSE(ParseCallEvents(million, error));
  EXPECT_EQ(error, "больше 500 событий в одном звонке");
}

}  // namespace
}  // namespace zr
