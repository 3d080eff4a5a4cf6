// What zrtool tells a user who typed something not quite right: one command's usage,
// the nearest names, actions in words, and refusals before anything is touched.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>
#include <tuple>

#include "cli/cli.h"
#include "run_tool.h"
#include "temp_dir.h"

namespace zr {
namespace {

test::ToolResult Zrtool(const std::vector<std::string>& args) { return test::RunTool(ZRTOOL_PATH, args); }

// One table names zrtool's commands: each reaches a program that runs it (each program
// refuses to start when its own list differs from the table), and the completions of
// bash, zsh and fish and the manual page offer exactly these.
TEST(ZrtoolHelp, TheCommandTableIsWhatTheProgramsRunTheCompletionAndTheManualOffer) {
  std::set<std::string> names;
  for (const cli::CommandRow& row : cli::CommandTable()) names.insert(row.name);
  ASSERT_GE(names.size(), 20u);
  for (const std::string& name : names) {
    const auto run = Zrtool({name, "--no-such-option"});
    EXPECT_EQ(run.err.find("неизвестная команда"), std::string::npos) << name << ": " << run.err;
    EXPECT_EQ(run.exit, 2) << name << ": " << run.err;
  }
  EXPECT_EQ(Zrtool({"diff", "--port", "/dev/null", "--no-such-option"}).exit, 2);

  // Each shell's list; fish offers --version and --help as options of their own.
  std::set<std::string> withOptions = names;
  withOptions.insert({"--version", "--help"});
  const std::tuple<const char*, const char*, std::set<std::string>> completions[] = {
      {"zrtool.bash", "commands=\"([^\"]*)\"", withOptions},
      {"zrtool.zsh", "commands=\"([^\"]*)\"", withOptions},
      {"zrtool.fish", "set -l commands ([^\n]*)", names}};
  for (const auto& [file, list, expected] : completions) {
    const std::string completion = test::ReadWhole(std::string(SOURCE_DIR) + "/packaging/" + file);
    std::smatch listed;
    ASSERT_TRUE(std::regex_search(completion, listed, std::regex(list))) << file;
    std::set<std::string> offered;
    std::istringstream words(listed[1].str());
    for (std::string word; words >> word;) offered.insert(word);
    EXPECT_EQ(offered, expected) << file;
  }

  // The manual's COMMANDS section: ".B one, two" heads each group.
  const std::string manual = test::ReadWhole(std::string(SOURCE_DIR) + "/packaging/zrtool.1");
  const size_t from = manual.find(".SH COMMANDS");
  ASSERT_NE(from, std::string::npos);
  const std::string section = manual.substr(from, manual.find(".SH ", from + 1) - from);
  std::set<std::string> described;
  const std::regex heading("\\.TP\n\\.B ([a-z, ]+)\n");
  for (auto it = std::sregex_iterator(section.begin(), section.end(), heading); it != std::sregex_iterator(); ++it) {
    std::istringstream group((*it)[1].str());
    for (std::string word; std::getline(group >> std::ws, word, ',');) described.insert(word);
  }
  EXPECT_EQ(described, names);
}

TEST(ZrtoolHelp, ACommandsHelpShowsThatCommandOnly) {
  for (const char* command : {"show", "read", "log"}) {
    auto help = Zrtool({command, "--help"});
    EXPECT_EQ(help.exit, 0) << command;
    EXPECT_EQ(help.out.rfind(std::string("использование: zrtool ") + command + " ", 0), 0u) << help.out;
    EXPECT_EQ(help.out.find("convert"), std::string::npos) << help.out;
  }
  EXPECT_NE(Zrtool({"read", "--help"}).out.find("--password X"), std::string::npos);
  EXPECT_EQ(Zrtool({"show", "-h"}).out.find("--password"), std::string::npos);  // not a device command
  EXPECT_NE(Zrtool({"--help"}).err.find("(zrtool COMMAND --help — об одной команде)"), std::string::npos);
}

// zrtool and the programs it runs for device, flow and sound commands speak the language of
// the messages' locale as POSIX orders it: LC_ALL, then LC_MESSAGES, then LANG.
TEST(ZrtoolHelp, TheLanguageFollowsTheLocale) {
  struct Case {
    std::vector<std::string> environment;
    bool english;
  };
  const Case cases[] = {
      {{"LC_ALL=", "LC_MESSAGES=en_US.UTF-8"}, true},
      {{"LC_ALL=", "LC_MESSAGES=", "LANG=ru_RU.UTF-8"}, false},
      {{"LC_ALL=C", "LC_MESSAGES=ru_RU.UTF-8"}, true},
      {{"LC_ALL=", "LC_MESSAGES=", "LANG="}, true},
  };
  struct Probe {
    std::vector<std::string> args;
    const char* english;
    const char* russian;
  };
  const Probe probes[] = {
      {{"schema", "SYSPARAM"}, "Setup password", "Пароль настройки"},
      {{"info"}, "zrtool: --port is needed", "zrtool: нужен --port"},
      {{"flow", "x.zrc"}, "one of --dot, --svg FILE, --pdf FILE is needed", "нужен один из --dot"},
  };
  for (const Case& c : cases) {
    for (const Probe& probe : probes) {
      std::vector<std::string> args = c.environment;
      args.push_back(ZRTOOL_PATH);
      args.insert(args.end(), probe.args.begin(), probe.args.end());
      const test::ToolResult run = test::RunTool("env", args);
      const std::string said = run.out + run.err;
      EXPECT_NE(said.find(c.english ? probe.english : probe.russian), std::string::npos)
          << testing::PrintToString(c.environment) << " " << probe.args[0] << ": " << said;
    }
  }
}

// Every program names the project's version and the commit it was built from; zrconfig
// does so without a display.
TEST(ZrtoolHelp, EveryProgramSaysItsVersionAndCommit) {
  const test::ToolResult git = test::RunTool("git", {"-C", SOURCE_DIR, "rev-parse", "--short=12", "HEAD"});
  const std::string commit = git.exit == 0 ? git.out.substr(0, 12) : "unknown";
  const std::string folder = std::filesystem::path(ZRTOOL_PATH).parent_path().string();
  const std::pair<std::string, std::string> programs[] = {
      {"zrtool", ZRTOOL_PATH},           {"zrtool-device", folder + "/zrtool-device"},
      {"zrtool-extra", folder + "/zrtool-extra"}, {"zr-sim", ZRSIM_PATH},
      {"zrconfig", ZRCONFIG_PATH},
  };
  for (const auto& [name, path] : programs) {
    const test::ToolResult r = test::RunTool("env", {"-u", "DISPLAY", "-u", "QT_QPA_PLATFORM", path, "--version"});
    EXPECT_EQ(r.exit, 0) << name << ": " << r.err;
    EXPECT_EQ(r.out.rfind(name + " " + ZR_VERSION + " (commit " + commit, 0), 0u) << r.out;
    EXPECT_EQ(r.out.back(), '\n') << name;
  }
}

TEST(ZrtoolHelp, UnknownNamesGetTheNearestOnes) {
  test::TempDir dir;
  const std::string file = (dir / "a.zrc").string();
  ASSERT_EQ(Zrtool({"new", file}).exit, 0);
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const Case cases[] = {
      {{"get", file, "MEN(1)", "Desc"}, "zrtool: нет таблицы MEN(1) (может быть, MENU(1), "},
      {{"get", file, "MENU(1)", "Dsc"}, "zrtool: в таблице MENU(1) нет поля Dsc (может быть, Desc?)\n"},
      // The first letter is the Cyrillic "С".
      {{"get", file, "SYSPARAM", "СodeXferCOCall"},
       "zrtool: в таблице SYSPARAM нет поля СodeXferCOCall (имелось в виду CodeXferCOCall? в СodeXferCOCall русская "
       "буква С)\n"},
      {{"get", file, "SYSPARAM", "Nothing"}, "zrtool: в таблице SYSPARAM нет поля Nothing\n"},
  };
  for (const Case& c : cases) {
    auto result = Zrtool(c.args);
    EXPECT_EQ(result.exit, 2);
    EXPECT_EQ(result.err.rfind(c.message, 0), 0u) << result.err;
  }
}

TEST(ZrtoolHelp, ShowDisplayGivesActionsInWords) {
  test::TempDir dir;
  const std::string file = (dir / "a.zrc").string();
  ASSERT_EQ(Zrtool({"new", file}).exit, 0);
  ASSERT_EQ(Zrtool({"set", file, "MENU(1)", "ActionTO", "21123", "MENU(1)", "ActionDTMF[1]", "03"}).exit, 0);
  auto shown = Zrtool({"show", file, "MENU(1)", "--display"});
  EXPECT_NE(shown.out.find("MENU(1) ActionTO=Перевести вызов на фиксированный  номер: 123\n"), std::string::npos)
      << shown.out;
  EXPECT_NE(shown.out.find("MENU(1) ActionDTMF[1]=Ошибка ввода\n"), std::string::npos);
  EXPECT_EQ(shown.out.find("=NULL"), std::string::npos);
}

// What show --display prints, set takes back: in either language, any letter case, the
// menu by number or by its description; the code stays a form too.
TEST(ZrtoolHelp, SetTakesActionsInWords) {
  test::TempDir dir;
  const std::string file = (dir / "a.zrc").string();
  ASSERT_EQ(Zrtool({"new", file}).exit, 0);
  ASSERT_EQ(Zrtool({"set", file, "MENU(3)", "Desc", "Продажи"}).exit, 0);
  struct Case {
    std::string words;
    std::string code;
  };
  const Case cases[] = {
      {"Перейти к другому меню: меню 3", "100300001"},
      {"перейти к ДРУГОМУ меню: 3 : Продажи профиль 10, язык 2", "100311012"},
      {"Go to another menu: menu 5 profile 2", "100510201"},
      {"Перейти к другому меню: продажи", "100300001"},
      {"Перейти к другому меню", "100000001"},
      {"Transfer the call to a fixed number: 201", "21201"},
      {"Перевести вызов на фиксированный номер: 201", "21201"},  // one space where the caption has two
      {"Ошибка ввода", "03"},
      {"100400002", "100400002"},
  };
  for (const Case& c : cases) {
    const auto set = Zrtool({"set", file, "MENU(0)", "ActionDTMF[1]", c.words});
    ASSERT_EQ(set.exit, 0) << c.words << ": " << set.err;
    EXPECT_EQ(Zrtool({"get", file, "MENU(0)", "ActionDTMF[1]"}).out, c.code + "\n") << c.words;
    // And back: the words shown are taken again as the same action.
    const std::string shown = Zrtool({"show", file, "MENU(0)", "--display"}).out;
    const size_t at = shown.find("ActionDTMF[1]=");
    const std::string words = shown.substr(at + 14, shown.find('\n', at) - at - 14);
    ASSERT_EQ(Zrtool({"set", file, "MENU(0)", "ActionDTMF[2]", words}).exit, 0) << words;
    EXPECT_EQ(Zrtool({"show", file, "MENU(0)", "--display"}).out.find("ActionDTMF[2]=" + words + "\n") !=
                  std::string::npos,
              true)
        << words;
  }
  // Refused: nothing changes, and the field's own kinds are pointed to.
  const struct {
    std::vector<std::string> args;
    std::string message;
  } refusals[] = {
      {{"MENU(0)", "ActionDTMF[1]", "Сварить кофе"}, "не действие этого поля (его действия: zrtool actions MENU(0) ActionDTMF[1])"},
      {{"MENU(0)", "ActionDTMF[1]", "Ошибка ввода: 5"}, "не действие этого поля"},
      {{"MENU(0)", "ActionDTMF[1]", "Перейти к другому меню: нигде"}, "не действие этого поля"},
      // The timeout's list has no kind that takes the caller's number.
      {{"MENU(0)", "ActionTO", "Перевести вызов на номер от пользователя"}, "не действие этого поля"},
      {{"MENU(0)", "ActionDTMF[1]", "Перевести вызов на фиксированный номер: 2x1"}, "ActionDTMF[1]"},
  };
  for (const auto& r : refusals) {
    std::vector<std::string> args = {"set", file};
    args.insert(args.end(), r.args.begin(), r.args.end());
    const auto refused = Zrtool(args);
    EXPECT_EQ(refused.exit, 1) << r.args[2];
    EXPECT_NE(refused.err.find(r.message), std::string::npos) << refused.err;
    EXPECT_EQ(Zrtool({"get", file, "MENU(0)", "ActionDTMF[1]"}).out, "100400002\n");
  }
  // check takes the same words without a file.
  const auto checked = Zrtool({"check", "MENU(0)", "ActionTO", "Вернуться к стартовому меню"});
  EXPECT_EQ(checked.exit, 0) << checked.err;
  EXPECT_EQ(checked.out, "13\n");
}

// The kinds a field takes, with codes and what follows the colon; the field's own list
// leaves out what it cannot take.
TEST(ZrtoolHelp, ActionsListsTheKindsAFieldTakes) {
  const auto all = Zrtool({"actions"});
  ASSERT_EQ(all.exit, 0) << all.err;
  EXPECT_NE(all.out.find("00\tДействие по умолчанию (из профиля)\n"), std::string::npos) << all.out;
  EXPECT_NE(all.out.find("10\tПерейти к другому меню: меню N или его описание"), std::string::npos) << all.out;
  EXPECT_NE(all.out.find("20\tПеревести вызов на номер от пользователя\n"), std::string::npos);
  const auto timeout = Zrtool({"actions", "MENU(0)", "ActionTO"});
  ASSERT_EQ(timeout.exit, 0);
  EXPECT_EQ(timeout.out.find("\n20\t"), std::string::npos) << timeout.out;
  EXPECT_NE(timeout.out.find("\n21\tПеревести вызов на фиксированный  номер: "), std::string::npos) << timeout.out;
  EXPECT_EQ(Zrtool({"actions", "MENU(0)", "Desc"}).exit, 2);
}

// A usage error is one line: what is wrong, and where the command's help is.
TEST(ZrtoolHelp, UsageErrorsAreOneLine) {
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  const Case cases[] = {
      {{"set", "a.zrc"}, "zrtool: не хватает аргументов (zrtool set --help)\n"},
      {{"get", "a.zrc", "T", "K", "extra"}, "zrtool: лишний аргумент extra (zrtool get --help)\n"},
      {{"set", "a.zrc", "T", "K", "V", "T2"}, "zrtool: после FILE.zrc значения идут тройками TABLE KEY VALUE (zrtool set --help)\n"},
      {{"show", "a.zrc", "--colour"}, "zrtool: неизвестный параметр --colour (zrtool show --help)\n"},
      {{"info", "--port"}, "zrtool: у --port нет значения (zrtool info --help)\n"},
      {{"clock"}, "zrtool: нужен --port (zrtool clock --help)\n"},
      {{"flow", "a.zrc"}, "zrtool: нужен один из --dot, --svg FILE, --pdf FILE (zrtool flow --help)\n"},
      {{"history", "forget"}, "zrtool: нужно list, show ID или restore ID FILE.zrc (zrtool history --help)\n"},
      {{"show", "a.zrc", "--dispaly"}, "zrtool: неизвестный параметр --dispaly (может быть, --display?) (zrtool show --help)\n"},
      {{"bogus"}, "zrtool: неизвестная команда bogus (zrtool --help — все команды)\n"},
      {{"fleet", "backup", "f.ini", "--jobs", "1.5"}, "zrtool: --jobs и --timeout принимают целое число (zrtool fleet backup --help)\n"},
      {{"fleet", "write", "f.ini", "--timeout", "30s"}, "zrtool: --jobs и --timeout принимают целое число (zrtool fleet write --help)\n"},
      {{"shw", "a.zrc"}, "zrtool: неизвестная команда shw (может быть, show?) (zrtool --help — все команды)\n"},
  };
  for (const Case& c : cases) {
    const auto r = Zrtool(c.args);
    EXPECT_EQ(r.exit, 2) << c.args[0];
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.out, "");
  }
}

// A password or serial number no unit could hold is refused by name, not by a crash, and
// the password is not repeated.
TEST(ZrtoolHelp, TheSimulatorRefusesValuesAUnitCouldNotHold) {
  const auto password = test::RunTool("env", {"LC_ALL=", "LC_MESSAGES=", "LANG=ru_RU.UTF-8", ZRSIM_PATH, "--password", "abc"});
  EXPECT_EQ(password.exit, 2);
  EXPECT_EQ(password.err.rfind("zr-sim: --password: ", 0), 0u) << password.err;
  EXPECT_EQ(password.err.find("abc"), std::string::npos) << password.err;
  const auto serial = test::RunTool(ZRSIM_PATH, {"--serial", "12ab"});
  EXPECT_EQ(serial.exit, 2) << serial.err;
  EXPECT_EQ(serial.err.rfind("zr-sim: --serial 12ab: ", 0), 0u) << serial.err;
}

// zr-sim's help is asked for: standard output, exit 0, the run's language.
TEST(ZrtoolHelp, SimulatorHelpFollowsTheLanguage) {
  const auto russian = test::RunTool("env", {"LC_ALL=", "LC_MESSAGES=", "LANG=ru_RU.UTF-8", ZRSIM_PATH, "--help"});
  EXPECT_EQ(russian.exit, 0);
  EXPECT_EQ(russian.out.rfind("использование: zr-sim ", 0), 0u) << russian.out;
  EXPECT_EQ(russian.err, "");
  const auto english = test::RunTool("env", {"LC_ALL=", "LC_MESSAGES=", "LANG=en_GB.UTF-8", ZRSIM_PATH, "--help"});
  EXPECT_EQ(english.exit, 0);
  EXPECT_EQ(english.out.rfind("usage: zr-sim ", 0), 0u) << english.out;
  EXPECT_NE(test::RunTool(ZRSIM_PATH, {"--no-such-option"}).exit, 0);
}

TEST(ZrtoolHelp, RefusalsBeforeTheUnitIsTouched) {
  test::TempDir dir;
  test::WriteBytes(dir / "zr44e1.bin", "");
  test::WriteBytes(dir / "image.bin", "data");
  // No port exists here: each is refused before one would be opened.
  const std::string port = (dir / "no-port").string();
  struct Case {
    std::vector<std::string> args;
    int exit;
    std::string message;
  };
  const Case cases[] = {
      {{"firmware", "--port", port, (dir / "zr44e1.bin").string()}, 1, "Файл прошивки пуст: "},
      {{"firmware", "--port", port, (dir / "zr44e9.bin").string()}, 1, "Файл не найден: "},
      {{"firmware", "--port", port, (dir / "image.bin").string()}, 2, "Чтобы загрузить, укажите --any-name."},
      {{"write", "--port", port, (dir / "a.zrc").string(), "--tables", ""}, 2, "в --tables нужна хотя бы одна таблица"},
  };
  for (const Case& c : cases) {
    auto result = Zrtool(c.args);
    EXPECT_EQ(result.exit, c.exit) << result.err;
    EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    EXPECT_EQ(result.err.find("Выключите"), std::string::npos);
    EXPECT_EQ(result.out.find("Выключите"), std::string::npos);
  }
}

}  // namespace
}  // namespace zr
