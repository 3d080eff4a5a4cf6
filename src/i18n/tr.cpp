/*
 * Turns a Russian text into the current interface language, with the text itself as the catalogue
 * key. The language is one atomic value for the process, Russian until SetLanguage stores another,
 * and the Tr overloads read it at every call. Plural chooses a Russian form by number and passes
 * it through Tr.
 */
#include "tr.h"

#include <atomic>
#include <cstdlib>

namespace zr {

namespace {
std::atomic<Language> language{Language::Russian};
}

void SetLanguage(Language chosen) { language.store(chosen, std::memory_order_relaxed); }

Language CurrentLanguage() { return language.load(std::memory_order_relaxed); }

const char* Tr(const char* russian) {
  if (CurrentLanguage() == Language::Russian) return russian;
  const char* english = EnglishText(russian);
  return english ? english : russian;
}

std::string Tr(const std::string& russian) {
  if (CurrentLanguage() == Language::Russian) return russian;
  const char* english = EnglishText(russian);
  return english ? std::string(english) : russian;
}

const char* Tr(const char* russian, const char* disambiguation) {
  if (CurrentLanguage() == Language::Russian) return russian;
  // The joined key serves the lookup alone: with no translation found, the bare Russian text is
  // returned.
  const char* english = EnglishText(std::string(disambiguation) + '\x04' + russian);
  return english ? english : russian;
}

std::string Plural(long long n, const char* one, const char* few, const char* many) {
  // Two digits settle the Russian form: 21 takes `one` and 22 `few`, but 11, 12 and 111 take
  // `many`.
  const long long last = (n < 0 ? -n : n) % 100;
  const char* form;
  if (CurrentLanguage() == Language::English) {
    form = n == 1 ? one : many;
  } else if (last % 10 == 1 && last != 11) {
    form = one;
  } else if (last % 10 >= 2 && last % 10 <= 4 && (last < 12 || last > 14)) {
    form = few;
  } else {
    form = many;
  }
  return std::to_string(n) + " " + Tr(form);
}

std::string Format(std::string_view pattern, std::initializer_list<std::string_view> args) {
  std::string out;
  out.reserve(pattern.size() + 16);
  for (size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    // One digit is read, so "%10" is argument 1 followed by "0". A marker without an argument
    // stays as written, and inserted text is not searched for markers.
    if (c == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
      const size_t n = static_cast<size_t>(pattern[i + 1] - '1');
      if (n < args.size()) {
        out += *(args.begin() + n);
        ++i;
        continue;
      }
    }
    out += c;
  }
  return out;
}

Language LanguageOfLocale(std::string_view name) {
  // What follows "ru" must end the language code, so "run" is not Russian.
  const bool russian = name.starts_with("Russian") ||
                       (name.starts_with("ru") && (name.size() == 2 || std::string_view("_-.@").find(name[2]) != std::string_view::npos));
  return russian ? Language::Russian : Language::English;
}

Language LanguageFromEnvironment(std::string_view systemLocale) {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    // The first variable set and not empty decides alone: LC_ALL=C gives English even when LANG is
    // ru_RU.
    if (value && *value) return LanguageOfLocale(value);
  }
  return LanguageOfLocale(systemLocale);
}

}  // namespace zr
