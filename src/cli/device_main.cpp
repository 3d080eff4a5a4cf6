// zrtool-device: zrtool's commands that talk to a unit over a serial port. zrtool runs
// it for them; it takes the same arguments.
#include <map>
#include <string>
#include <vector>

#include <cstdio>

#include "cli.h"
#include "version/version.h"

int main(int argc, char** argv) {
  using Command = int (*)(const std::vector<std::string>&);
  const std::map<std::string, Command> commands = {
      {"ports", zr::cli::CmdPorts},       {"info", zr::cli::CmdInfo},         {"upload", zr::cli::CmdUpload},
      {"download", zr::cli::CmdDownload}, {"read", zr::cli::CmdRead},         {"write", zr::cli::CmdWrite},
      {"firmware", zr::cli::CmdFirmware}, {"reset", zr::cli::CmdReset},       {"log", zr::cli::CmdLog},
      {"clock", zr::cli::CmdClock},       {"diff", zr::cli::CmdDiffUnit},
  };
  if (argc < 2) return zr::cli::Usage();
  if (std::string(argv[1]) == "--version") {
    std::printf("%s\n", zr::VersionLine("zrtool-device").c_str());
    return zr::cli::kOk;
  }
  auto it = commands.find(argv[1]);
  if (it == commands.end()) return zr::cli::Usage(std::string("неизвестная команда ") + argv[1]);
  return it->second(std::vector<std::string>(argv + 2, argv + argc));
}
