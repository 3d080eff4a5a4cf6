// zrtool: the command-line front end. The commands that talk to a unit live in a second
// program beside this one, zrtool-device, which this one becomes for them: the serial
// port needs Qt, and loading Qt would triple the memory of every other command. The call
// flow and the sound decoders and speech live in a third, zrtool-extra, for the same
// reason. (On Windows this one holds the device commands: its serial port has no Qt.)
#include <map>
#include <string>
#include <vector>

#include "cli.h"
#include "i18n/tr.h"
#include "platform/platform.h"
#include "version/version.h"

int main(int argc, char** argv) {
  zr::SetLanguage(zr::LanguageFromEnvironment(zr::UserLocaleName()));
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
      {"export", zr::cli::CmdExport},
      {"import", zr::cli::CmdImport},
      {"convert", zr::cli::CmdConvert},
  };
  if (!zr::cli::DispatchMatchesTable(zr::cli::Program::Zrtool, commands)) return zr::cli::kInternal;
  const std::vector<std::string> arguments = zr::ProgramArguments(argc, argv);
  if (arguments.size() < 2) return zr::cli::Usage();
  const std::string& name = arguments[1];
  if (name == "--version") {
    std::printf("%s\n", zr::VersionLine("zrtool").c_str());
    return zr::cli::kOk;
  }
  if (name == "--help" || name == "-h" || name == "help") {
    zr::cli::Usage();
    return zr::cli::kOk;
  }
  for (size_t i = 2; i < arguments.size(); ++i) {
    const std::string& arg = arguments[i];
    if ((arg == "--help" || arg == "-h") && zr::cli::CommandUsage(name)) return zr::cli::kOk;
  }
  // diff against a unit (--port) is the device tool's; diff of two files stays here.
  bool port = false;
  for (size_t i = 2; i < arguments.size(); ++i) port = port || arguments[i] == "--port";
  const std::vector<std::string> rest(arguments.begin() + 1, arguments.end());
  const zr::cli::CommandRow* row = zr::cli::FindCommand(name);
  if (!row) return zr::cli::UnknownCommand(name);
  // The fleet's report is a document (Qt Gui, the extra tool's); its other commands talk to units.
  if (name == "fleet" && arguments.size() > 2 && arguments[2] == "report") return zr::cli::RunSibling("zrtool-extra", rest);
  if (row->program == zr::cli::Program::Device || (name == "diff" && port)) {
    return zr::cli::RunSibling("zrtool-device", rest);
  }
  if (row->program == zr::cli::Program::Extra) return zr::cli::RunSibling("zrtool-extra", rest);
  const auto it = commands.find(name);
  zr::cli::SetCommandName(name);
  return it->second(std::vector<std::string>(arguments.begin() + 2, arguments.end()));
}
