// Feeds arbitrary ".zrc" text to the INI reader and to the tables that load from it:
// writing the file again gives text that reads back to the same file, and what a table
// took from the file it writes so that a second table takes exactly the same values.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_base.h"
#include "model/report.h"
#include "storage/ini_file.h"

namespace {

class Quiet : public zr::Reporter {
 public:
  void Report(const std::string&) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Quiet quiet;
  zr::SetReporter(&quiet);
  zr::IniFile ini;
  ini.Parse(std::string_view(reinterpret_cast<const char*>(data), size));
  const std::string written = ini.Serialize();
  zr::IniFile again;
  again.Parse(written);
  if (again.Serialize() != written) __builtin_trap();
  for (const std::string& section : ini.Sections()) {
    const auto [table, twin] = zr::fuzz::SharedTables(section);
    // A container's section loads all its entries: hundreds of tables an input never
    // names. Each entry is reached through its own section instead.
    if (!table || !twin || !table->TreeChildren().empty()) continue;
    try {
      table->LoadFromIni(ini);
    } catch (const std::exception&) {
      continue;  // a refused value: the load that meets it ends, as a file's load does
    }
    zr::IniFile saved;
    table->SaveToIni(saved);
    twin->LoadFromIni(saved);  // our own writing is never refused
    zr::IniFile savedAgain;
    twin->SaveToIni(savedAgain);
    if (savedAgain.Serialize() != saved.Serialize()) __builtin_trap();
  }
  return 0;
}
