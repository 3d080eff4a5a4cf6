/*
 * Keeps an INI text as a list of sections with their lines in file order, so that comments, blank
 * lines and unknown keys survive a load and save. Parse fills the list, Read and Write find
 * entries in it, and Serialize writes it back. Section 0 has no name and holds what stands before
 * the first header; index_ maps folded names to the sections after it. Lookups remember the last
 * section and the next line, so even const reads change that state.
 */
#include "ini_file.h"

#include <algorithm>

#include "model/text.h"

namespace zr {
namespace {

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

}  // namespace

// Lowercases ASCII and the Cyrillic letters below; a byte that does not decode is copied as it is,
// so bad text still gives a usable name.
std::string FoldName(std::string_view name) {
  std::string folded;
  size_t pos = 0;
  // Names are mostly ASCII: fold that part in one pass.
  while (pos < name.size() && static_cast<unsigned char>(name[pos]) < 0x80) ++pos;
  folded.assign(name.data(), pos);
  for (char& c : folded) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  while (pos < name.size()) {
    const auto b = static_cast<unsigned char>(name[pos]);
    if (b < 0x80) {
      folded += static_cast<char>(b >= 'A' && b <= 'Z' ? b + 32 : b);
      ++pos;
      continue;
    }
    const size_t start = pos;
    auto cp = NextCodePoint(name, pos);
    if (!cp) {
      folded += name[start];
      pos = start + 1;
      continue;
    }
    char32_t c = *cp;
    // Capitals from U+0410 lie 0x20 below their small letters, and those from U+0400 lie 0x50
    // below: U+0401 becomes U+0451. U+0490 has its small letter right after it.
    if (c >= 0x0410 && c <= 0x042F) c += 0x20;
    else if (c >= 0x0400 && c <= 0x040F) c += 0x50;
    else if (c == 0x0490) c = 0x0491;
    AppendUtf8(folded, c);
  }
  return folded;
}

namespace {

// A hash of the folded name, computed without building it. Keys are still compared when
// their hashes agree; two that collide only make the section look up the slow, careful
// way.
uint64_t FoldedHash(std::string_view name) {
  // The folding here has to stay in step with FoldName: FindLine drops a line whose hash differs
  // before it compares names, so a difference in folding would hide keys.
  uint64_t hash = 1469598103934665603ull;
  for (size_t pos = 0; pos < name.size();) {
    const auto b = static_cast<unsigned char>(name[pos]);
    char32_t c;
    if (b < 0x80) {
      c = (b >= 'A' && b <= 'Z') ? b + 32 : b;
      ++pos;
    } else if (auto cp = NextCodePoint(name, pos)) {
      c = *cp;
      if (c >= 0x0410 && c <= 0x042F) c += 0x20;
      else if (c >= 0x0400 && c <= 0x040F) c += 0x50;
      else if (c == 0x0490) c = 0x0491;
    } else {
      c = b;
      ++pos;
    }
    hash = (hash ^ c) * 1099511628211ull;
  }
  return hash;
}

}  // namespace

void IniFile::MarkDuplicates(Section& section, std::vector<uint64_t>& scratch) {
  scratch.clear();
  for (const auto& line : section.lines) {
    if (line.isEntry) scratch.push_back(line.hash);
  }
  std::sort(scratch.begin(), scratch.end());
  // Sorting brings equal hashes together, so one pass over neighbours finds them. A collision sets
  // the flag too, which costs time in FindLine but does not change its answer.
  section.duplicates = std::adjacent_find(scratch.begin(), scratch.end()) != scratch.end();
}

void IniFile::Parse(std::string_view text) {
  sections_.clear();
  index_.clear();
  lastSection_ = 0;
  // The nameless section must exist before any line is read, since lines go to sections_.back().
  sections_.push_back({});
  std::vector<uint64_t> scratch;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::string_view trimmed = TrimBlanks(line);
    if (trimmed.size() >= 2 && trimmed.front() == '[' && trimmed.back() == ']') {
      // A header ends the section before it, so its lines are complete and can be checked now; the
      // last section is checked after the loop.
      MarkDuplicates(sections_.back(), scratch);
      Section section;
      section.name = std::string(trimmed.substr(1, trimmed.size() - 2));
      // emplace keeps the first index for a repeated name. A later section of the same name stays
      // in the list and is written back, but lookups do not reach it.
      index_.emplace(FoldName(section.name), sections_.size());
      sections_.push_back(std::move(section));
      continue;
    }
    const size_t eq = line.find('=');
    if (eq != std::string_view::npos && !trimmed.empty() && trimmed.front() != ';' &&
        !TrimBlanks(line.substr(0, eq)).empty()) {
      // The key loses its outer blanks while the value keeps its own: " A = 1" is stored as key
      // "A" and value " 1".
      sections_.back().lines.push_back(
          Entry(std::string(TrimBlanks(line.substr(0, eq))), std::string(line.substr(eq + 1))));
    } else {
      // Comments, blank lines and lines without a key are kept whole in the value, and Serialize
      // writes them without '='.
      sections_.back().lines.push_back({{}, std::string(line)});
    }
  }
  MarkDuplicates(sections_.back(), scratch);
}

std::string IniFile::Serialize() const {
  std::string out;
  size_t size = 0;
  for (const auto& section : sections_) {
    // Room for the brackets and the line end; lines below need 3 for '=' and the line end. The sum
    // may run slightly high, which only reserves a little more.
    size += section.name.size() + 4;
    for (const auto& line : section.lines) size += line.key.size() + line.value.size() + 3;
  }
  out.reserve(size);
  for (size_t i = 0; i < sections_.size(); ++i) {
    const Section& section = sections_[i];
    if (i > 0) {
      out += '[';
      out += section.name;
      out += "]\r\n";
    }
    for (const auto& line : section.lines) {
      if (line.isEntry) {
        out += line.key;
        out += '=';
      }
      out += line.value;
      out += "\r\n";
    }
  }
  return out;
}

const IniFile::Section* IniFile::FindSection(const std::string& name) const {
  // Walks touch one section many times in a row; spare them the folding and hashing.
  if (lastSection_ > 0 && SameKey(sections_[lastSection_].name, name)) return &sections_[lastSection_];
  // Only a successful lookup moves lastSection_; 0 means none is remembered, as the nameless
  // section is not found by name.
  auto it = index_.find(FoldName(name));
  if (it == index_.end()) return nullptr;
  lastSection_ = it->second;
  return &sections_[it->second];
}

IniFile::Section& IniFile::SectionFor(const std::string& name) {
  if (const Section* found = FindSection(name)) return const_cast<Section&>(*found);
  // A file that was never parsed has no nameless section yet; without it the first named one would
  // land at index 0, which Serialize writes without a header.
  if (sections_.empty()) sections_.push_back({});
  index_.emplace(FoldName(name), sections_.size());
  sections_.push_back({name, {}, 0});
  lastSection_ = sections_.size() - 1;
  return sections_.back();
}

IniFile::Line IniFile::Entry(std::string key, std::string value) {
  const uint64_t hash = FoldedHash(key);
  return {std::move(key), std::move(value), true, hash};
}

// Searches in a circle from the hint, so keys asked for in file order are found at the first try.
// With three lines and a hint of 2, the order is 2, 0, 1. An empty section skips the loop, and
// with it the division by zero.
const IniFile::Line* IniFile::FindLine(const Section& section, const std::string& key) {
  const size_t count = section.lines.size();
  const uint64_t hash = FoldedHash(key);
  const auto matches = [&](const Line& line) {
    return line.isEntry && line.hash == hash && SameKey(line.key, key);
  };
  for (size_t n = 0; n < count; ++n) {
    const size_t i = (section.hint + n) % count;
    const Line& line = section.lines[i];
    if (matches(line)) {
      // The first of duplicate keys wins, as a reader from the top would find it.
      for (size_t j = 0; section.duplicates && j < i; ++j) {
        if (matches(section.lines[j])) return &section.lines[j];
      }
      section.hint = i + 1;
      return &line;
    }
  }
  return nullptr;
}

std::optional<std::string> IniFile::Read(const std::string& section, const std::string& key) const {
  const Section* found = FindSection(section);
  if (!found) return std::nullopt;
  const Line* line = FindLine(*found, key);
  if (!line) return std::nullopt;
  // An entry with nothing after '=' gives an empty string, not nullopt.
  return line->value;
}

void IniFile::Write(const std::string& section, const std::string& key, const std::string& value) {
  Section& target = SectionFor(section);
  // With duplicate keys the first one is changed, the same one Read returns; the others stay as
  // they were.
  if (const Line* line = FindLine(target, key)) {
    const_cast<Line*>(line)->value = value;
    return;
  }
  target.lines.push_back(Entry(key, value));
  target.hint = target.lines.size();
}

bool IniFile::HasSection(const std::string& section) const { return FindSection(section) != nullptr; }

std::vector<std::string> IniFile::Sections() const {
  std::vector<std::string> names;
  // Starts at 1 to leave out the nameless section; a repeated name is listed each time it occurs.
  for (size_t i = 1; i < sections_.size(); ++i) names.push_back(sections_[i].name);
  return names;
}

std::vector<std::pair<std::string, std::string>> IniFile::Entries(const std::string& section) const {
  std::vector<std::pair<std::string, std::string>> entries;
  if (const Section* found = FindSection(section)) {
    for (const auto& line : found->lines) {
      // Duplicate keys are all returned, in file order, unlike in Read.
      if (line.isEntry) entries.emplace_back(line.key, line.value);
    }
  }
  return entries;
}

}  // namespace zr
