// Walking every value of a base, and the values in which two bases differ.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base.h"

namespace zr {

// Every plain field below a table, in file order, with the table that holds it.
void ForEachField(ZR_TABLE& table, const std::function<void(ZR_TABLE&, ZR_RECORD&)>& visit);
// The same for a base, the device information after it.
void ForEachFieldOfBase(ZR_BASE& base, const std::function<void(ZR_TABLE&, ZR_RECORD&)>& visit);

struct Difference {
  ZR_TABLE* table;     // in the first base
  ZR_RECORD* field;    // in the first base
  ZR_RECORD* other;    // the same field of the other base
};

// The keys of fields that hold a password or an access code (the unit's configuration
// passwords, a mailbox's, the code that opens the set-up mode): never shown, printed or
// put where others read them.
bool IsSecretKey(std::string_view key);

// A value as people read it: an action in words, anything else as the editors show it.
std::string ShownValue(const ZR_RECORD& field);

// A field's caption with the element it is of first, so that a narrow column still
// shows it: "Время начала рабочего дня, [Пятница]" reads "[Пятница] Время начала
// рабочего дня".
std::string FieldLabel(const ZR_RECORD& field);

// The fields whose stored texts differ, in the first base's file order. Against a unit
// the message file names are left out: the unit holds its own names for the files.
enum class FileNames { Compared, Skipped };
std::vector<Difference> CompareBases(ZR_BASE& base, ZR_BASE& other, FileNames files = FileNames::Compared);

// A base of the current device type holding the same stored values: the other side of
// a comparison that something is then read into.
std::unique_ptr<ZR_BASE> CopyOfBase(ZR_BASE& base);

}  // namespace zr
