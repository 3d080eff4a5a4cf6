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
      {"call", zr::cli::CmdCall},
      {"history", zr::cli::CmdHistory},
      {"convert", zr::cli::CmdConvert},
  };
  if (!zr::cli::DispatchMatchesTable(zr::cli::Program::Zrtool, commands)) return zr::cli::kInternal;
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
  const zr::cli::CommandRow* row = zr::cli::FindCommand(name);
  if (!row) return zr::cli::Usage(zr::Tr("неизвестная команда ") + name);
  // The fleet's report is a document (Qt Gui, the extra tool's); its other commands talk to units.
  if (name == "fleet" && argc > 2 && std::strcmp(argv[2], "report") == 0) return zr::cli::RunSibling("zrtool-extra", rest);
  if (row->program == zr::cli::Program::Device || (name == "diff" && port)) {
    return zr::cli::RunSibling("zrtool-device", rest);
  }
  if (row->program == zr::cli::Program::Extra) return zr::cli::RunSibling("zrtool-extra", rest);
  const auto it = commands.find(name);
  zr::cli::SetCommandName(name);
  return it->second(std::vector<std::string>(argv + 2, argv + argc));
}
