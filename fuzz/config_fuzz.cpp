// Feeds arbitrary ".zrc" text to the INI reader and to the tables that load from it:
// writing the file again gives text that reads back to the same file, and what a table
// took from the file it writes so that a second table takes exactly the same values.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "fuzz_base.h"
#include "model/refusal.h"
#include "model/ini_access.h"
#include "storage/ini_file.h"

namespace {

class Quiet : public zr::Reporter {
 public:
  void Report(const std::string&) override {}
};

// What a table writes, kept by exact section and key: the file's own writer looks keys up
// as a user's editor would, case-folded, and appends each new one after a search of its
// section, which would cost more than the rest of a run together.
class Written : public zr::IniAccess {
 public:
  std::optional<std::string> Read(const std::string& section, const std::string& key) const override {
    auto it = values_.find(Where(section, key));
    return it == values_.end() ? std::nullopt : std::optional(it->second);
  }
  void Write(const std::string& section, const std::string& key, const std::string& value) override {
    values_[Where(section, key)] = value;
  }

 private:
  // No line of a file holds a line break, so it keeps section and key apart.
  static std::string Where(const std::string& section, const std::string& key) {
    return section + '\n' + key;
  }
  std::unordered_map<std::string, std::string> values_;
};

// Sections of one input that are loaded: tables load apart from one another, so a second
// table in the same input would only do the work of an input of its own, at half the rate.
constexpr size_t kMostSections = 1;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Quiet quiet;
  zr::SetReporter(&quiet);
  zr::IniFile ini;
  ini.Parse(std::string(reinterpret_cast<const char*>(data), size));
  const std::string written = ini.Serialize();
  zr::IniFile again;
  again.Parse(written);
  if (again.Serialize() != written) __builtin_trap();
  size_t loaded = 0;
  for (const std::string& section : ini.Sections()) {
    const auto [table, twin] = zr::fuzz::SharedTables(section);
    // A container's section loads all its entries: hundreds of tables an input never
    // names. Each entry is reached through its own section instead.
    if (!table || !twin || !table->TreeChildren().empty()) continue;
    if (++loaded > kMostSections) break;
    try {
      table->LoadFromIni(ini);
    } catch (const std::exception&) {
      continue;  // a refused value: the load that meets it ends, as a file's load does
    }
    Written saved;
    table->SaveToIni(saved);
    twin->LoadFromIni(saved);  // our own writing is never refused
    for (int i = 0; i < table->FieldCount(); ++i) {
      if (table->FieldAt(i)->GetValue() != twin->FieldAt(i)->GetValue()) __builtin_trap();
    }
  }
  return 0;
}
