// zrtool.exe holds every command itself: Windows loads the libraries of a program as it
// starts it whatever it is asked, so two more programs would save the plain commands
// nothing, and each would carry its own copy of the core.
#include "cli.h"

namespace zr::cli {

int RunSibling(const char* program, const std::vector<std::string>& args) {
  std::vector<std::string> arguments = {program};
  arguments.insert(arguments.end(), args.begin(), args.end());
  if (std::string(program) == "zrtool-device") return RunHelper("zrtool", Program::Device, DeviceCommands(), arguments);
  return RunHelper("zrtool", Program::Extra, ExtraCommands(), arguments);
}

}  // namespace zr::cli
