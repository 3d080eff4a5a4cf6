// An in-memory INI file: sections and keys found without regard to letter case, the
// value is the text after the first "=", and every line keeps its place, so that what
// the program does not write survives a save unchanged. Windows-1251 with CRLF on
// disk; LF alone is read too.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/ini_access.h"

namespace zr {

class IniFile : public IniAccess {
 public:
  // Parses text already converted to UTF-8.
  void Parse(std::string_view text);
  // The whole content as UTF-8 text with CRLF line ends.
  std::string Serialize() const;

  std::optional<std::string> Read(const std::string& section, const std::string& key) const override;
  void Write(const std::string& section, const std::string& key, const std::string& value) override;

  bool HasSection(const std::string& section) const;
  // Section names in file order (the lines before the first section are not one).
  std::vector<std::string> Sections() const;
  // Keys and values of a section in file order.
  std::vector<std::pair<std::string, std::string>> Entries(const std::string& section) const;

 private:
  struct Line {
    std::string key;    // empty for a line that is not key=value
    std::string value;  // the value, or the whole line when there is no key
    bool isEntry = false;
    uint64_t hash = 0;  // of the folded key: most lines are told apart without comparing
  };
  struct Section {
    std::string name;
    std::vector<Line> lines;
    mutable size_t hint = 0;  // where the next key is likely: walks read in file order
    bool duplicates = false;  // a key occurs twice (only in files edited by hand)
  };

  const Section* FindSection(const std::string& name) const;
  Section& SectionFor(const std::string& name);
  static const Line* FindLine(const Section& section, const std::string& key);
  static void MarkDuplicates(Section& section, std::vector<uint64_t>& scratch);
  static Line Entry(std::string key, std::string value);

  std::vector<Section> sections_;  // sections_[0] holds the lines before any section
  std::unordered_map<std::string, size_t> index_;  // folded name -> first section
  mutable size_t lastSection_ = 0;
};

// Lower-case form of a name for lookups: Latin and Cyrillic letters fold within
// their own alphabet.
std::string FoldName(std::string_view name);

}  // namespace zr
