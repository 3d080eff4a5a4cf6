// zrtool-extra: zrtool's commands that need the big libraries (Graphviz for the call
// flow, libsndfile's decoders and espeak-ng for sounds). zrtool runs it for them; it
// takes the same arguments.
#include <map>
#include <string>
#include <vector>

#include <cstdio>

#include "cli.h"
#include "version/version.h"

int main(int argc, char** argv) {
  using Command = int (*)(const std::vector<std::string>&);
  const std::map<std::string, Command> commands = {
      {"flow", zr::cli::CmdFlow},
      {"say", zr::cli::CmdSay},
      {"convert", zr::cli::CmdConvertDecoded},
  };
  if (argc < 2) return zr::cli::Usage();
  if (std::string(argv[1]) == "--version") {
    std::printf("%s\n", zr::VersionLine("zrtool-extra").c_str());
    return zr::cli::kOk;
  }
  auto it = commands.find(argv[1]);
  if (it == commands.end()) return zr::cli::Usage(std::string("неизвестная команда ") + argv[1]);
  return it->second(std::vector<std::string>(argv + 2, argv + argc));
}
