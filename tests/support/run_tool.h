// Runs a program of ours as a user would and collects what it printed.
#pragma once

#ifndef _WIN32
#include <sys/wait.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace zr::test {

struct ToolResult {
  int exit = -1;
  std::string out;
  std::string err;
};

inline std::string ShellQuote(const std::string& arg) {
  std::string quoted = "'";
  for (char c : arg) {
    if (c == '\'') {
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

inline std::string ReadWhole(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every file under `folder` by its relative path, with its bytes.
inline std::map<std::string, std::string> FolderFiles(const std::filesystem::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) files[entry.path().lexically_relative(folder).string()] = ReadWhole(entry.path());
  }
  return files;
}

#ifndef _WIN32  // through the POSIX shell; the Windows build's tests run no program of ours
inline ToolResult RunTool(const std::string& program, const std::vector<std::string>& args,
                          const std::string& input = "") {
  const auto dir = std::filesystem::temp_directory_path() /
                   ("zr-run-" + std::to_string(::getpid()) + "-" + std::to_string(std::rand()));
  std::filesystem::create_directories(dir);
  std::string command = ShellQuote(program);
  for (const auto& arg : args) command += " " + ShellQuote(arg);
  {
    std::ofstream(dir / "in", std::ios::binary) << input;
  }
  command += " <" + ShellQuote((dir / "in").string()) + " >" + ShellQuote((dir / "out").string()) +
             " 2>" + ShellQuote((dir / "err").string());
  ToolResult result;
  const int status = std::system(command.c_str());
  result.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.out = ReadWhole(dir / "out");
  result.err = ReadWhole(dir / "err");
  std::filesystem::remove_all(dir);
  return result;
}
#endif

}  // namespace zr::test
