// What decides each turn of a call: the call flow, the consistency check and the call
// walk all ask here, so that the three can never disagree.
#pragma once

#include <optional>
#include <string>

#include "base.h"

namespace zr {

class ZR_ACTION;

// A menu as callers meet it: under a profile, in a language (1..3).
struct MenuVisit {
  int menu, profile, language;
};

// The numbered tables of a container of the base ("MENUS", ...), none past its end.
ZR_TABLE* EntryOf(ZR_BASE& base, const char* container, int n);
int IntOf(const ZR_TABLE& table, const std::string& key);

// The action an event of a menu meets: the menu's own, or the profile's for the same
// event when the menu's says "по умолчанию".
ZR_RECORD* EventActionField(ZR_TABLE& menu, ZR_TABLE& profile, const std::string& key);
// The table whose error menu `key` is in force in a menu: the menu's own when it
// overrides the profile's (it has the first six only); the profile's otherwise, and
// always outside a menu (menu none).
ZR_TABLE& ErrorMenuOwner(ZR_TABLE* menu, ZR_TABLE& profile, const std::string& key);
// The table whose timers are in force in a menu.
ZR_TABLE& TimerOwner(ZR_TABLE& menu, ZR_TABLE& profile);

// Where an action sets a call: on in a menu, or to an end (its label as the call flow
// names it); neither for an action after which the menu goes on.
struct Turn {
  std::optional<MenuVisit> menu;
  std::string end;
  std::string endRussian;  // the same in the base's own language
  // The field besides the action that chose the menu or the end: the profile's start
  // menu, the error menu in force, the operator's number; none when the action's own
  // argument did.
  ZR_RECORD* decidedBy = nullptr;
};
// `visit.menu` is -1 for a profile's PBX-command action. A dial string that goes to a
// menu ("*94XX") goes on in the first menu it names; the call does not end there.
Turn TurnOf(ZR_BASE& base, const ZR_ACTION& action, const MenuVisit& visit);

// A working day from 00:00 to 00:00 is a day off: the night profile holds all day.
bool DayOff(const ZR_TABLE& timetable, int day);
// Makes day 1..7 a day off, or a working day again from 00:00 to 23:59, as a new base has
// it; each change tracked as the user's.
void SetDayOff(ZR_TABLE& timetable, int day, bool off);
// The day profile is in force on day 1..7 at "hhmm" when the time lies from the day's
// start to its end, both included; never on a day off or when the start is not before
// the end.
bool InWorkingDay(const ZR_TABLE& timetable, int day, const std::string& hhmm);
// Holiday h is in use and its span covers "ddMM"; a span whose end comes before its
// start covers no date (the check warns about it).
bool HolidayCovers(const ZR_TABLE& timetable, int h, const std::string& ddmm);
bool HolidayBackwards(const ZR_TABLE& timetable, int h);
// A holiday across the year's end (31.12–08.01) entered the way every unit takes it: holiday
// h keeps its start to 31.12, and the first holiday not in use gets 01.01 to its end, with
// its menu, in use. The number of that holiday; nullopt, changing nothing, when every
// holiday is in use.
std::optional<int> SplitAcrossYearEnd(ZR_TABLE& timetable, int h);
// Some moment of the week is in a working day; some is outside every working day.
bool SomeWorkingTime(const ZR_TABLE& timetable);
bool SomeNightTime(const ZR_TABLE& timetable);

// An event action's key as edges name it: "таймаут", "1", "*", "факс", "УАТС 3".
std::string EventCaption(const std::string& key);
// Short names of the error-handling menus ("ошибка ввода", "занят", ...), shown.
std::string ErrorMenuCaption(const std::string& key);

}  // namespace zr
