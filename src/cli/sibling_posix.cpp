/*
 * Replaces the running process with the named program from ProgramFolder(), so on success nothing
 * after execv runs and the caller never gets control back.
 */
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "cli.h"
#include "i18n/tr.h"
#include "platform/platform.h"

namespace zr::cli {

int RunSibling(const char* program, const std::vector<std::string>& args) {
  const std::filesystem::path tool = ProgramFolder() / program;
  std::vector<char*> argv = {const_cast<char*>(tool.c_str())};
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  // execv finds the end of the arguments by this null.
  argv.push_back(nullptr);
  ::execv(tool.c_str(), argv.data());
  std::fprintf(stderr, Tr("zrtool: не удалось запустить %s: %s\n"), tool.c_str(), std::strerror(errno));
  return kUsage;
}

}  // namespace zr::cli
