/*
 * Turns the unit's clock text into a ClockTime and back, carries it over the console, and keeps
 * the state of a dialog with separate date and time pickers. Reading and writing share one text
 * form. Tick refreshes a picker only while its follow flag is set, and editing a picker clears
 * that flag. Closing joins the two pickers and gives a time only after Ok.
 */
#include "clock.h"

#include <cstdio>

#include "model/calendar_types.h"
#include "model/table.h"

namespace zr {

namespace {

int Two(std::string_view text, size_t at) {
  if (at + 2 > text.size() || text[at] < '0' || text[at] > '9' || text[at + 1] < '0' || text[at + 1] > '9') {
    return -1;
  }
  return (text[at] - '0') * 10 + (text[at + 1] - '0');
}

}  // namespace

std::optional<ClockTime> ParseClockText(std::string_view text) {
  // "050324 1430 15" gives day 5, month 3, year 24, then 14:30:15. The separators at positions 6
  // and 11 are skipped unchecked, and a missing or non-digit pair comes back from Two as -1.
  ClockTime t;
  t.day = Two(text, 0);
  t.month = Two(text, 2);
  const int year = Two(text, 4);
  t.hour = Two(text, 7);
  t.minute = Two(text, 9);
  t.second = Two(text, 12);
  if (year < 0 || t.hour < 0 || t.hour > 23 || t.minute < 0 || t.minute > 59 || t.second < 0 || t.second > 59) {
    return std::nullopt;
  }
  t.year = 2000 + year;
  if (!IsValidDate(t.day, t.month, t.year)) return std::nullopt;
  return t;
}

std::string FormatClockText(const ClockTime& t) {
  char text[32];
  // Only the last two digits of the year are sent, 2024 as "24"; ParseClockText adds 2000, so only
  // 2000 to 2099 survive the round trip.
  std::snprintf(text, sizeof(text), "%02d%02d%02d %02d%02d %02d", t.day, t.month, t.year % 100, t.hour, t.minute,
                t.second);
  return text;
}

std::optional<ClockTime> ReadClock(Console& console, ZR_TABLE& clock) {
  std::string values;
  if (console.ReadObject(clock, values) != Outcome::Done) return std::nullopt;
  return ParseClockText(values);
}

bool SetClock(Console& console, ZR_TABLE& clock, const ClockTime& time) {
  clock.ParseValues(FormatClockText(time));
  return WriteClock(console, clock);
}

bool WriteClock(Console& console, ZR_TABLE& clock) {
  return RepeatAsked([&] { return console.WriteObject(clock, clock.ComposeValues()); }) == Outcome::Done;
}

void ClockDialog::Open(const ClockTime& computerNow) {
  followDate = followTime = true;
  fromComputer = applyOnClose = false;
  pickersEnabled = okEnabled = false;
  date = time = computerNow;
}

void ClockDialog::Tick(const std::optional<ClockTime>& unit, const ClockTime& computerNow) {
  if (!followDate && !followTime) return;
  if (!unit && !fromComputer) return;
  pickersEnabled = true;
  // The unit's reading is dereferenced only when the computer is not the source, and the check
  // above has made sure it exists then.
  const ClockTime& shown = fromComputer ? computerNow : *unit;
  if (followDate) date = shown;
  if (followTime) time = shown;
}

void ClockDialog::EditDate(int year, int month, int day) {
  date.year = year;
  date.month = month;
  date.day = day;
  followDate = false;
  okEnabled = true;
}

void ClockDialog::EditTime(int hour, int minute, int second) {
  time.hour = hour;
  time.minute = minute;
  time.second = second;
  followTime = false;
  okEnabled = true;
}

void ClockDialog::FromComputer(const ClockTime& computerNow) {
  fromComputer = followDate = followTime = true;
  date = time = computerNow;
  okEnabled = true;
}

std::optional<ClockTime> ClockDialog::Closing() const {
  if (!applyOnClose) return std::nullopt;
  ClockTime result = date;
  result.hour = time.hour;
  result.minute = time.minute;
  result.second = time.second;
  return result;
}

}  // namespace zr
