// zrtool-device: zrtool's commands that talk to a unit over a serial port. zrtool runs
// it for them; it takes the same arguments.
#include <map>
#include <string>
#include <vector>

#include "cli.h"

int main(int argc, char** argv) {
  const std::map<std::string, zr::cli::Command> commands = {
      {"ports", zr::cli::CmdPorts},       {"info", zr::cli::CmdInfo},         {"upload", zr::cli::CmdUpload},
      {"download", zr::cli::CmdDownload}, {"read", zr::cli::CmdRead},         {"write", zr::cli::CmdWrite},
      {"firmware", zr::cli::CmdFirmware}, {"reset", zr::cli::CmdReset},       {"log", zr::cli::CmdLog},
      {"clock", zr::cli::CmdClock},       {"diff", zr::cli::CmdDiffUnit},     {"fleet", zr::cli::CmdFleet},
  };
  return zr::cli::RunHelper("zrtool-device", zr::cli::Program::Device, commands, argc, argv);
}
