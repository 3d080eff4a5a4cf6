/*
 * Looks up in a base what governs a call at one moment: which table's setting is in force, where
 * an action leads, and whether a time or date falls in a timetable's working day or holiday. A
 * caller usually finds the action with EventActionField and hands it to TurnOf with the current
 * visit; TurnOf then asks ErrorMenuOwner and the profile for what the action leaves open. The
 * timetable functions compare stored digit strings as text, which works because the strings have a
 * fixed width and the larger unit first, dates being turned round for it. SetDayOff and
 * SplitAcrossYearEnd write to the timetable; the others read.
 */
#include "call_rules.h"

#include <map>

#include "action.h"
#include "dial_entries.h"
#include "field_types.h"
#include "i18n/tr.h"

namespace zr {

// Null covers a missing container, a negative number and a number without an entry alike, so a
// number read from a field can be passed unchecked and the result tested once.
ZR_TABLE* EntryOf(ZR_BASE& base, const char* container, int n) {
  const ZR_TABLE* top = base.TopTable(container);
  const ZR_RECORD* entry = top && n >= 0 ? top->FieldAt(n) : nullptr;
  return entry ? AsTable(*entry) : nullptr;
}

// A missing field reads as 0, just like a stored 0, so a table without an override flag counts as
// one that does not override.
int IntOf(const ZR_TABLE& table, const std::string& key) {
  const ZR_RECORD* field = table.FindField(key);
  return field ? field->type->GetValueInt() : 0;
}

// Null when the menu lacks the key: the profile is asked for an explicit ACTION_DEFAULT, not for a
// missing field.
ZR_RECORD* EventActionField(ZR_TABLE& menu, ZR_TABLE& profile, const std::string& key) {
  ZR_RECORD* field = menu.FindField(key);
  if (field && field->type->name == "ACTION_DEFAULT") return profile.FindField(key);
  return field;
}

ZR_TABLE& ErrorMenuOwner(ZR_TABLE* menu, ZR_TABLE& profile, const std::string& key) {
  // The key is looked for even when the override flag is set, so a key the menu does not have
  // falls to the profile and is not reported as the menu's.
  const bool own = menu && IntOf(*menu, "OvrProfileMenus") != 0 && menu->FindField(key);
  return own ? *menu : profile;
}

ZR_TABLE& TimerOwner(ZR_TABLE& menu, ZR_TABLE& profile) {
  return IntOf(menu, "OvrProfileTimers") != 0 ? menu : profile;
}

namespace {

// A text both as shown and in Russian.
struct Words {
  // Both halves are built side by side: `ru` can be matched with an end kept in the base, whatever
  // language `shown` is in.
  std::string ru, shown;
};
Words W(const char* russian) { return {russian, Tr(russian)}; }
Words operator+(Words words, const std::string& plain) { return {words.ru + plain, words.shown + plain}; }
Words operator+(Words words, const Words& more) { return {words.ru + more.ru, words.shown + more.shown}; }

}  // namespace

// Sets a menu, an end, or neither. A missing profile or an argument that cannot be decoded leaves
// the result without a menu.
Turn TurnOf(ZR_BASE& base, const ZR_ACTION& action, const MenuVisit& visit) {
  Turn turn;
  const std::string argument = action.argument ? action.argument->GetDisplayText() : std::string();
  ZR_TABLE* profile = EntryOf(base, "PROFILES", visit.profile);
  ZR_TABLE* menu = visit.menu >= 0 ? EntryOf(base, "MENUS", visit.menu) : nullptr;
  const KindFacts* facts = FactsOfKind(action.name);
  Words end;
  // An action kind without facts is treated as Stay, so it gives an empty turn.
  switch (facts ? facts->flow : KindFlow::Stay) {
    case KindFlow::Menu:
      if (const std::optional<GoToMenu> target = DecodeGoToMenu(argument)) {
        const int toProfile = target->profile.value_or(visit.profile);
        ZR_TABLE* switched = EntryOf(base, "PROFILES", toProfile);
        // A new profile without a language switch starts in the profile's language.
        const int language =
            target->language.value_or(target->profile && switched ? IntOf(*switched, "Language") : visit.language);
        // For example, a call in language 2 meets an action naming menu 5 and profile 4 but no
        // language: it goes on in profile 4's own language. If the action names menu 5 alone,
        // profile and language 2 are kept.
        turn.menu = MenuVisit{target->menu, toProfile, language};
      }
      break;
    case KindFlow::Top:
      if (profile) {
        turn.menu = MenuVisit{IntOf(*profile, "TopMenu"), visit.profile, visit.language};
        turn.decidedBy = profile->FindField("TopMenu");
      }
      break;
    case KindFlow::BadInput:
      if (profile) {
        // For a visit with menu -1 `menu` is null, so the profile's own error menu is taken.
        ZR_TABLE& owner = ErrorMenuOwner(menu, *profile, "MenuBadInput");
        turn.menu = MenuVisit{IntOf(owner, "MenuBadInput"), visit.profile, visit.language};
        turn.decidedBy = owner.FindField("MenuBadInput");
      }
      break;
    case KindFlow::Dial:
      // The tokens are scanned in dialling order and the first one that goes to a menu returns at
      // once, leaving the end empty. The "набор" end below is reached when no token does.
      for (const DialToken& token : SplitDialString(action.argument->entries, argument)) {
        if (token.entry && token.entry->key == "ENTRY_TOMENU") {
          turn.menu = MenuVisit{std::stoi(token.argument), visit.profile, visit.language};
          return turn;
        }
      }
      end = W(TrLater("набор ")) + argument;
      break;
    case KindFlow::Operator: {
      ZR_RECORD* oper = profile ? profile->FindField("OperNum") : nullptr;
      const std::string number = oper ? oper->GetDisplayText() : std::string();
      // "-" is treated like an empty number, so the end is then named without one. `decidedBy`
      // still points at the field, as that is where the number would be set.
      end = number.empty() || number == "-" ? W(TrLater("оператор")) : W(TrLater("оператор ")) + number;
      turn.decidedBy = oper;
      break;
    }
    case KindFlow::End:
      // With an argument, the number follows the end's label.
      end = W(facts->endLabel);
      if (action.argument) end = argument.empty() ? end + W(TrLater(" (номер не задан)")) : end + (" " + argument);
      break;
    case KindFlow::Stay: break;
  }
  turn.end = end.shown;
  turn.endRussian = end.ru;
  return turn;
}

namespace {

// A missing field gives an empty string, which is not "0000" and so does not make a day off.
std::string Value(const ZR_TABLE& table, const std::string& key) {
  const ZR_RECORD* field = table.FindField(key);
  return field ? field->GetValue() : std::string();
}

// "ddMM" as MMdd, so that dates compare in calendar order.
std::string MonthFirst(const std::string& date) { return date.size() == 4 ? date.substr(2) + date.substr(0, 2) : date; }

}  // namespace

std::string EventCaption(const std::string& key) {
  if (key == "ActionTO") return Tr("таймаут");
  if (key == "ActionSTAR") return "*";
  if (key == "ActionPOUND") return "#";
  if (key == "ActionFAX") return Tr("факс");
  const size_t open = key.find('[');
  // Takes what stands between the brackets: in "ActionDTMF[3]" the bracket is at 10 and the size
  // is 13, so one character from 11 is taken, "3". "PBXCmdActions[12]" gives "12", after its
  // prefix.
  const std::string number = open == std::string::npos ? key : key.substr(open + 1, key.size() - open - 2);
  return key.rfind("PBXCmdActions", 0) == 0 ? Tr("УАТС ") + number : number;
}

std::string ErrorMenuCaption(const std::string& key) {
  // The map is built once, so it keeps the Russian texts and the translation is made at each
  // lookup.
  static const std::map<std::string, const char*> captions = {
      {"MenuBadInput", TrLater("ошибка ввода")},   {"MenuDialError", TrLater("ошибка набора")},
      {"MenuBusy", TrLater("занят")},               {"MenuBusyMB", TrLater("занят (п/я)")},
      {"MenuNA", TrLater("не отвечает")},           {"MenuNAMB", TrLater("не отвечает (п/я)")},
      {"MenuOperBusy", TrLater("оператор занят")}, {"MenuOperNA", TrLater("оператор не отвечает")},
  };
  const auto it = captions.find(key);
  return it == captions.end() ? key : Tr(it->second);
}

bool DayOff(const ZR_TABLE& timetable, int day) {
  const std::string d = std::to_string(day);
  return Value(timetable, "DayStart[" + d + "]") == "0000" && Value(timetable, "DayEnd[" + d + "]") == "0000";
}

// The hours the day had before are lost in both directions: turning a day off and on again leaves
// 00:00 to 23:59. The day must have its two fields, as they are used without a test.
void SetDayOff(ZR_TABLE& timetable, int day, bool off) {
  const std::string d = std::to_string(day);
  timetable.FindField("DayStart[" + d + "]")->SetValue("0000");
  timetable.FindField("DayEnd[" + d + "]")->SetValue(off ? "0000" : "2359");
}

bool InWorkingDay(const ZR_TABLE& timetable, int day, const std::string& hhmm) {
  const std::string d = std::to_string(day);
  const std::string start = Value(timetable, "DayStart[" + d + "]"), end = Value(timetable, "DayEnd[" + d + "]");
  // Four digits with leading zeros sort as text in time order: "0900" <= "1215" <= "1800". A day
  // from 2200 to 0600 fails `start < end`, so neither 23:00 nor 05:00 lies in it.
  return !DayOff(timetable, day) && start < end && start <= hhmm && hhmm <= end;
}

bool SomeWorkingTime(const ZR_TABLE& timetable) {
  for (int day = 1; day <= 7; ++day) {
    // Testing the start alone is enough: both ends are included, so a day that holds any moment
    // also holds its own start.
    if (InWorkingDay(timetable, day, Value(timetable, "DayStart[" + std::to_string(day) + "]"))) return true;
  }
  return false;
}

bool SomeNightTime(const ZR_TABLE& timetable) {
  for (int day = 1; day <= 7; ++day) {
    // A working day is one unbroken span, so a day that holds both 00:00 and 23:59 has no night.
    // The answer is false only when all seven days are like that.
    if (!InWorkingDay(timetable, day, "0000") || !InWorkingDay(timetable, day, "2359")) return true;
  }
  return false;
}

bool HolidayBackwards(const ZR_TABLE& timetable, int h) {
  const std::string n = std::to_string(h);
  // For 31.12 to 08.01 the stored "3112" and "0801" become "1231" and "0108", and the end sorts
  // first. Equal dates are a holiday of one day, not a backwards one.
  return MonthFirst(Value(timetable, "HolidayEnd[" + n + "]")) < MonthFirst(Value(timetable, "HolidayStart[" + n + "]"));
}

// Does not check that the span of h really crosses the year's end; the caller has to know that.
// For 31.12 to 08.01 it leaves h with 31.12 to 31.12 and the free holiday with 01.01 to 08.01.
std::optional<int> SplitAcrossYearEnd(ZR_TABLE& timetable, int h) {
  const auto field = [&](const char* key, int n) { return timetable.FindField(std::string(key) + "[" + std::to_string(n) + "]"); };
  for (int free = 0; free < 10; ++free) {
    // Holiday h is skipped even when it is not in use, since it would otherwise be overwritten
    // with its own second half.
    if (free == h || field("UseHoliday", free)->GetValue() != "0") continue;
    field("HolidayStart", free)->SetValue("0101");
    // The end of h must be copied before it is replaced by 31.12 below.
    field("HolidayEnd", free)->SetValue(field("HolidayEnd", h)->GetValue());
    field("HolidayMenu", free)->SetValue(field("HolidayMenu", h)->GetValue());
    field("UseHoliday", free)->SetValue("1");
    field("HolidayEnd", h)->SetValue("3112");
    return free;
  }
  return std::nullopt;
}

bool HolidayCovers(const ZR_TABLE& timetable, int h, const std::string& ddmm) {
  const std::string n = std::to_string(h);
  if (Value(timetable, "UseHoliday[" + n + "]") != "1") return false;
  const std::string date = MonthFirst(ddmm);
  // From 25.04 to 10.05 the bounds become "0425" and "0510", and 3 May, "0503", lies between them.
  // Compared as stored, "2504" would sort after "0305" and the day would be missed.
  return MonthFirst(Value(timetable, "HolidayStart[" + n + "]")) <= date &&
         date <= MonthFirst(Value(timetable, "HolidayEnd[" + n + "]"));
}

}  // namespace zr
