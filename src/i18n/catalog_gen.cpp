// Turns the kept translations (Qt's .ts file) into a C++ table, so that programs without
// Qt speak the same English as the window. Only finished translations are taken.
// `zr-catalog-gen IN.ts OUT.cpp`
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>

namespace {

std::string Unescape(const std::string& text) {
  static const std::map<std::string, std::string> named = {
      {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}};
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    const size_t end = text[i] == '&' ? text.find(';', i) : std::string::npos;
    if (end == std::string::npos) {
      out += text[i];
      continue;
    }
    const std::string entity = text.substr(i + 1, end - i - 1);
    if (auto it = named.find(entity); it != named.end()) {
      out += it->second;
    } else if (entity.size() > 1 && entity[0] == '#') {
      const unsigned long cp = entity[1] == 'x' ? std::stoul(entity.substr(2), nullptr, 16) : std::stoul(entity.substr(1));
      out += static_cast<char>(cp);  // .ts files escape only control characters this way
    } else {
      out += text.substr(i, end - i + 1);
    }
    i = end;
  }
  return out;
}

// The text between <tag ...> and </tag> at or after `from`; empty and npos when absent.
std::string Element(const std::string& xml, const std::string& tag, size_t from, size_t limit, std::string* attributes) {
  const size_t open = xml.find("<" + tag, from);
  if (open == std::string::npos || open >= limit) return {};
  const size_t close = xml.find('>', open);
  if (attributes) *attributes = xml.substr(open, close - open);
  if (xml[close - 1] == '/') return {};
  const size_t end = xml.find("</" + tag + ">", close);
  return xml.substr(close + 1, end - close - 1);
}

std::string CString(const std::string& text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c >= 0x7f || c == '?') {
      char octal[8];
      std::snprintf(octal, sizeof octal, "\\%03o", c);
      out += octal;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: zr-catalog-gen IN.ts OUT.cpp\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  const std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in && !in.eof()) return 1;
  std::map<std::string, std::string> texts;
  for (size_t at = xml.find("<message"); at != std::string::npos; at = xml.find("<message", at + 1)) {
    const size_t end = xml.find("</message>", at);
    std::string attributes;
    const std::string comment = Unescape(Element(xml, "comment", at, end, nullptr));
    const std::string source = (comment.empty() ? "" : comment + '\x04') + Unescape(Element(xml, "source", at, end, nullptr));
    const std::string translation = Unescape(Element(xml, "translation", at, end, &attributes));
    if (source.empty() || source.back() == '\x04' || translation.empty() || attributes.find("type=") != std::string::npos) continue;
    texts.emplace(source, translation);
  }
  std::ostringstream out;
  out << "// Made by zr-catalog-gen from the kept translations; do not edit.\n"
         "#include <algorithm>\n#include <cstring>\n#include <iterator>\n\n#include \"i18n/tr.h\"\n\n"
         "namespace zr {\nnamespace {\nstruct Entry { std::string_view russian; const char* english; };\n"
         "constexpr Entry kEnglish[] = {\n";
  for (const auto& [russian, english] : texts) out << "    {" << CString(russian) << ", " << CString(english) << "},\n";
  out << "    {\"\", \"\"}};\n}  // namespace\n\n"
         "const char* EnglishText(std::string_view russian) {\n"
         "  const auto end = std::end(kEnglish) - 1;\n"
         "  const auto it = std::lower_bound(std::begin(kEnglish), end, russian,\n"
         "                                   [](const Entry& e, std::string_view key) { return e.russian < key; });\n"
         "  return it != end && it->russian == russian ? it->english : nullptr;\n}\n\n}  // namespace zr\n";
  std::ofstream file(argv[2], std::ios::binary | std::ios::trunc);
  file << out.str();
  return file.good() ? 0 : 1;
}
