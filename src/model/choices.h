// What a number field stands for, as the editors show it: the captions of a field's radio
// buttons, and the container whose entry a field names by number (a menu, a profile, a
// message, a timetable). One place for the editors, the report and zrtool.
#pragma once

#include <string_view>
#include <vector>

namespace zr {

class ZR_RECORD;

// The captions of the field's choices in value order (Russian, to be looked up with Tr);
// empty for a field that is not a choice.
const std::vector<const char*>& ChoicesOf(std::string_view key);

// "MENUS", "PROFILES", "MSGTABLES" or "TIMETABLES" for a field whose value is the number
// of an entry of that container; nullptr for any other field.
const char* ReferredContainer(const ZR_RECORD& field);

}  // namespace zr
