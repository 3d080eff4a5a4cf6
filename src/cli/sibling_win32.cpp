// zrtool.exe holds the commands that talk to a unit itself (no Qt to keep out of the
// plain commands here). What needs the big libraries is not in the Windows build.
#include <cstdio>

#include "cli.h"
#include "i18n/tr.h"

namespace zr::cli {
namespace {

int NotInThisBuild(const std::string& command, const std::string& needs) {
  std::fprintf(stderr, Tr("zrtool: команды %s в сборке для Windows нет: ей нужны %s\n"), command.c_str(), needs.c_str());
  return kUsage;
}

}  // namespace

int RunSibling(const char* program, const std::vector<std::string>& args) {
  if (std::string(program) == "zrtool-device") {
    std::vector<std::string> arguments = {program};
    arguments.insert(arguments.end(), args.begin(), args.end());
    return RunHelper("zrtool", Program::Device, DeviceCommands(), arguments);
  }
  return NotInThisBuild(args.empty() ? program : args.front(), Tr("Graphviz, Qt, libsndfile или espeak-ng"));
}

// The fleet keeps its backups with libgit2 and its passwords with libsecret.
int CmdFleet(const std::vector<std::string>&) { return NotInThisBuild("fleet", Tr("libgit2 и libsecret")); }

}  // namespace zr::cli
