/*
 * Works out where a base keeps its sound files, compares and refills such folders, and proposes
 * names for new sound files. Both the overlap test and the refill begin with the same-folder
 * comparison, which asks the file system when both folders exist and compares normalized paths
 * otherwise. A refill empties the target and then copies, leaving the source where it is. Naming
 * only looks into the folder and creates nothing.
 */
#include "message_folder.h"

#include <vector>

#include "file_io.h"
#include "model/schema.h"
#include "model/text.h"
#include "i18n/tr.h"
#include "platform/path_text.h"

namespace zr {

namespace fs = std::filesystem;

fs::path MessageFolderFor(const fs::path& baseFile) {
  fs::path folder = baseFile;
  folder.replace_extension(".messages");
  return folder;
}

namespace {

fs::path Normal(const fs::path& path) {
  std::error_code ec;
  fs::path normal = fs::weakly_canonical(fs::absolute(path, ec), ec);
  if (ec) normal = fs::absolute(path).lexically_normal();
  return normal;
}

// Compares whole path components, not characters: "/a/bc" is not inside "/a/b", because "bc"
// differs from "b". Equal paths count as inside.
bool Inside(const fs::path& inner, const fs::path& outer) {
  auto i = inner.begin();
  for (auto o = outer.begin(); o != outer.end(); ++o, ++i) {
    if (o->empty()) continue;  // a trailing separator
    if (i == inner.end() || *i != *o) return false;
  }
  return true;
}

void Empty(const fs::path& folder) {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    // Errors are taken per entry, so one that cannot be deleted does not keep the rest from being
    // tried.
    std::error_code ignored;
    fs::remove_all(entry.path(), ignored);
  }
}

void CopyInto(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(from, ec)) {
    std::error_code ignored;
    const fs::path target = to / entry.path().filename();
    if (entry.is_directory(ignored)) {
      fs::create_directory(target, ignored);
      CopyInto(entry.path(), target);
    } else {
      fs::copy_file(entry.path(), target, fs::copy_options::overwrite_existing, ignored);
    }
  }
}

}  // namespace

bool SameFolder(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  if (fs::exists(a, ec) && fs::exists(b, ec)) return fs::equivalent(a, b, ec);
  return Normal(a) == Normal(b);
}

bool FoldersOverlap(const fs::path& a, const fs::path& b) {
  if (a.empty() || b.empty()) return false;
  if (SameFolder(a, b)) return true;
  const fs::path na = Normal(a), nb = Normal(b);
  return Inside(na, nb) || Inside(nb, na);
}

void MoveMessageFolder(const fs::path& from, const fs::path& to) {
  // Has to come before the emptying below, which would otherwise delete the very files to be
  // copied. For the same reason `from` must not lie inside `to`; FoldersOverlap tells.
  if (!from.empty() && SameFolder(from, to)) return;
  std::error_code ec;
  if (!fs::is_directory(to, ec) && !fs::create_directory(to, ec)) {
    throw StorageError(Tr("Невозможно создать папку: ") + TextOf(to));
  }
  Empty(to);
  if (!from.empty()) CopyInto(from, to);
}

std::string SpokenFileName(std::string_view text, const std::filesystem::path& folder) {
  constexpr size_t kLongest = 40;
  // The words: runs of Latin or Cyrillic letters and digits, folded to lower case.
  std::vector<std::string> words(1);
  const std::string folded = Folded(text);
  for (size_t pos = 0; pos < folded.size();) {
    // Bytes that give no character are passed over without ending the current word.
    const std::optional<char32_t> c = NextCodePoint(folded, pos);
    if (!c) {
      ++pos;
      continue;
    }
    // U+0451 (ё) is tested apart because it lies outside the run а to я.
    if ((*c >= 'a' && *c <= 'z') || (*c >= '0' && *c <= '9') || (*c >= 0x0430 && *c <= 0x044F) || *c == 0x0451) {
      AppendUtf8(words.back(), *c);
    } else if (!words.back().empty()) {
      words.emplace_back();
    }
  }
  std::string stem;
  for (const std::string& word : words) {
    if (word.empty()) continue;
    if (stem.empty()) {
      // Only the first word may be cut; later ones go in whole or end the name. "Добро пожаловать"
      // counts 5 + 1 + 10 = 16 characters, so both words fit.
      stem = std::string(FirstChars(word, kLongest));
    } else if (CharCount(stem) + 1 + CharCount(word) <= kLongest) {
      stem += "-" + word;
    } else {
      break;
    }
  }
  if (stem.empty()) stem = Tr("текст");
  std::error_code ec;
  std::string name = stem + ".wav";
  for (int n = 2; std::filesystem::exists(folder / PathOf(name), ec); ++n) {
    name = stem + "-" + std::to_string(n) + ".wav";
  }
  return name;
}

}  // namespace zr
