// zrtool export / import: the lists people keep in spreadsheets (mailboxes, groups of
// numbers, a menu's keys) out of a base and into it, as CSV.
#include <cstdio>

#include "cli.h"
#include "i18n/tr.h"
#include "platform/path_text.h"
#include "session/lists.h"
#include "storage/file_io.h"

namespace zr::cli {

namespace {

std::optional<session::ListKind> KindArg(const std::string& name) {
  const std::optional<session::ListKind> kind = session::ListKindOf(name);
  if (!kind) UsageError(Format(Tr("нет такого списка: «%1» (есть mailboxes, number-groups, menu-keys)"), {name}));
  return kind;
}

}  // namespace

int CmdExport(const std::vector<std::string>& argv) {
  auto args = ParseArgs(argv, {"--output", "--separator"}, {"--csv", "--passwords"}, 2, 2);
  if (!args) return kUsage;
  if (!args->Has("--csv")) return UsageError(Tr("нужен --csv: списки выводятся как CSV"));
  const std::optional<session::ListKind> kind = KindArg(args->positional[1]);
  if (!kind) return kUsage;
  session::ExportOptions options;
  options.passwords = args->Has("--passwords");
  const std::string separator = args->Get("--separator", ",");
  if (separator != "," && separator != ";") return UsageError(Tr("--separator: «,» или «;»"));
  options.separator = separator[0];
  OpenBase open;
  int exitCode = kOk;
  if (!LoadFile(args->positional[0], open, exitCode)) return exitCode;
  const std::string csv = session::ExportList(*open.base, *kind, options);
  if (!args->Has("--output")) {
    std::fwrite(csv.data(), 1, csv.size(), stdout);
    return kOk;
  }
  try {
    WriteFileAtomically(PathOf(args->Get("--output")), csv);
  } catch (const StorageError& error) {
    std::fprintf(stderr, "zrtool: %s\n", error.what());
    return kRefused;
  }
  return kOk;
}

int CmdImport(const std::vector<std::string>& argv) {
  auto args = ParseArgs(argv, {}, {}, 3, 3);
  if (!args) return kUsage;
  const std::optional<session::ListKind> kind = KindArg(args->positional[1]);
  if (!kind) return kUsage;
  std::optional<std::string> csv;
  try {
    csv = ReadFileBytes(PathOf(args->positional[2]), session::kLargestList + 1);
  } catch (const StorageError& error) {
    std::fprintf(stderr, "zrtool: %s\n", error.what());
    return kUsage;
  }
  if (!csv) {
    std::fprintf(stderr, Tr("zrtool: нет файла %s\n"), args->positional[2].c_str());
    return kUsage;
  }
  const std::string path = args->positional[0];
  std::optional<FileLock> lock;
  OpenBase open;
  int exitCode = kOk;
  if (!LoadToChange(path, lock, open, exitCode)) return exitCode;
  const session::ImportResult result = session::ImportList(*open.base, open.messageFolder, *kind, *csv);
  if (!result.done()) {
    for (const std::string& refusal : result.refused) std::fprintf(stderr, "zrtool: %s\n", refusal.c_str());
    std::fprintf(stderr, Tr("zrtool: %s не изменён: ничего из списка не внесено\n"), path.c_str());
    return kRefused;
  }
  if (!SaveReporting(open, path)) return kUsage;
  std::printf(Tr("%s: строк внесено: %d (%s)\n"), path.c_str(), result.rows, session::ListKindText(*kind).c_str());
  return kOk;
}

}  // namespace zr::cli
