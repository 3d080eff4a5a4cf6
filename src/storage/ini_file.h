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
  void Parse(std::string text);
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
  // A piece of store_ by place, not by address, so that copies and moves stay right.
  struct Span {
    uint32_t pos = 0;
    uint32_t size = 0;
  };
  struct Line {
    Span key;    // empty for a line that is not key=value
    Span value;  // the value, or the whole line when there is no key
    bool isEntry = false;
    uint64_t hash = 0;  // of the folded key: most lines are told apart without comparing
  };
  struct Section {
    std::string name;
    // Its lines read from the file are lines_[first, first + count): a parse allocates
    // nothing a section. Lines written later that the file did not have follow them.
    size_t first = 0;
    size_t count = 0;
    std::vector<Line> added;
    mutable size_t hint = 0;  // where the next key is likely: walks read in file order
    bool duplicates = false;  // a key occurs twice (only in files edited by hand)
  };

  std::string_view View(Span span) const { return std::string_view(store_).substr(span.pos, span.size); }
  Span Store(std::string_view text);
  size_t LineCount(const Section& section) const { return section.count + section.added.size(); }
  const Line& LineAt(const Section& section, size_t i) const {
    return i < section.count ? lines_[section.first + i] : section.added[i - section.count];
  }
  Line& LineAt(Section& section, size_t i) {
    return const_cast<Line&>(static_cast<const IniFile&>(*this).LineAt(section, i));
  }
  const Section* FindSection(const std::string& name) const;
  Section& SectionFor(const std::string& name);
  // The index of the key's line in the section, or none.
  std::optional<size_t> FindLine(const Section& section, const std::string& key) const;
  void MarkDuplicates(Section& section, std::vector<uint64_t>& scratch) const;
  Line Entry(Span key, Span value) const;
  // Makes store_ anew from the live text once most of it was written over.
  void DropDeadText();

  static constexpr size_t kMostText = 0xFFFFFFFFu;
  static constexpr size_t kMostDeadText = 64 * 1024;

  // The parsed text, then every key and value written since: lines point into it.
  std::string store_;
  size_t dead_ = 0;  // bytes of store_ that no line points to any more
  std::vector<Line> lines_;
  std::vector<Section> sections_;  // sections_[0] holds the lines before any section
  std::unordered_map<std::string, size_t> index_;  // folded name -> first section
  mutable size_t lastSection_ = 0;
};

// Lower-case form of a name for lookups: Latin and Cyrillic letters fold within
// their own alphabet.
std::string FoldName(std::string_view name);

}  // namespace zr
