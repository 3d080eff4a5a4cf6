// zrtool history: the snapshots that reads and writes left of every unit, shown and
// brought back as a base with its message folder.
#include <cstdio>

#include "cli.h"
#include "platform/path_text.h"
#include "storage/base_file.h"
#include "storage/message_folder.h"
#include "storage/unit_history.h"
#include "i18n/tr.h"

namespace zr::cli {
namespace {

// Chooses one of three actions by its word and the count of arguments together, so a known word
// with a wrong count falls through to the usage error at the end. Listing and showing share the
// one-line form of a snapshot; showing adds its tables and files. Restoring writes the base first,
// then loads it as proof, and takes the result away if the load fails.
void PrintLine(const Snapshot& s) {
  std::printf(Tr("%s %s %s %s таблиц: %zu файлов: %zu\n"), s.serial.c_str(), s.id.c_str(), s.time.c_str(),
              OperationText(s.operation).c_str(), s.tables.size(), s.messages.size());
}

}  // namespace

int CmdHistory(const std::vector<std::string>& argv) {
  auto args = ParseArgs(argv, {"--serial"}, {}, 1, 3);
  if (!args) return kUsage;
  const std::string& action = args->positional[0];
  const size_t count = args->positional.size();
  UnitHistory history(UnitHistory::DefaultRoot());
  const std::string serial = args->Get("--serial");
  if (action == "list" && count == 1) {
    const std::vector<std::string> units = serial.empty() ? history.Units() : std::vector<std::string>{serial};
    for (const std::string& unit : units) {
      for (const Snapshot& snapshot : history.List(unit)) PrintLine(snapshot);
    }
    return kOk;
  }
  if ((action == "show" && count == 2) || (action == "restore" && count == 3)) {
    const std::optional<Snapshot> snapshot = history.Find(serial, args->positional[1]);
    if (!snapshot) {
      std::fprintf(stderr, Tr("zrtool: нет снимка %s\n"), args->positional[1].c_str());
      return kRefused;
    }
    if (action == "show") {
      PrintLine(*snapshot);
      for (const std::string& table : snapshot->tables) std::printf(Tr("  таблица %s\n"), table.c_str());
      for (const auto& [name, hash] : snapshot->messages) std::printf(Tr("  файл %s %s\n"), name.c_str(), hash.c_str());
      return kOk;
    }
    const std::filesystem::path file = PathOf(args->positional[2]);
    const std::optional<FileLock> lock = LockBase(args->positional[2]);
    if (!lock) return kUsage;
    std::error_code ec;
    const bool folderMade = !std::filesystem::exists(MessageFolderFor(file), ec);
    try {
      history.Restore(*snapshot, file);
    } catch (const StorageError& error) {
      std::fprintf(stderr, "zrtool: %s\n", error.what());
      return kRefused;
    }
    // Restored means it opens: a base that does not load is taken away again.
    OpenBase restored;
    if (!LoadBase(restored, file)) {
      std::filesystem::remove(file, ec);
      if (folderMade) std::filesystem::remove_all(MessageFolderFor(file), ec);
      std::fprintf(stderr, Tr("zrtool: снимок %s не восстановлен: его база не загружается\n"), snapshot->id.c_str());
      return kRefused;
    }
    std::printf(Tr("%s восстановлен из снимка %s (%s, %s)\n"), args->positional[2].c_str(), snapshot->id.c_str(),
                snapshot->time.c_str(), OperationText(snapshot->operation).c_str());
    return kOk;
  }
  return UsageError(Tr("нужно list, show ID или restore ID FILE.zrc"));
}

}  // namespace zr::cli
