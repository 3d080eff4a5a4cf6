// The unit's clock: reading and setting it through the clock object, and the logic of
// the clock dialog as a small state object the window drives.
#pragma once

#include <optional>

#include "device/console.h"

namespace zr {

class ZR_TABLE;

struct ClockTime {
  int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  bool operator==(const ClockTime&) const = default;
};

// "ddmmyy hhmm ss" as the unit sends it; nullopt when it does not fit.
std::optional<ClockTime> ParseClockText(std::string_view text);
std::string FormatClockText(const ClockTime& time);

// Reads the clock object; nullopt on any outcome but 0 or a text that does not fit.
std::optional<ClockTime> ReadClock(Console& console, ZR_TABLE& clock);
// Writes the clock table as it stands, repeating on "Повторить".
bool WriteClock(Console& console, ZR_TABLE& clock);
// Puts the time into the clock table and writes it.
bool SetClock(Console& console, ZR_TABLE& clock, const ClockTime& time);

// The dialog "Время и дата": what the pickers show and when the time is written.
class ClockDialog {
 public:
  // Opening: both pickers follow the unit; "OK" disabled until something changes.
  void Open(const ClockTime& computerNow);
  // Every second, with what ReadClock gave (nullopt on failure).
  void Tick(const std::optional<ClockTime>& unit, const ClockTime& computerNow);
  void EditDate(int year, int month, int day);
  void EditTime(int hour, int minute, int second);
  void FromComputer(const ClockTime& computerNow);
  void Ok() { applyOnClose = true; }
  void Cancel() { applyOnClose = false; }
  // The time to write when the dialog closes: the date picker's date and the time
  // picker's time; nothing after "Отмена" or the close box.
  std::optional<ClockTime> Closing() const;

  bool followDate = true, followTime = true, fromComputer = false, applyOnClose = false;
  bool pickersEnabled = false, okEnabled = false;
  ClockTime date, time;  // what the date and the time picker show
};

}  // namespace zr
