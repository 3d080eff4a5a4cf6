// The interface language: lookups by the Russian text, patterns, and which locale names
// are Russian.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "i18n/tr.h"

namespace zr {
namespace {

// The language is shared by the whole process, so it is put back after each test; otherwise later
// tests that expect Russian texts would depend on the order of running.
class TrTest : public ::testing::Test {
 protected:
  void TearDown() override { SetLanguage(Language::Russian); }
};

TEST_F(TrTest, RussianIsTheTextAsWrittenEnglishComesFromTheCatalogue) {
  const char* written = "Проверка базы";
  // Compares addresses, not text, so returning an equal copy would fail here.
  EXPECT_EQ(Tr(written), written);  // the same pointer: nothing looked up
  SetLanguage(Language::English);
  EXPECT_STREQ(Tr(written), "Base check");
  EXPECT_EQ(Tr(std::string("системные параметры")), "system parameters");
  // A text with no entry stays as it is rather than vanishing.
  EXPECT_STREQ(Tr("Нет такого текста"), "Нет такого текста");
  // One Russian word, two English ones: the disambiguation decides.
  EXPECT_STREQ(Tr("Отменить"), "Cancel");
  EXPECT_STREQ(Tr("Отменить", "undo"), "Undo");
  EXPECT_STREQ(Tr("Повторить", "redo"), "Redo");
  SetLanguage(Language::Russian);
  EXPECT_STREQ(Tr("Отменить", "undo"), "Отменить");
}

// Arguments are numbered from 1 and may be repeated or taken out of order. A percent sign that is
// not followed by the number of a given argument is ordinary text, as in 100% or at the end of the
// pattern.
TEST_F(TrTest, FormatPutsTheArgumentsWhereThePatternSays) {
  struct Case {
    const char* pattern;
    std::initializer_list<std::string_view> args;
    const char* expected;
  };
  const Case cases[] = {
      {"Ошибок: %1, предупреждений: %2", {"3", "0"}, "Ошибок: 3, предупреждений: 0"},
      {"%2 before %1", {"a", "b"}, "b before a"},
      {"%1%1", {"x"}, "xx"},
      {"100% and %3", {"a"}, "100% and %3"},  // no such argument: kept as written
      {"trailing %", {}, "trailing %"},
  };
  for (const Case& c : cases) EXPECT_EQ(Format(c.pattern, c.args), c.expected) << c.pattern;
}

// In Russian the last digit decides: 1 takes the first form, 2 to 4 the second and the rest the
// third, except that 11 to 14 take the third. So 21 and 101 read like 1, but 111 reads like 11.
// English has a single exception, the number 1 itself, so 21 is already plural.
TEST_F(TrTest, PluralFormsFollowTheLanguagesRule) {
  struct Case {
    long long n;
    const char* russian;
    const char* english;
  };
  const Case cases[] = {
      {0, "0 ошибок", "0 errors"},   {1, "1 ошибка", "1 error"},     {2, "2 ошибки", "2 errors"},
      {4, "4 ошибки", "4 errors"},   {5, "5 ошибок", "5 errors"},    {11, "11 ошибок", "11 errors"},
      {12, "12 ошибок", "12 errors"}, {21, "21 ошибка", "21 errors"}, {22, "22 ошибки", "22 errors"},
      {111, "111 ошибок", "111 errors"}, {101, "101 ошибка", "101 errors"},
  };
  for (const Case& c : cases) {
    SetLanguage(Language::Russian);
    EXPECT_EQ(Plural(c.n, "ошибка", "ошибки", "ошибок"), c.russian);
    SetLanguage(Language::English);
    EXPECT_EQ(Plural(c.n, "ошибка", "ошибки", "ошибок"), c.english);
  }
  SetLanguage(Language::Russian);
}

// The language part must end right after ru, which is why run is not Russian. The long name is the
// form Windows uses, and an empty name counts as English.
TEST_F(TrTest, RussianLocalesAndTheOthers) {
  struct Case {
    const char* name;
    Language language;
  };
  const Case cases[] = {
      {"ru", Language::Russian},          {"ru_RU.UTF-8", Language::Russian}, {"ru_UA", Language::Russian},
      {"ru-RU", Language::Russian},       {"Russian_Russia.1251", Language::Russian},
      {"en_US.UTF-8", Language::English}, {"C", Language::English},          {"C.UTF-8", Language::English},
      {"run", Language::English},         {"", Language::English},            {"POSIX", Language::English},
  };
  for (const Case& c : cases) EXPECT_EQ(LanguageOfLocale(c.name), c.language) << c.name;
}

// An empty value removes the variable on both branches: _putenv_s does that by itself, while
// elsewhere unsetenv has to be called.
void SetVariable(const char* name, const char* value) {
#ifdef _WIN32
  _putenv_s(name, value);
#else
  if (*value) {
    setenv(name, value, 1);
  } else {
    unsetenv(name);
  }
#endif
}

// The environment speaks first; without it, the locale the system keeps for the user.
TEST_F(TrTest, TheSystemsLocaleStandsInForAnEnvironmentThatSaysNothing) {
  std::string kept[3];
  const char* variables[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  for (int i = 0; i < 3; ++i) {
    const char* value = std::getenv(variables[i]);
    // Copied into a string at once, because the pointer from getenv may stop being valid when the
    // variable is changed. An unset variable is kept as an empty string, which SetVariable later
    // turns back into unset.
    kept[i] = value ? value : "";
    SetVariable(variables[i], "");
  }
  // With the three variables gone, the argument alone decides, and without an argument the answer
  // is English.
  EXPECT_EQ(LanguageFromEnvironment("ru-RU"), Language::Russian);
  EXPECT_EQ(LanguageFromEnvironment("en-GB"), Language::English);
  EXPECT_EQ(LanguageFromEnvironment(), Language::English);
  SetVariable("LANG", "en_US.UTF-8");
  // LANG now names a language, so it wins over the Russian locale passed in.
  EXPECT_EQ(LanguageFromEnvironment("ru-RU"), Language::English);
  // The checks above are expectations, not assertions, so a failed one still lets the test reach
  // this line and restore the environment for the tests that follow.
  for (int i = 0; i < 3; ++i) SetVariable(variables[i], kept[i].c_str());
}

}  // namespace
}  // namespace zr
