/*
 * Keeps snapshots of a unit's base and message files on disk and restores them. A snapshot is a
 * folder under the unit's serial number with the base and a text manifest; the message files lie
 * in a store common to all units, named by the hash of their content. Keep fills a folder under a
 * temporary name and renames it when complete, and List and Find read the manifests back. Restore
 * checks hashes and names before it trusts a snapshot's content. Keep and Remove lock the unit's
 * folder, and both leave it to CollectGarbage to delete stored files that no manifest names.
 */
#include "unit_history.h"

#include <charconv>

#include "file_lock.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <set>
#include <sstream>

#include "base_file.h"
#include "file_io.h"
#include "message_folder.h"
#include "sha256.h"
#include "i18n/tr.h"
#include "platform/path_text.h"
#include "platform/platform.h"

namespace zr {

namespace fs = std::filesystem;

namespace {

constexpr const char* kBaseName = "base.zrc";
constexpr const char* kManifestName = "snapshot.txt";
// The leading dot matters: List skips names that begin with one, so an unfinished snapshot is not
// shown.
constexpr const char* kNewPrefix = ".new-";

// A name that can only name one entry of its folder: no folder part, not "." or "..".
bool PlainName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  // Where char is signed, the bytes of UTF-8 letters are negative; c >= 0 keeps them from being
  // taken for control characters.
  return std::none_of(name.begin(), name.end(), [](char c) { return c == '/' || c == '\\' || (c >= 0 && c < ' '); });
}

// The serial becomes a folder name under root_, so separators and dots must not pass. Units also
// uses this test to pick out the unit folders.
bool ValidSerial(const std::string& serial) {
  return !serial.empty() && serial.size() <= 32 &&
         std::all_of(serial.begin(), serial.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

StorageError FolderError(const fs::path& folder, const std::error_code& ec) {
  return StorageError(Tr("Невозможно создать папку: ") + TextOf(folder) + " (" + ec.message() + ")");
}

void MakeFolders(const fs::path& folder) {
  std::error_code ec;
  // Makes missing parents too, and a folder that is already there is no error.
  fs::create_directories(folder, ec);
  if (ec) throw FolderError(folder, ec);
}

// "20261213-135002-123" and "2026-12-13 13:50:02" for now.
std::pair<std::string, std::string> Now() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  const long millis =
      static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
  const std::tm local = LocalTime(seconds);
  char id[32], shown[32];
  std::strftime(id, sizeof id, "%Y%m%d-%H%M%S", &local);
  std::strftime(shown, sizeof shown, "%Y-%m-%d %H:%M:%S", &local);
  char withMillis[40];
  // Three digits even for small values, because List sorts ids as text: 45 ms written "-45" would
  // sort after "-123".
  std::snprintf(withMillis, sizeof withMillis, "%s-%03ld", id, millis);
  return {withMillis, shown};
}

// Snapshot folders and stored files left by a run that was cut off, once they are old
// enough not to belong to one running now.
bool Stale(const fs::path& path) {
  std::error_code ec;
  const auto written = fs::last_write_time(path, ec);
  // A time that cannot be read counts as fresh, so in doubt nothing is deleted.
  return !ec && fs::file_time_type::clock::now() - written > std::chrono::minutes(10);
}

// Gives none when the manifest is missing or cannot be read. One that reads but fails its check is
// still returned, with intact false: it stays in the list and its message files stay named for
// CollectGarbage, but Restore refuses it.
std::optional<Snapshot> ReadSnapshot(const std::string& serial, const fs::path& folder) {
  std::optional<std::string> text;
  try {
    text = ReadFileBytes(folder / kManifestName);
  } catch (const StorageError&) {
    return std::nullopt;
  }
  if (!text) return std::nullopt;
  Snapshot snapshot;
  snapshot.serial = serial;
  snapshot.id = TextOf(folder.filename());
  snapshot.folder = folder;
  std::istringstream lines(*text);
  std::string line;
  size_t read = 0;  // bytes of the manifest before the current line
  bool checked = false;
  while (std::getline(lines, line)) {
    const size_t start = read;
    // The 1 is for the line end that getline drops. A last line without one takes read a byte past
    // the text, hence >= in the check below.
    read += line.size() + 1;
    const size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    const std::string key = line.substr(0, eq), value = line.substr(eq + 1);
    // The hash covers the bytes before this line, and the line must be the last one: text after it
    // leaves read short of the size.
    if (key == "check") checked = value == Sha256Hex(std::string_view(*text).substr(0, start)) && read >= text->size();
    if (key == "base") snapshot.baseHash = value;
    if (key == "time") snapshot.time = value;
    if (key == "operation") snapshot.operation = value;
    if (key == "table") snapshot.tables.push_back(value);
    if (key == "message") {
      // Split at the last blank, since a file name may hold blanks and a hash does not: "7/two
      // words.wav ab12" gives "7/two words.wav" and "ab12".
      const size_t space = value.rfind(' ');
      if (space != std::string::npos) snapshot.messages.emplace_back(value.substr(0, space), value.substr(space + 1));
    }
    if (key == "fetched") {
      // TABLE, unit name, size, day, then the message (which may hold blanks), tab-separated.
      std::vector<std::string> parts;
      for (size_t at = 0;;) {
        // After four cuts no tab is looked for, so the message keeps its own tabs. A line with
        // fewer tabs gives fewer than five parts and is dropped below.
        const size_t tab = parts.size() < 4 ? value.find('\t', at) : std::string::npos;
        parts.push_back(value.substr(at, tab == std::string::npos ? std::string::npos : tab - at));
        if (tab == std::string::npos) break;
        at = tab + 1;
      }
      uint64_t size = 0;
      // The number must fill its whole part: "12x" stops at the "x" and the line is dropped.
      const bool sized = parts.size() == 5 && !parts[2].empty() &&
                         std::from_chars(parts[2].data(), parts[2].data() + parts[2].size(), size).ptr == parts[2].data() + parts[2].size();
      // The values go in as table, message, unit name, size, day, which is not the order of the
      // line.
      if (sized) snapshot.fetched.push_back({parts[0], parts[4], parts[1], size, parts[3]});
    }
  }
  // Manifests older than the check have no "format" line and are taken as they are.
  snapshot.intact = checked || text->rfind("format=", 0) != 0;
  return snapshot;
}

}  // namespace

// Manifests hold the operation as a plain word, so it is translated only here; a word other than
// these two is shown as it is.
std::string OperationText(const std::string& operation) {
  return operation == "read" ? Tr("чтение") : operation == "write" ? Tr("запись") : operation;
}

UnitHistory::UnitHistory(fs::path root) : root_(std::move(root)) {}

fs::path UnitHistory::DefaultRoot() { return UserDataHome() / "ZRConfig" / "history"; }

// Equal files of different snapshots or units share one stored copy, because the name is the hash.
// Hash and copy come from the same bytes in memory, so a file that changes meanwhile is not stored
// under a wrong name.
std::string UnitHistory::StoreFile(const fs::path& file) {
  const std::optional<std::string> bytes = ReadFileBytes(file);
  if (!bytes) throw StorageError(Tr("Файл не найден: ") + TextOf(file));
  const std::string hash = Sha256Hex(*bytes);
  const fs::path stored = Store() / hash;
  std::error_code ec;
  if (fs::exists(stored, ec)) {
    // A fresh time keeps it from a clean-up that runs beside us.
    fs::last_write_time(stored, fs::file_time_type::clock::now(), ec);
  } else {
    WriteFileAtomically(stored, *bytes);
  }
  return hash;
}

// The message files enter the store first, then base and manifest are written, and the rename
// comes last, so a snapshot gets its final name only after everything it names has been stored.
Snapshot UnitHistory::Keep(const std::string& serial, const std::string& operation, const std::string& baseFile,
                           const std::vector<std::string>& tables, const fs::path& messageFolder, int limit,
                           const std::vector<FetchedFile>& fetched) {
  if (!ValidSerial(serial)) throw StorageError(Tr("Недопустимый серийный номер устройства: ") + serial);
  const fs::path unit = root_ / serial;
  // Made before the lock, which is given this folder.
  MakeFolders(unit);
  // Two programs keeping this unit's snapshots at once take turns: names and the limit
  // are decided with the folder as it is.
  const FileLock lock(unit, Tr("снимок устройства"), Format(Tr("история устройства %1 занята"), {serial}));
  // The history holds the unit's passwords in its bases: its owner's alone, whatever
  // the umask made of the folder.
  std::error_code owner;
  // Replacing, not adding, takes away what group and others had. A failure stops here, before the
  // base is written.
  fs::permissions(root_, fs::perms::owner_all, fs::perm_options::replace, owner);
  if (owner) throw FolderError(root_, owner);
  MakeFolders(Store());
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(unit, ec)) {
    // A folder that still has this prefix was not renamed, so it is no finished snapshot.
    if (TextOf(entry.path().filename()).rfind(kNewPrefix, 0) == 0 && Stale(entry.path())) {
      fs::remove_all(entry.path(), ec);
    }
  }

  Snapshot snapshot;
  snapshot.serial = serial;
  snapshot.operation = operation;
  snapshot.tables = tables;
  const auto [stamp, shown] = Now();
  snapshot.time = shown;
  // "format=2" first: such a manifest must end in its check line.
  std::string manifest = "format=2\ntime=" + shown + "\noperation=" + operation + "\n";
  for (const std::string& table : tables) manifest += "table=" + table + "\n";
  std::vector<std::pair<std::string, fs::path>> files;
  // Only files one level down, in the sub-folders, are kept. A missing message folder ends the
  // loop at once and gives a snapshot without messages.
  for (const auto& object : fs::directory_iterator(messageFolder, ec)) {
    std::error_code kind;
    if (!object.is_directory(kind)) continue;
    for (const auto& file : fs::directory_iterator(object.path(), kind)) {
      std::error_code regular;
      if (file.is_regular_file(regular)) {
        files.emplace_back(TextOf(object.path().filename()) + "/" + TextOf(file.path().filename()), file.path());
      }
    }
  }
  // A directory is listed in no set order; sorting gives the same files the same order of lines.
  std::sort(files.begin(), files.end());
  for (const auto& [name, path] : files) {
    snapshot.messages.emplace_back(name, StoreFile(path));
    manifest += "message=" + name + " " + snapshot.messages.back().second + "\n";
  }
  // A copy, so that the day can be filled in without touching the caller's list: "2026-12-13
  // 13:50:02" is cut at the blank to "2026-12-13".
  for (FetchedFile file : fetched) {
    // A file that crossed the line in this run did so today.
    if (file.day.empty()) file.day = shown.substr(0, shown.find(' '));
    snapshot.fetched.push_back(file);
    manifest += "fetched=" + file.table + "\t" + file.unitName + "\t" + std::to_string(file.unitSize) + "\t" + file.day +
                "\t" + file.message + "\n";
  }
  snapshot.baseHash = Sha256Hex(baseFile);
  manifest += "base=" + snapshot.baseHash + "\n";
  // Last: a manifest cut short or changed says so.
  manifest += "check=" + Sha256Hex(manifest) + "\n";

  fs::path aside;
  try {
    aside = MakeUniqueFolder(unit, kNewPrefix);
  } catch (const std::runtime_error&) {
    throw FolderError(unit / kNewPrefix, std::error_code(errno, std::generic_category()));
  }
  try {
    WriteFileAtomically(aside / kBaseName, baseFile);
    WriteFileAtomically(aside / kManifestName, manifest);
    // Two snapshots within a millisecond get different names.
    snapshot.id = stamp + "-" + operation;
    // The second one becomes "20261213-135002-123-read-2", which sorts after the name without a
    // number. The lock keeps a name found free from being taken before the rename.
    for (int n = 2; fs::exists(unit / snapshot.id, ec); ++n) snapshot.id = stamp + "-" + operation + "-" + std::to_string(n);
    snapshot.folder = unit / snapshot.id;
    // Both names lie in the unit's folder, so the finished snapshot appears in one step.
    fs::rename(aside, snapshot.folder, ec);
    if (ec) throw StorageError(Tr("Не удалось записать снимок: ") + TextOf(snapshot.folder) + " (" + ec.message() + ")");
  } catch (...) {
    // Message files already stored stay behind; a later CollectGarbage removes them if no manifest
    // names them.
    fs::remove_all(aside, ec);
    throw;
  }

  // The list holds the new snapshot too and runs from the highest id down, so the entries from
  // limit on go: with limit 3 and five snapshots, numbers 3 and 4 counted from 0. A limit of 0 or
  // less still keeps one.
  std::vector<Snapshot> kept = List(serial);
  const bool dropped = kept.size() > static_cast<size_t>(std::max(limit, 1));
  for (size_t i = std::max(limit, 1); i < kept.size(); ++i) fs::remove_all(kept[i].folder, ec);
  // Without a dropped snapshot no hash has lost its name, and reading the manifests of all units
  // is spared.
  if (dropped) CollectGarbage();
  return snapshot;
}

std::vector<std::string> UnitHistory::Units() const {
  std::vector<std::string> units;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(root_, ec)) {
    const std::string name = TextOf(entry.path().filename());
    if (ValidSerial(name) && entry.is_directory(ec)) units.push_back(name);
  }
  std::sort(units.begin(), units.end());
  return units;
}

std::vector<Snapshot> UnitHistory::List(const std::string& serial) const {
  std::vector<Snapshot> snapshots;
  if (!ValidSerial(serial)) return snapshots;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(root_ / serial, ec)) {
    if (TextOf(entry.path().filename()).front() == '.') continue;
    if (std::optional<Snapshot> snapshot = ReadSnapshot(serial, entry.path())) snapshots.push_back(std::move(*snapshot));
  }
  // Ids begin with a time stamp of fixed width, so descending text order puts the latest stamp
  // first. Keep relies on this for its limit.
  std::sort(snapshots.begin(), snapshots.end(), [](const Snapshot& a, const Snapshot& b) { return a.id > b.id; });
  return snapshots;
}

// An empty serial searches all units in order of their names. Two units may have the same id, and
// then the first match is returned.
std::optional<Snapshot> UnitHistory::Find(const std::string& serial, const std::string& id) const {
  const std::vector<std::string> units = serial.empty() ? Units() : std::vector<std::string>{serial};
  for (const std::string& unit : units) {
    for (Snapshot& snapshot : List(unit)) {
      if (snapshot.id == id) return std::move(snapshot);
    }
  }
  return std::nullopt;
}

namespace {

// Copies a file of the store to `to` as it reads it, when it is the regular file (not a
// link, a device or a pipe) whose bytes give `hash`; nothing is left at `to` otherwise.
void CopyStored(const fs::path& from, const std::string& hash, const fs::path& to, const std::string& name) {
  const StorageError damaged(Tr("Снимок повреждён: файл ") + name + Tr(" утерян или изменён"));
  std::error_code ec;
  // symlink_status looks at the link itself, so a link is refused even when it leads to a regular
  // file.
  if (!fs::is_regular_file(fs::symlink_status(from, ec))) throw damaged;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> source(OpenRegularFile(from, kLargestStoredFile), std::fclose);
  if (!source) throw damaged;
  AtomicFile target(to);
  Sha256 digest;
  uint64_t copied = 0;
  char chunk[64 * 1024];
  size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, source.get())) > 0 && (copied += got) <= kLargestStoredFile) {
    digest.Add(std::string_view(chunk, got));
    if (std::fwrite(chunk, 1, got, target.file()) != got) break;
  }
  // got is 0 at the end of the file or after a read error, which ferror tells apart. Passing the
  // size limit or a short write leaves it above 0, so those copies do not count as whole.
  const bool whole = got == 0 && !std::ferror(source.get());
  source.reset();
  if (!whole || digest.HexDigest() != hash) throw damaged;
  // Reached only when the bytes just written gave the expected hash.
  target.Commit();
}

}  // namespace

// Everything that can be checked without writing is checked first: the target, the manifest, the
// base and all names. Then come the message files, and the base file last, so that it appears only
// once its messages are in place.
void UnitHistory::Restore(const Snapshot& snapshot, const fs::path& file) const {
  std::error_code ec;
  if (fs::exists(file, ec)) throw StorageError(Tr("Файл уже существует: ") + TextOf(file));
  const fs::path parent = file.parent_path();
  if (!parent.empty() && !fs::is_directory(parent, ec)) throw StorageError(Tr("Нет папки ") + TextOf(parent));
  if (!snapshot.intact) throw StorageError(Tr("Снимок повреждён: его описание оборвано или изменено"));
  std::optional<std::string> base;
  try {
    base = ReadFileBytes(snapshot.folder / kBaseName, kLargestBaseFile);
  } catch (const StorageError&) {
    base.reset();
  }
  // A manifest without a "base" line gives no hash to compare with.
  if (!base || (!snapshot.baseHash.empty() && Sha256Hex(*base) != snapshot.baseHash)) {
    throw StorageError(Tr("Снимок повреждён: файл ") + TextOf((snapshot.folder / kBaseName)) + Tr(" утерян или изменён"));
  }
  const fs::path folder = MessageFolderFor(file);
  auto split = [](const std::string& name) {
    // "7/hello.wav" gives "7" and "hello.wav". Without a slash the second part is empty, and with
    // two it still holds one; PlainName refuses both.
    const size_t slash = name.find('/');
    return std::pair(name.substr(0, slash), slash == std::string::npos ? std::string() : name.substr(slash + 1));
  };
  for (const auto& [name, hash] : snapshot.messages) {
    const auto [object, leaf] = split(name);
    // These parts are joined to paths below, where a folder part or ".." would lead out of the
    // message folder or the store.
    if (!PlainName(object) || !PlainName(leaf) || !PlainName(hash)) {
      throw StorageError(Tr("Снимок повреждён: недопустимое имя файла ") + name);
    }
  }
  // A restore that fails half-way takes back the folder it made.
  const bool made = !fs::exists(folder, ec);
  try {
    MakeFolders(folder);
    for (const auto& [name, hash] : snapshot.messages) {
      const auto [object, leaf] = split(name);
      MakeFolders(folder / PathOf(object));
      CopyStored(Store() / hash, hash, folder / PathOf(object) / PathOf(leaf), name);
    }
    WriteFileAtomically(file, *base);
  } catch (...) {
    // A folder that was there before stays, with the files it held.
    if (made) fs::remove_all(folder, ec);
    throw;
  }
}

void UnitHistory::Remove(const Snapshot& snapshot) {
  // The parent is the unit's folder, the same one Keep locks, so the two do not run at once for
  // one unit.
  const FileLock lock(snapshot.folder.parent_path(), Tr("удаление снимка"),
                      Format(Tr("история устройства %1 занята"), {snapshot.serial}));
  std::error_code ec;
  fs::remove_all(snapshot.folder, ec);
  if (ec) throw StorageError(Tr("Не удалось удалить снимок: ") + TextOf(snapshot.folder) + " (" + ec.message() + ")");
  // The message files may belong to other snapshots too, so they are not deleted along with the
  // folder.
  CollectGarbage();
}

// Gathers the hashes that the manifests of all units name, then deletes stored files outside that
// set. The callers' lock covers one unit while the store serves all, so the age of a file is what
// protects one that another unit is just storing. StoreFile renews the time of a file it finds for
// that reason.
void UnitHistory::CollectGarbage() const {
  std::set<std::string> named;
  for (const std::string& unit : Units()) {
    for (const Snapshot& snapshot : List(unit)) {
      for (const auto& message : snapshot.messages) named.insert(message.second);
    }
  }
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(Store(), ec)) {
    // A file stored in the last minutes may belong to a snapshot being made now.
    if (!named.count(TextOf(entry.path().filename())) && Stale(entry.path())) fs::remove(entry.path(), ec);
  }
}

}  // namespace zr
