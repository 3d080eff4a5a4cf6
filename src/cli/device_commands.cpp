/*
 * Maps command names to the functions that carry them out against a unit; the table is built on
 * the first call and later calls return the same one.
 */
#include "cli.h"

namespace zr::cli {

const std::map<std::string, Command>& DeviceCommands() {
  static const std::map<std::string, Command> commands = {
      {"ports", CmdPorts},       {"info", CmdInfo},   {"upload", CmdUpload}, {"download", CmdDownload},
      {"read", CmdRead},         {"write", CmdWrite}, {"firmware", CmdFirmware}, {"reset", CmdReset},
      {"log", CmdLog},           {"clock", CmdClock}, {"diff", CmdDiffUnit}, {"fleet", CmdFleet},
  };
  return commands;
}

}  // namespace zr::cli
