// The fleet's inventory: one record a unit (name, port, expected serial number, intended
// base, tags, a reference to its password), kept as a plain INI file that a person edits
// and keeps in git. Lines the program does not write (comments, keys of newer versions)
// survive a save.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "storage/ini_file.h"

namespace zr {

// Where a unit's password is found; never the password itself.
struct PasswordRef {
  enum class Kind { None, Env, File, Keyring };
  Kind kind = Kind::None;
  std::string value;  // the variable, the file, or the keyring item's unit name
  bool operator==(const PasswordRef&) const = default;
};

// "env:VAR", "file:PATH", "keyring:NAME" or empty; nullopt (with `error`) for anything else.
std::optional<PasswordRef> ParsePasswordRef(const std::string& text, std::string& error);
std::string PasswordRefText(const PasswordRef& ref);

struct FleetUnit {
  std::string name;
  std::string port;    // a device path, COMn, or a serial server's endpoint
  std::string serial;  // expected; empty: not checked
  std::string base;    // the intended base as written (relative to the inventory's folder)
  std::vector<std::string> tags;
  PasswordRef password;
};

// Why `name` cannot name a unit (it becomes a folder of backups and an item of --only
// lists), or "".
std::string UnitNameProblem(const std::string& name);

// "a, b,c" as its items, blanks around them dropped.
std::vector<std::string> SplitNames(const std::string& text);

class Inventory {
 public:
  // A missing file is an empty inventory. Throws StorageError for an unreadable file or
  // a record that cannot be taken (named with its unit).
  static Inventory Load(const std::filesystem::path& file);
  // Atomically; throws StorageError.
  void Save();

  const std::filesystem::path& file() const { return file_; }
  const std::vector<FleetUnit>& units() const { return units_; }
  const FleetUnit* Find(const std::string& name) const;
  // Adds the unit, or replaces the record of the same name.
  void Put(const FleetUnit& unit);
  // The intended base's file, relative paths taken from the inventory's folder.
  std::filesystem::path BasePath(const FleetUnit& unit) const;
  // The unit's password reference, a relative `file:` taken from the inventory's folder
  // as `base=` is.
  PasswordRef PasswordOf(const FleetUnit& unit) const;
  // The git repository of backups ("git" in [fleet]); empty when none is set.
  std::filesystem::path GitFolder() const;

  // The units named or tagged in `only` ("shop1,north"), in inventory order; all of them
  // for an empty `only`. nullopt (with `error`) when an item names no unit and no tag.
  std::optional<std::vector<FleetUnit>> Select(const std::string& only, std::string& error) const;

 private:
  std::filesystem::path file_;
  IniFile ini_;
  std::vector<FleetUnit> units_;
};

inline constexpr const char* kUnitSectionPrefix = "unit ";

// Saves an INI file of the fleet atomically with plain line ends (it is read and kept in
// git by people, unlike a ".zrc"); throws StorageError.
void SavePlainIni(const IniFile& ini, const std::filesystem::path& file);

// The text of a file a person may have saved with an editor on Windows, without the
// UTF-8 byte-order marks before it: left there, they would hide its first section.
std::string WithoutByteOrderMarks(std::string text);

}  // namespace zr
