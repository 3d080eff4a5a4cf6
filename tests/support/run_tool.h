// Runs a program of ours as a user would and collects what it printed.
#pragma once

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include "platform/win32_text.h"
#else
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

// Runs a program to its end with its three standard streams tied to files in a temporary folder,
// then hands back what those files hold. Both versions of RunTool keep the same order: write the
// input, quote the program and its arguments so that they arrive unchanged, start and wait, read
// the output, remove the folder. With files instead of pipes, a program that prints a lot to both
// streams cannot block on a reader that is not there yet. The exit code stays -1 where no ordinary
// one was obtained.
struct ToolResult {
  int exit = -1;
  std::string out;
  std::string err;
};

inline std::string ShellQuote(const std::string& arg) {
  std::string quoted = "'";
  for (char c : arg) {
    if (c == '\'') {
      // Inside single quotes the shell treats only the quote itself as special, so it is closed,
      // escaped and opened again: it's becomes 'it'\''s'.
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
  // An empty or missing file gives an empty string, so a caller cannot tell the two apart here.
  text << in.rdbuf();
  return text.str();
}

// Every file under `folder` by its relative path, with its bytes.
inline std::map<std::string, std::string> FolderFiles(const std::filesystem::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    // Folders themselves are not listed, so an empty one leaves no entry.
    if (entry.is_regular_file()) files[entry.path().lexically_relative(folder).string()] = ReadWhole(entry.path());
  }
  return files;
}

#ifdef _WIN32
// A Windows program's argument as the C runtime splits a command line again.
inline std::wstring WindowsQuote(const std::wstring& arg) {
  std::wstring quoted = L"\"";
  size_t backslashes = 0;
  for (const wchar_t c : arg) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // Backslashes are special only before a quote: a run of n becomes 2n+1 there, so one backslash
    // and a quote turn into three and the quote. Before any other character the run is kept as it
    // is.
    quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
    quoted += c;
    backslashes = 0;
  }
  // A run at the end is doubled, or its last backslash would escape the closing quote.
  return quoted.append(2 * backslashes, L'\\') + L"\"";
}

// The program with its standard streams in files of a folder of the test's.
inline ToolResult RunTool(const std::string& program, const std::vector<std::string>& args,
                          const std::string& input = "") {
  const auto dir = std::filesystem::temp_directory_path() /
                   ("zr-run-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(std::rand()));
  std::filesystem::create_directories(dir);
  { std::ofstream(dir / "in", std::ios::binary) << input; }
  SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
  const auto open = [&](const char* name, DWORD access, DWORD disposition) {
    return CreateFileW((dir / name).c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, disposition,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
  };
  HANDLE in = open("in", GENERIC_READ, OPEN_EXISTING), out = open("out", GENERIC_WRITE, CREATE_ALWAYS),
         err = open("err", GENERIC_WRITE, CREATE_ALWAYS);
  // The program goes first in the command line, as CreateProcessW gets no separate name; the
  // string is not const because that call may write into it.
  std::wstring command = WindowsQuote(WideOf(program));
  for (const auto& arg : args) command += L" " + WindowsQuote(WideOf(arg));
  STARTUPINFOW start{};
  start.cb = sizeof(start);
  start.dwFlags = STARTF_USESTDHANDLES;
  start.hStdInput = in, start.hStdOutput = out, start.hStdError = err;
  PROCESS_INFORMATION process{};
  ToolResult result;
  if (CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &start, &process)) {
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    result.exit = static_cast<int>(code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
  // Closed before the folder is removed, since Windows does not delete files held open without
  // delete sharing.
  CloseHandle(in), CloseHandle(out), CloseHandle(err);
  // Read as text, as on other systems: a console program's lines end in CR LF here.
  const auto text = [](std::string bytes) {
    std::string lines;
    for (size_t i = 0; i < bytes.size(); ++i) {
      // Only a CR right before an LF is dropped; a lone one stays.
      if (bytes[i] != '\r' || i + 1 >= bytes.size() || bytes[i + 1] != '\n') lines += bytes[i];
    }
    return lines;
  };
  result.out = text(ReadWhole(dir / "out"));
  result.err = text(ReadWhole(dir / "err"));
  std::filesystem::remove_all(dir);
  return result;
}
#else  // through the POSIX shell
inline ToolResult RunTool(const std::string& program, const std::vector<std::string>& args,
                          const std::string& input = "") {
  const auto dir = std::filesystem::temp_directory_path() /
                   ("zr-run-" + std::to_string(::getpid()) + "-" + std::to_string(std::rand()));
  std::filesystem::create_directories(dir);
  std::string command = ShellQuote(program);
  for (const auto& arg : args) command += " " + ShellQuote(arg);
  {
    // The unnamed stream is closed at the end of this statement, so the input is complete before
    // the shell opens it.
    std::ofstream(dir / "in", std::ios::binary) << input;
  }
  command += " <" + ShellQuote((dir / "in").string()) + " >" + ShellQuote((dir / "out").string()) +
             " 2>" + ShellQuote((dir / "err").string());
  ToolResult result;
  const int status = std::system(command.c_str());
  // This is the shell's status: 127 when it finds no such program, and -1 when the shell did not
  // exit normally.
  result.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.out = ReadWhole(dir / "out");
  result.err = ReadWhole(dir / "err");
  std::filesystem::remove_all(dir);
  return result;
}
#endif

}  // namespace zr::test
