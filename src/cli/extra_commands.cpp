/*
 * Builds the name-to-handler table once, on the first call; `convert` maps to CmdConvertDecoded
 * here, not to main.cpp's CmdConvert.
 */
#include "cli.h"

namespace zr::cli {

const std::map<std::string, Command>& ExtraCommands() {
  static const std::map<std::string, Command> commands = {
      {"flow", CmdFlow},   {"report", CmdReport},           {"say", CmdSay},
      {"attach", CmdAttach}, {"convert", CmdConvertDecoded}, {"fleet", CmdFleetReport},
  };
  return commands;
}

}  // namespace zr::cli
