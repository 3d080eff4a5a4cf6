/*
 * Looks for names close to one that was not found. Both sides are first folded to lower-case
 * Latin, so letter case and look-alike Cyrillic letters do not count as differences. If
 * look-alikes were typed and a folded name matches exactly, the answer names those letters;
 * otherwise the nearest names by edit distance are offered.
 */
#include "suggest.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "model/text.h"
#include "i18n/tr.h"

namespace zr::cli {
namespace {

// Cyrillic letters that look like Latin ones, by code point.
const std::map<char32_t, char> kLookAlikes = {
    {U'А', 'A'}, {U'В', 'B'}, {U'Е', 'E'}, {U'К', 'K'}, {U'М', 'M'}, {U'Н', 'H'}, {U'О', 'O'}, {U'Р', 'P'},
    {U'С', 'C'}, {U'Т', 'T'}, {U'Х', 'X'}, {U'а', 'a'}, {U'е', 'e'}, {U'о', 'o'}, {U'р', 'p'}, {U'с', 'c'},
    {U'у', 'y'}, {U'х', 'x'}};

// The name with look-alike letters made Latin and all of it lower case; `found` gets the
// look-alikes met.
std::string Fold(const std::string& name, std::vector<std::string>* found = nullptr) {
  std::string folded;
  for (size_t pos = 0; pos < name.size();) {
    const size_t start = pos;
    const auto cp = NextCodePoint(name, pos);
    // Bytes that do not decode are left out of the result; stepping forward here keeps the loop
    // from standing still.
    if (!cp) {
      ++pos;
      continue;
    }
    char latin = 0;
    if (*cp < 0x80) {
      latin = static_cast<char>(*cp);
    } else if (auto it = kLookAlikes.find(*cp); it != kLookAlikes.end()) {
      latin = it->second;
      if (found) found->push_back(name.substr(start, pos - start));
    }
    // Each decoded character gives exactly one byte, with "?" for letters that have no Latin twin,
    // so Distance counts letters and not UTF-8 bytes.
    folded += latin ? static_cast<char>(std::tolower(static_cast<unsigned char>(latin))) : '?';
  }
  return folded;
}

// Edit distance (insert, delete, replace) kept in a single row. Before a cell is overwritten its
// old value is saved, because the next column needs it as its diagonal. "cod" against "code" gives
// 1.
size_t Distance(const std::string& a, const std::string& b) {
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      const size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

}  // namespace

std::string Suggestion(const std::string& wanted, const std::vector<std::string>& names) {
  std::vector<std::string> cyrillic;
  const std::string folded = Fold(wanted, &cyrillic);
  for (const std::string& name : names) {
    if (!cyrillic.empty() && Fold(name) == folded) {
      std::string letters;
      for (const std::string& letter : cyrillic) letters += (letters.empty() ? "" : ", ") + letter;
      return Tr(" (имелось в виду ") + name + Tr("? в ") + wanted + Tr(" русская буква ") + letters + ")";
    }
  }
  // Names within a third of their length of edits, nearest first, at most three.
  std::vector<std::pair<size_t, std::string>> near;
  for (const std::string& name : names) {
    const size_t distance = Distance(folded, Fold(name));
    // The limit is at least one edit: a name of 4 bytes allows 1, one of 9 allows 3.
    if (distance <= std::max<size_t>(1, name.size() / 3)) near.emplace_back(distance, name);
  }
  if (near.empty()) return "";
  // A stable sort keeps equally near names in the order the caller listed them.
  std::stable_sort(near.begin(), near.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::string text = Tr(" (может быть, ");
  for (size_t i = 0; i < near.size() && i < 3; ++i) text += (i ? ", " : "") + near[i].second;
  return text + "?)";
}

}  // namespace zr::cli
