// A program of ours run under a named locale (ru_RU.UTF-8, en_US.UTF-8), whether or not the
// machine has that locale: it is compiled once into a folder of the test's own (LOCPATH),
// so nothing of the system's is added or changed.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "run_tool.h"

namespace zr::test {

// "/usr/bin/env" arguments that run `program` with `args` under `locale` ("ru_RU").
inline std::vector<std::string> UnderLocale(const std::string& locale, const std::string& program,
                                            std::vector<std::string> args) {
  static const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("zr-locales-" + std::to_string(::getpid()));
  static std::map<std::string, bool> made;
  const std::string name = locale + ".UTF-8";
  if (!made[locale]) {
    std::filesystem::create_directories(folder);
    const ToolResult built = RunTool("/usr/bin/localedef", {"-i", locale, "-f", "UTF-8", (folder / name).string()});
    EXPECT_TRUE(std::filesystem::exists(folder / name / "LC_NUMERIC")) << built.err;
    made[locale] = true;
  }
  std::vector<std::string> command = {"LOCPATH=" + folder.string(), "LC_ALL=" + name, "LANG=" + name, program};
  command.insert(command.end(), args.begin(), args.end());
  return command;
}

}  // namespace zr::test
