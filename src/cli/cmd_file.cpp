// Commands on configuration files: new, show, get, set, diff.
#include <cstdio>
#include <filesystem>
#include <functional>

#include "cli.h"
#include "platform/path_text.h"
#include "model/action.h"
#include "model/compare.h"
#include "storage/base_file.h"
#include "storage/message_folder.h"
#include "i18n/tr.h"

namespace zr::cli {
namespace fs = std::filesystem;

// Neither an existing base nor an existing message folder is reused: a folder left from another
// base would otherwise become the new one's. The type is resolved first, so a wrong --type creates
// nothing.
int CmdNew(const std::vector<std::string>& argv) {
  auto args = ParseArgs(argv, {"--type"}, {}, 1, 1);
  if (!args) return kUsage;
  const DeviceTypeInfo* type = TypeOption(*args);
  if (!type) return kUsage;
  const std::string path = args->positional[0];
  std::error_code ec;
  if (fs::exists(PathOf(path), ec) || fs::exists(MessageFolderFor(PathOf(path)), ec)) {
    std::fprintf(stderr, Tr("zrtool: %s или его папка сообщений уже существует\n"), path.c_str());
    return kUsage;
  }
  OpenBase open;
  open.base = BuildBase(path, *type);
  return SaveReporting(open, path) ? kOk : kUsage;
}

namespace {

// A file field names a file of its table's folder: the unit would get no sound otherwise.
bool FileInItsFolder(const OpenBase& open, const ZR_TABLE& table, const ZR_RECORD& field) {
  // Fields of other kinds and the value "-" pass without a look at the disk. Any other value must
  // be a regular file in the table's subfolder of the message folder; a missing folder counts as a
  // missing file.
  const std::string name = field.GetValue();
  if (field.type->Kind() != TypeKind::File || name == "-") return true;
  const fs::path folder = open.messageFolder / SoundFolderName(table);
  std::error_code ec;
  if (fs::is_regular_file(folder / PathOf(name), ec)) return true;
  std::fprintf(stderr, Tr("zrtool: в папке %s нет файла %s (zrtool attach %s %s ЗВУК кладёт его туда)\n"),
               TextOf(folder).c_str(), name.c_str(), TextOf(open.fileName).c_str(), table.name.c_str());
  return false;
}

}  // namespace

// One lambda prints for both cases, a single table or the whole base. Without --display the value
// is the raw GetValue text, the same that CmdGet prints.
int CmdShow(const std::vector<std::string>& argv) {
  auto args = ParseArgs(argv, {}, {"--display"}, 1, 2);
  if (!args) return kUsage;
  OpenBase open;
  int exitCode = kOk;
  if (!LoadFile(args->positional[0], open, exitCode)) return exitCode;
  const bool display = args->Has("--display");
  auto print = [&](ZR_TABLE& table, ZR_RECORD& field) {
    const std::string text = display ? ShownValue(field) : field.GetValue();
    std::printf("%s %s=%s\n", table.name.c_str(), field.key.c_str(), text.c_str());
  };
  if (args->positional.size() == 2) {
    ZR_TABLE* table = TableArg(*open.base, args->positional[1]);
    if (!table) return kUsage;
    ForEachField(*table, print);
  } else {
    ForEachFieldOfBase(*open.base, print);
  }
  return kOk;
}

// Prints the bare value and a newline, with no key. A table that is not found skips the field
// lookup, so both failures meet in one null test.
int CmdGet(const std::vector<std::string>& argv) {
  auto args = ParseArgs(argv, {}, {}, 3, 3);
  if (!args) return kUsage;
  OpenBase open;
  int exitCode = kOk;
  if (!LoadFile(args->positional[0], open, exitCode)) return exitCode;
  ZR_TABLE* table = TableArg(*open.base, args->positional[1]);
  ZR_RECORD* field = table ? FieldArg(*table, args->positional[2]) : nullptr;
  if (!field) return kUsage;
  std::printf("%s\n", field->GetValue().c_str());
  return kOk;
}

// Triples are applied in memory and saved once at the end, so a refusal in any of them leaves the
// file as it was. Seven arguments are the file and two triples: (7 - 1) % 3 is 0. The minimum of 4
// rules out a file alone, which would also pass that test.
int CmdSet(const std::vector<std::string>& argv) {
  auto args = ParseArgs(argv, {}, {}, 4);
  if (!args) return kUsage;
  if ((args->positional.size() - 1) % 3 != 0) return UsageError(Tr("после FILE.zrc значения идут тройками TABLE KEY VALUE"));
  const std::string path = args->positional[0];
  // Declared in the function's scope, so that the lock LoadToChange fills is held until the save
  // has ended.
  std::optional<FileLock> lock;
  OpenBase open;
  int exitCode = kOk;
  if (!LoadToChange(path, lock, open, exitCode)) return exitCode;
  for (size_t i = 1; i < args->positional.size(); i += 3) {
    ZR_TABLE* table = TableArg(*open.base, args->positional[i]);
    ZR_RECORD* field = table ? FieldArg(*table, args->positional[i + 1]) : nullptr;
    if (!field) return kUsage;
    // The field reports its refusal; nothing is saved then.
    if (!SetFromCommandLine(*table, *field, args->positional[i + 2])) return kRefused;
    // Comes after the set because it reads the field's new value.
    if (!FileInItsFolder(open, *table, *field)) return kRefused;
  }
  return SaveReporting(open, path) ? kOk : kUsage;
}

// Loading stops at the first file that fails, whose code is returned. Differences give kRefused,
// so a script can test the result without reading the output.
int CmdDiff(const std::vector<std::string>& argv) {
  auto args = ParseArgs(argv, {}, {}, 2, 2);
  if (!args) return kUsage;
  OpenBase a, b;
  int exitCode = kOk;
  if (!LoadFile(args->positional[0], a, exitCode) || !LoadFile(args->positional[1], b, exitCode)) return exitCode;
  const std::vector<Difference> differences = CompareBases(*a.base, *b.base);
  PrintDifferences(differences);
  return differences.empty() ? kOk : kRefused;
}

}  // namespace zr::cli
