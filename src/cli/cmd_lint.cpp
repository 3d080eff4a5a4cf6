// zrtool lint: the consistency check of a base as a whole, one finding a line or as JSON.
#include <cstdio>

#include "cli.h"
#include "device/unit_files.h"
#include "model/consistency.h"

namespace zr::cli {
// Prints what the base check finds, in the order the check gives it, as plain lines or as a JSON
// array put together by hand. In both forms the exit code depends on errors alone: findings of
// lower levels are printed and still give kOk. The plain line goes to whatever stream the caller
// passes.
void PrintFinding(std::FILE* out, const Finding& f) {
  const std::string field = f.field ? f.field->key : std::string();
  std::fprintf(out, "%s %s%s%s: %s\n", LevelName(f.level), f.table->name.c_str(), field.empty() ? "" : " ",
               field.c_str(), f.message.c_str());
}

int CmdLint(const std::vector<std::string>& argv) {
  auto args = ParseArgs(argv, {}, {"--json"}, 1, 1);
  if (!args) return kUsage;
  OpenBase open;
  int exitCode = kOk;
  if (!LoadFile(args->positional[0], open, exitCode)) return exitCode;
  const std::vector<Finding> findings = CheckBase(*open.base, DiskMessageFolder(open.messageFolder));
  const bool json = args->Has("--json");
  if (json) std::printf("[");
  for (size_t i = 0; i < findings.size(); ++i) {
    const Finding& f = findings[i];
    const std::string field = f.field ? f.field->key : std::string();
    if (json) {
      // The comma comes before each finding except the first, so none trails at the end; with no
      // findings the output is just []. Json() supplies the quotes of its values, while the level
      // gets them from the format.
      std::printf("%s\n  {\"level\": \"%s\", \"table\": %s, \"field\": %s, \"message\": %s}", i ? "," : "",
                  LevelName(f.level), Json(f.table->name).c_str(), Json(field).c_str(), Json(f.message).c_str());
    } else {
      PrintFinding(stdout, f);
    }
  }
  if (json) std::printf("%s]\n", findings.empty() ? "" : "\n");
  return CountErrors(findings) > 0 ? kRefused : kOk;
}

}  // namespace zr::cli
