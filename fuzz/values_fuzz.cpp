// Feeds arbitrary value lists, as a unit's reply brings them, to every kind of table:
// nothing may crash or be refused past the field's own message, and the list a table
// then composes parses back into the same values.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_base.h"
#include "model/refusal.h"
#include "model/schema.h"
#include "model/text.h"

namespace {

class Quiet : public zr::Reporter {
 public:
  void Report(const std::string&) override {}
};

bool HasFile(const zr::ZR_TABLE& table) {
  for (const auto& field : table.fields) {
    if (field->type->Kind() == zr::TypeKind::File) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static Quiet quiet;
  zr::SetReporter(&quiet);
  static const auto tables = zr::fuzz::StandaloneTables();
  static const auto twins = zr::fuzz::StandaloneTables();
  const size_t kind = data[0] % tables.size();
  zr::ZR_TABLE* table = tables[kind].get();
  zr::ZR_TABLE* twin = twins[kind].get();
  // The line carries Windows-1251; the console hands the model UTF-8.
  const std::string reply = zr::Cp1251ToUtf8(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
  table->ParseValues(reply);
  const std::string composed = table->ComposeValues();
  // A list goes out without the file names that the unit keeps itself, and the device
  // information comes with an item no list of ours has: the other tables read their own
  // list back.
  if (HasFile(*table) || dynamic_cast<zr::ZR_TABLE_DEVICEINFO*>(table)) return 0;
  twin->ParseValues(composed);
  if (twin->ComposeValues() != composed) __builtin_trap();
  return 0;
}
