/*
 * Keeps INI text in one buffer, `store_`, with lines that point into it by offset, so a file can
 * be changed and written back with its comments and order kept. `Parse` cuts the text into
 * sections; section 0 is nameless and holds what precedes the first header. Lookups go from the
 * folded section name through `index_` to a line, helped by remembered positions that even const
 * reads move. `Write` appends new text to the buffer and leaves the replaced text dead until
 * `DropDeadText` rebuilds it.
 */
#include "ini_file.h"

#include <algorithm>
#include <stdexcept>

#include "model/text.h"

namespace zr {
namespace {

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

}  // namespace

// Lower-cases ASCII and Cyrillic letters so that names compare without regard to case.
// `FoldedHash` applies the same mapping and has to change together with it, or equal keys would
// get different hashes.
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
      // A byte that does not decode is kept as it is, and reading resumes at the next one.
      folded += name[start];
      pos = start + 1;
      continue;
    }
    char32_t c = *cp;
    // U+0410 to U+042F lie 0x20 below their small letters and U+0400 to U+040F lie 0x50 below:
    // U+0401 becomes U+0451.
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
  uint64_t hash = 1469598103934665603ull;
  for (size_t pos = 0; pos < name.size();) {
    auto b = static_cast<unsigned char>(name[pos]);
    // Keys are ASCII but for a few: their runs are hashed in a tight loop.
    while (b < 0x80) {
      // The unsigned subtraction tests both ends of A to Z at once: 'K' gives 10 and is folded,
      // while '0' wraps to a huge number and stays.
      hash = (hash ^ (static_cast<unsigned>(b - 'A') < 26u ? b + 32u : b)) * 1099511628211ull;
      if (++pos == name.size()) return hash;
      b = static_cast<unsigned char>(name[pos]);
    }
    char32_t c;
    if (auto cp = NextCodePoint(name, pos)) {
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

// Equal hashes become neighbours once sorted, so one pass finds them. `scratch` belongs to the
// caller so that its memory serves one section after another.
void IniFile::MarkDuplicates(Section& section, std::vector<uint64_t>& scratch) const {
  scratch.clear();
  for (size_t i = 0; i < LineCount(section); ++i) {
    if (const Line& line = LineAt(section, i); line.isEntry) scratch.push_back(line.hash);
  }
  std::sort(scratch.begin(), scratch.end());
  section.duplicates = std::adjacent_find(scratch.begin(), scratch.end()) != scratch.end();
}

void IniFile::Parse(std::string text) {
  // Places are 32-bit; callers read files of a few megabytes at most.
  if (text.size() > kMostText) throw std::length_error("INI text too large");
  store_ = std::move(text);
  dead_ = 0;
  lines_.clear();
  sections_.clear();
  index_.clear();
  lastSection_ = 0;
  // Section 0 is not put into `index_`, which lets a `lastSection_` of 0 mean that none is
  // remembered.
  sections_.push_back({});
  const std::string_view all(store_);
  // Offsets stay valid when `store_` grows and moves; views would not. The piece has to lie inside
  // the text.
  const auto place = [&](std::string_view piece) {
    return Span{static_cast<uint32_t>(piece.data() - all.data()), static_cast<uint32_t>(piece.size())};
  };
  std::vector<uint64_t> scratch;
  const auto close = [&] {
    Section& last = sections_.back();
    last.count = lines_.size() - last.first;
    MarkDuplicates(last, scratch);
  };
  for (size_t pos = 0; pos < all.size();) {
    // A last line without a line break ends at the text's size.
    const size_t end = std::min(all.find('\n', pos), all.size());
    std::string_view line = all.substr(pos, end - pos);
    pos = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::string_view trimmed = TrimBlanks(line);
    if (trimmed.size() >= 2 && trimmed.front() == '[' && trimmed.back() == ']') {
      // The previous section is closed first, because its count is the number of lines gathered
      // since its `first`.
      close();
      Section section;
      section.name = std::string(trimmed.substr(1, trimmed.size() - 2));
      section.first = lines_.size();
      // `emplace` keeps the first section of a repeated name: lookups find that one, while the
      // later ones are still written out.
      index_.emplace(FoldName(section.name), sections_.size());
      sections_.push_back(std::move(section));
      continue;
    }
    const size_t eq = line.find('=');
    if (eq != std::string_view::npos && !trimmed.empty() && trimmed.front() != ';' &&
        !TrimBlanks(line.substr(0, eq)).empty()) {
      // The key is trimmed but the value keeps its blanks: " Key = 5" gives "Key" and " 5".
      lines_.push_back(Entry(place(TrimBlanks(line.substr(0, eq))), place(line.substr(eq + 1))));
    } else {
      // Comments, blank lines and lines without a key keep their whole text as the value, which
      // `Serialize` writes back without '='.
      lines_.push_back({{}, place(line)});
    }
  }
  close();
}

std::string IniFile::Serialize() const {
  std::string out;
  size_t size = 0;
  for (const auto& section : sections_) {
    // The 4 covers two brackets and the line break; the 3 below covers '=' and the line break.
    size += section.name.size() + 4;
    for (size_t i = 0; i < LineCount(section); ++i) {
      const Line& line = LineAt(section, i);
      size += line.key.size + line.value.size + 3;
    }
  }
  out.reserve(size);
  for (size_t s = 0; s < sections_.size(); ++s) {
    const Section& section = sections_[s];
    if (s > 0) {
      out += '[';
      out += section.name;
      out += "]\r\n";
    }
    for (size_t i = 0; i < LineCount(section); ++i) {
      const Line& line = LineAt(section, i);
      if (line.isEntry) {
        out += View(line.key);
        out += '=';
      }
      out += View(line.value);
      out += "\r\n";
    }
  }
  return out;
}

const IniFile::Section* IniFile::FindSection(const std::string& name) const {
  // Walks touch one section many times in a row; spare them the folding and hashing.
  if (lastSection_ > 0 && SameKey(sections_[lastSection_].name, name)) return &sections_[lastSection_];
  auto it = index_.find(FoldName(name));
  if (it == index_.end()) return nullptr;
  lastSection_ = it->second;
  return &sections_[it->second];
}

IniFile::Section& IniFile::SectionFor(const std::string& name) {
  if (const Section* found = FindSection(name)) return const_cast<Section&>(*found);
  // An object that was never parsed needs its nameless section first, or the new one would take
  // place 0 and be saved without a header.
  if (sections_.empty()) sections_.push_back({});
  index_.emplace(FoldName(name), sections_.size());
  Section section;
  section.name = name;
  // The new section has no lines in `lines_`; its entries go to `added`, which leaves the ranges
  // of the other sections unmoved.
  section.first = lines_.size();
  sections_.push_back(std::move(section));
  lastSection_ = sections_.size() - 1;
  return sections_.back();
}

IniFile::Span IniFile::Store(std::string_view text) {
  // Offsets are 32-bit, so growth is refused before anything is appended.
  if (store_.size() + text.size() > kMostText) throw std::length_error("INI text too large");
  const Span span{static_cast<uint32_t>(store_.size()), static_cast<uint32_t>(text.size())};
  store_ += text;
  return span;
}

void IniFile::DropDeadText() {
  // A file kept open and written again and again (the fleet's state) would otherwise
  // keep every value it ever had.
  if (dead_ < kMostDeadText || dead_ < store_.size() / 2) return;
  std::string live;
  // An upper bound: headers and line breaks of the parsed text are not counted in `dead_`, yet
  // they are left behind too.
  live.reserve(store_.size() - dead_);
  const auto keep = [&](Span& span) {
    // The view is taken from the old buffer before the offset changes, and `store_` is replaced
    // only after every line has moved.
    const std::string_view text = View(span);
    span.pos = static_cast<uint32_t>(live.size());
    live += text;
  };
  for (Section& section : sections_) {
    for (size_t i = 0; i < LineCount(section); ++i) {
      Line& line = LineAt(section, i);
      keep(line.key);
      keep(line.value);
    }
  }
  store_ = std::move(live);
  dead_ = 0;
}

IniFile::Line IniFile::Entry(Span key, Span value) const { return {key, value, true, FoldedHash(View(key))}; }

std::optional<size_t> IniFile::FindLine(const Section& section, const std::string& key) const {
  const size_t count = LineCount(section);
  // Walks read in file order: the line at the hint is mostly the one, found without
  // hashing the key.
  if (!section.duplicates && section.hint < count) {
    // Skipped when the section has duplicates, since the hint could stand at a later copy of the
    // key.
    const Line& next = LineAt(section, section.hint);
    if (next.isEntry && SameKey(View(next.key), key)) return section.hint++;
  }
  const uint64_t hash = FoldedHash(key);
  const auto matches = [&](const Line& line) {
    return line.isEntry && line.hash == hash && SameKey(View(line.key), key);
  };
  for (size_t n = 0; n < count; ++n) {
    // Starts at the hint and wraps round: with 5 lines and hint 3 the order is 3, 4, 0, 1, 2. An
    // empty section never gets to the division.
    const size_t i = (section.hint + n) % count;
    if (matches(LineAt(section, i))) {
      // The first of duplicate keys wins, as a reader from the top would find it.
      for (size_t j = 0; section.duplicates && j < i; ++j) {
        if (matches(LineAt(section, j))) return j;
      }
      section.hint = i + 1;
      return i;
    }
  }
  return std::nullopt;
}

// A missing section and a missing key both give nullopt; a key with nothing after '=' gives an
// empty string.
std::optional<std::string> IniFile::Read(const std::string& section, const std::string& key) const {
  const Section* found = FindSection(section);
  if (!found) return std::nullopt;
  const std::optional<size_t> line = FindLine(*found, key);
  if (!line) return std::nullopt;
  return std::string(View(LineAt(*found, *line).value));
}

void IniFile::Write(const std::string& section, const std::string& key, const std::string& value) {
  // Done before any line is looked up or text stored, as it moves every offset.
  DropDeadText();
  Section& target = SectionFor(section);
  if (const std::optional<size_t> index = FindLine(target, key)) {
    Line& line = LineAt(target, *index);
    // Saving a loaded base writes back mostly the values the file has.
    if (View(line.value) == value) return;
    // Only the old value dies; the line goes on using its key.
    dead_ += line.value.size;
    line.value = Store(value);
    return;
  }
  // The key is stored first because `Entry` hashes it out of the buffer. It is added only when the
  // search found none, so `Write` creates no duplicates.
  const Span keyText = Store(key);
  target.added.push_back(Entry(keyText, Store(value)));
  target.hint = LineCount(target);
}

bool IniFile::HasSection(const std::string& section) const { return FindSection(section) != nullptr; }

std::vector<std::string> IniFile::Sections() const {
  std::vector<std::string> names;
  for (size_t i = 1; i < sections_.size(); ++i) names.push_back(sections_[i].name);
  return names;
}

// Repeated keys are all listed in order, although `Read` answers with the first.
std::vector<std::pair<std::string, std::string>> IniFile::Entries(const std::string& section) const {
  std::vector<std::pair<std::string, std::string>> entries;
  if (const Section* found = FindSection(section)) {
    for (size_t i = 0; i < LineCount(*found); ++i) {
      const Line& line = LineAt(*found, i);
      if (line.isEntry) entries.emplace_back(View(line.key), View(line.value));
    }
  }
  return entries;
}

}  // namespace zr
