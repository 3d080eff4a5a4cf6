// zrtool: the command-line front end. The commands that talk to a unit live in a second
// program beside this one, zrtool-device, which this one becomes for them: the serial
// port needs Qt, and loading Qt would triple the memory of every other command. The call
// flow and the sound decoders and speech live in a third, zrtool-extra, for the same
// reason.
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "cli.h"
#include "i18n/tr.h"
#include "version/version.h"

int main(int argc, char** argv) {
  zr::SetLanguage(zr::LanguageFromEnvironment());
  const std::map<std::string, zr::cli::Command> commands = {
      {"schema", zr::cli::CmdSchema},
      {"check", zr::cli::CmdCheck},
      {"actions", zr::cli::CmdActions},
      {"tokens", zr::cli::CmdTokens},
      {"new", zr::cli::CmdNew},
      {"show", zr::cli::CmdShow},
      {"get", zr::cli::CmdGet},
      {"set", zr::cli::CmdSet},
      {"diff", zr::cli::CmdDiff},
      {"lint", zr::cli::CmdLint},
      {"history", zr::cli::CmdHistory},
      {"convert", zr::cli::CmdConvert},
  };
  if (argc < 2) return zr::cli::Usage();
  const std::string name = argv[1];
  if (name == "--version") {
    std::printf("%s\n", zr::VersionLine("zrtool").c_str());
    return zr::cli::kOk;
  }
  if (name == "--help" || name == "-h" || name == "help") {
    zr::cli::Usage();
    return zr::cli::kOk;
  }
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    if ((arg == "--help" || arg == "-h") && zr::cli::CommandUsage(name)) return zr::cli::kOk;
  }
  // diff against a unit (--port) is the device tool's; diff of two files stays here.
  bool port = false;
  for (int i = 2; i < argc; ++i) port = port || std::strcmp(argv[i], "--port") == 0;
  const std::vector<std::string> rest(argv + 1, argv + argc);
  if (zr::cli::IsDeviceCommand(name) || (name == "diff" && port)) return zr::cli::RunSibling("zrtool-device", rest);
  if (zr::cli::IsExtraCommand(name)) return zr::cli::RunSibling("zrtool-extra", rest);
  auto it = commands.find(name);
  if (it == commands.end()) return zr::cli::Usage(zr::Tr("неизвестная команда ") + name);
  zr::cli::SetCommandName(name);
  return it->second(std::vector<std::string>(argv + 2, argv + argc));
}
