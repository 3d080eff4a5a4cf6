// zrtool: the command-line front end.
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "cli.h"

int main(int argc, char** argv) {
  using Command = int (*)(const std::vector<std::string>&);
  const std::map<std::string, Command> commands = {
      {"schema", zr::cli::CmdSchema},
      {"check", zr::cli::CmdCheck},
      {"tokens", zr::cli::CmdTokens},
      {"new", zr::cli::CmdNew},
      {"show", zr::cli::CmdShow},
      {"get", zr::cli::CmdGet},
      {"set", zr::cli::CmdSet},
      {"diff", zr::cli::CmdDiff},
      {"convert", zr::cli::CmdConvert},
      {"ports", zr::cli::CmdPorts},
      {"info", zr::cli::CmdInfo},
      {"upload", zr::cli::CmdUpload},
      {"download", zr::cli::CmdDownload},
      {"read", zr::cli::CmdRead},
      {"write", zr::cli::CmdWrite},
      {"firmware", zr::cli::CmdFirmware},
      {"reset", zr::cli::CmdReset},
      {"log", zr::cli::CmdLog},
      {"clock", zr::cli::CmdClock},
  };
  if (argc < 2) return zr::cli::Usage();
  const std::string name = argv[1];
  if (name == "--help" || name == "-h" || name == "help") {
    zr::cli::Usage();
    return zr::cli::kOk;
  }
  auto it = commands.find(name);
  if (it == commands.end()) return zr::cli::Usage("unknown command " + name);
  return it->second(std::vector<std::string>(argv + 2, argv + argc));
}
