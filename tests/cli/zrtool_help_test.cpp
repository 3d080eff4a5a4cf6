// What zrtool tells a user who typed something not quite right: one command's usage,
// the nearest names, actions in words, and refusals before anything is touched.
#include <gtest/gtest.h>

#include "run_tool.h"
#include "temp_dir.h"

namespace zr {
namespace {

test::ToolResult Zrtool(const std::vector<std::string>& args) { return test::RunTool(ZRTOOL_PATH, args); }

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
