// What the save and load walks need of an INI file; the storage layer provides it.
#pragma once

#include <optional>
#include <string>

namespace zr {

class IniAccess {
 public:
  virtual ~IniAccess() = default;
  // The value under the key, or nullopt when the section or key is absent.
  virtual std::optional<std::string> Read(const std::string& section, const std::string& key) const = 0;
  virtual void Write(const std::string& section, const std::string& key, const std::string& value) = 0;

  std::string ReadString(const std::string& section, const std::string& key,
                         const std::string& fallback) const;
  // A number other than 0 is true; an absent key or a text that is no number gives the
  // fallback.
  bool ReadBool(const std::string& section, const std::string& key, bool fallback) const;
  void WriteBool(const std::string& section, const std::string& key, bool value);
};

}  // namespace zr
