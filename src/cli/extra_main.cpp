// zrtool-extra: zrtool's commands that need the big libraries (Graphviz for the call
// flow, Qt's text document and PDF writer for the report, libsndfile's decoders and
// espeak-ng for sounds). zrtool runs it for them; it
// takes the same arguments.
#include <map>
#include <string>
#include <vector>

#include "cli.h"
#include "platform/platform.h"

int main(int argc, char** argv) {
  const std::map<std::string, zr::cli::Command> commands = {
      {"flow", zr::cli::CmdFlow},
      {"report", zr::cli::CmdReport},
      {"say", zr::cli::CmdSay},
      {"attach", zr::cli::CmdAttach},
      {"convert", zr::cli::CmdConvertDecoded},
      {"fleet", zr::cli::CmdFleetReport},
  };
  return zr::cli::RunHelper("zrtool-extra", zr::cli::Program::Extra, commands, zr::ProgramArguments(argc, argv));
}
