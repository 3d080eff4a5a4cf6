// The interface language. Every text a user reads is written in Russian in the sources
// and looked up here: the Russian text is the key, so stored values, keys, files and
// what goes to the unit never change with the language.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace zr {

enum class Language { Russian, English };

// The hook a front end installs once, before it makes a base or a window: texts made
// afterwards come out in this language. Russian (the texts as written) until then.
void SetLanguage(Language language);
Language CurrentLanguage();

// The text in the current language; the argument itself when it is Russian or has no
// translation. The result lives as long as the program (or as the argument).
const char* Tr(const char* russian);
std::string Tr(const std::string& russian);
// For a Russian text that means two things in English ("Отменить": undo, cancel): the
// word says which.
const char* Tr(const char* russian, const char* disambiguation);

// Marks a text for translation where it is stored before the language is known (tables
// of captions made at start-up); it is looked up with Tr where it is shown.
constexpr const char* TrLater(const char* russian) { return russian; }

// The pattern with %1..%9 replaced by the arguments, in that order.
std::string Format(std::string_view pattern, std::initializer_list<std::string_view> args);

// A count with its noun in the current language: "1 ошибка", "3 ошибки", "5 ошибок",
// "21 ошибка"; in English "1 error", "5 errors" (the first form's translation is the
// singular, the third's the plural). The forms are marked with TrLater.
std::string Plural(long long n, const char* one, const char* few, const char* many);

// "ru", "ru_RU.UTF-8", "Russian" are Russian; anything else, empty included, is English.
Language LanguageOfLocale(std::string_view name);

// The language of the messages' locale as POSIX orders it: LC_ALL, LC_MESSAGES, LANG; when
// none is set, that of `systemLocale` (the user's locale where the system keeps one of its
// own: Windows).
Language LanguageFromEnvironment(std::string_view systemLocale = "");

// The English text of a Russian one, or nullptr; the catalogue built from the kept
// translations. A disambiguated text is looked up as "WORD\x04RUSSIAN".
const char* EnglishText(std::string_view russian);

}  // namespace zr
