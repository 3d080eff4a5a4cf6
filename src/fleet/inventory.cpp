/*
 * Reads the inventory's INI file into a list of units, answers questions about them and writes
 * changes back. Load fills two things that must stay in step: the parsed INI, which Save writes
 * out, and the list of units, which Find and Select read. Put updates both in memory, and nothing
 * reaches the disk until Save. Relative paths for bases, password files and the git folder are
 * kept as written and resolved against the inventory's own folder when asked for. Passwords are
 * held as references, never looked up here.
 */
#include "inventory.h"

#include <algorithm>
#include <sstream>

#include "platform/path_text.h"
#include "i18n/tr.h"
#include "storage/file_io.h"

namespace zr {

namespace fs = std::filesystem;

namespace {

constexpr uint64_t kLargestInventory = 4 * 1024 * 1024;

}  // namespace

std::vector<std::string> SplitNames(const std::string& text) {
  std::vector<std::string> items;
  std::stringstream in(text);
  std::string item;
  while (std::getline(in, item, ',')) {
    // Only spaces are trimmed, and only at the ends; an item with nothing else in it is dropped: "
    // a b , ,c" gives "a b" and "c".
    const size_t from = item.find_first_not_of(' '), to = item.find_last_not_of(' ');
    if (from != std::string::npos) items.push_back(item.substr(from, to - from + 1));
  }
  return items;
}

namespace {

bool Matches(const FleetUnit& unit, const std::string& item) {
  return item == unit.name || std::find(unit.tags.begin(), unit.tags.end(), item) != unit.tags.end();
}

// The reverse of SplitNames, for items without commas or outer spaces.
std::string JoinList(const std::vector<std::string>& items) {
  std::string text;
  for (const std::string& item : items) text += (text.empty() ? "" : ",") + item;
  return text;
}

}  // namespace

// Empty text is valid and means no password; none is returned only together with a filled `error`.
std::optional<PasswordRef> ParsePasswordRef(const std::string& text, std::string& error) {
  if (text.empty()) return PasswordRef{};
  const size_t colon = text.find(':');
  // Split at the first colon, so a value may hold more of them: "file:C:\k.txt" gives "file" and
  // "C:\k.txt". Without a colon the value is empty, and the text is refused like "env:" is.
  const std::string kind = text.substr(0, colon), value = colon == std::string::npos ? "" : text.substr(colon + 1);
  if (!value.empty()) {
    if (kind == "env") return PasswordRef{PasswordRef::Kind::Env, value};
    if (kind == "file") return PasswordRef{PasswordRef::Kind::File, value};
    if (kind == "keyring") return PasswordRef{PasswordRef::Kind::Keyring, value};
  }
  // The text itself is not repeated: it may be a password written where its reference belongs.
  error = Tr("пароль указывается ссылкой: env:ПЕРЕМЕННАЯ, file:ФАЙЛ или keyring:ИМЯ");
  return std::nullopt;
}

// Gives text that ParsePasswordRef reads back to the same reference; Put stores it in the file.
std::string PasswordRefText(const PasswordRef& ref) {
  switch (ref.kind) {
    case PasswordRef::Kind::None: return "";
    case PasswordRef::Kind::Env: return "env:" + ref.value;
    case PasswordRef::Kind::File: return "file:" + ref.value;
    case PasswordRef::Kind::Keyring: return "keyring:" + ref.value;
  }
  return "";
}

// A name becomes an INI section, an item of comma-separated lists, and a folder and file name in
// the backup repository, so characters with a meaning in one of these are refused.
std::string UnitNameProblem(const std::string& name) {
  // Nor a dot first: ".git", "." and ".." are folders of their own in a backup repository.
  const bool bad = name.empty() || name.front() == '.' || name.front() == ' ' || name.back() == ' ' ||
                   std::any_of(name.begin(), name.end(), [](char c) {
                     // The cast keeps the bytes of non-Latin UTF-8 letters, negative where char is
                     // signed, from counting as control characters.
                     return static_cast<unsigned char>(c) < 0x20 || c == '/' || c == '\\' || c == ',' || c == '[' ||
                            c == ']' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' || c == '>' || c == '|';
                   });
  return bad ? Format(Tr("«%1» не годится в имя устройства: нужны буквы, цифры, «-», «_» или «.»"), {name}) : "";
}

Inventory Inventory::Load(const fs::path& file) {
  Inventory inventory;
  inventory.file_ = file;
  const std::optional<std::string> bytes = ReadFileBytes(file, kLargestInventory);
  // Gives an empty inventory that still knows its file, so Put and Save can create it.
  if (!bytes) return inventory;
  inventory.ini_.Parse(WithoutByteOrderMarks(*bytes));
  const std::string prefix = kUnitSectionPrefix;
  for (const std::string& section : inventory.ini_.Sections()) {
    // Sections that are not units, such as "fleet", stay in the INI, where GitFolder reads them.
    if (section.rfind(prefix, 0) != 0) continue;
    FleetUnit unit;
    unit.name = section.substr(prefix.size());
    const auto fail = [&](const std::string& why) {
      return StorageError(file.string() + ", [" + section + "]: " + why);
    };
    if (const std::string problem = UnitNameProblem(unit.name); !problem.empty()) throw fail(problem);
    // Find sees the units read so far, so it is the second section of a name that is reported.
    if (inventory.Find(unit.name)) throw fail(Tr("устройство с таким именем уже есть"));
    unit.port = inventory.ini_.Read(section, "port").value_or("");
    unit.serial = inventory.ini_.Read(section, "serial").value_or("");
    unit.base = inventory.ini_.Read(section, "base").value_or("");
    unit.tags = SplitNames(inventory.ini_.Read(section, "tags").value_or(""));
    std::string error;
    const std::optional<PasswordRef> password = ParsePasswordRef(inventory.ini_.Read(section, "password").value_or(""), error);
    if (!password) throw fail(error);
    unit.password = *password;
    // The port and the base are required; the serial, tags and password may be absent. One bad
    // unit fails the whole load.
    if (unit.port.empty()) throw fail(Format(Tr("нет ключа %1"), {"port"}));
    if (unit.base.empty()) throw fail(Format(Tr("нет ключа %1"), {"base"}));
    inventory.units_.push_back(std::move(unit));
  }
  return inventory;
}

std::string WithoutByteOrderMarks(std::string text) {
  // Marks are counted first and erased together, so a file that gathered several at its start
  // loses them all. Those further in stay.
  size_t marks = 0;
  while (text.compare(marks, 3, "\xEF\xBB\xBF") == 0) marks += 3;
  text.erase(0, marks);
  return text;
}

void SavePlainIni(const IniFile& ini, const fs::path& file) {
  // LF line ends, as a person's editor writes them. A CR that is a line's own stays as it
  // was read: one inside a line, and one that ends it (its CRLF end is kept, since a lone
  // LF after it would read as a CRLF end): dropped, either made a line that was nothing
  // into a unit's section.
  const std::string text = ini.Serialize();
  std::string plain;
  plain.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const bool lineEnd = text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n';
    // "a\r\n" becomes "a\n", but "a\r\r\n" is left whole: its first CR is not before an LF, and
    // its second follows a CR.
    if (!lineEnd || (i > 0 && text[i - 1] == '\r')) plain += text[i];
  }
  WriteFileAtomically(file, plain);
}

void Inventory::Save() { SavePlainIni(ini_, file_); }

// The pointer goes into the list of units: a Put that adds a unit may move the list and leave it
// dangling.
const FleetUnit* Inventory::Find(const std::string& name) const {
  for (const FleetUnit& unit : units_) {
    if (unit.name == name) return &unit;
  }
  return nullptr;
}

// Replaces the unit of the same name in its place or adds it at the end. The caller makes sure of
// the name, port and base: they are not checked here, and Load throws on a file where they are
// wrong.
void Inventory::Put(const FleetUnit& unit) {
  const std::string section = kUnitSectionPrefix + unit.name;
  ini_.Write(section, "port", unit.port);
  ini_.Write(section, "serial", unit.serial);
  ini_.Write(section, "base", unit.base);
  ini_.Write(section, "tags", JoinList(unit.tags));
  ini_.Write(section, "password", PasswordRefText(unit.password));
  for (FleetUnit& kept : units_) {
    if (kept.name == unit.name) {
      kept = unit;
      return;
    }
  }
  units_.push_back(unit);
}

fs::path Inventory::BasePath(const FleetUnit& unit) const {
  const fs::path base = PathOf(unit.base);
  // Not against the working directory: for /etc/zr/fleet.ini, "b/u1.zrc" is /etc/zr/b/u1.zrc
  // wherever the program was started.
  return base.is_absolute() ? base : file_.parent_path() / base;
}

PasswordRef Inventory::PasswordOf(const FleetUnit& unit) const {
  // A copy is resolved, so the unit keeps the reference as written and a later Put does not store
  // an absolute path.
  PasswordRef ref = unit.password;
  if (ref.kind == PasswordRef::Kind::File && !PathOf(ref.value).is_absolute()) {
    ref.value = TextOf(file_.parent_path() / PathOf(ref.value));
  }
  return ref;
}

fs::path Inventory::GitFolder() const {
  const fs::path git = PathOf(ini_.Read("fleet", "git").value_or(""));
  // An empty path is returned as it is, meaning no repository is set; joined to the parent it
  // would name the inventory's own folder.
  if (git.empty() || git.is_absolute()) return git;
  return file_.parent_path() / git;
}

std::optional<std::vector<FleetUnit>> Inventory::Select(const std::string& only, std::string& error) const {
  const std::vector<std::string> items = SplitNames(only);
  // Nothing named means all units; a text of just commas and spaces counts as that too.
  if (items.empty()) return units_;
  std::vector<FleetUnit> chosen;
  // Going through the units rather than the items keeps inventory order and takes a unit once,
  // even when both its name and a tag are listed.
  for (const FleetUnit& unit : units_) {
    if (std::any_of(items.begin(), items.end(), [&](const std::string& item) { return Matches(unit, item); })) {
      chosen.push_back(unit);
    }
  }
  // An item that matches nothing fails the whole selection, so a mistyped name does not quietly
  // shrink a run.
  for (const std::string& item : items) {
    if (std::none_of(units_.begin(), units_.end(), [&](const FleetUnit& unit) { return Matches(unit, item); })) {
      error = Format(Tr("в перечне нет устройства или метки «%1»"), {item});
      return std::nullopt;
    }
  }
  return chosen;
}

}  // namespace zr
