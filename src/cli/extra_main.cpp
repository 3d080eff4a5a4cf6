// zrtool-extra: zrtool's commands that need the big libraries (Graphviz for the call
// flow, Qt's text document and PDF writer for the report, libsndfile's decoders and
// espeak-ng for sounds). zrtool runs it for them; it
// takes the same arguments.
#include "cli.h"
#include "platform/platform.h"

int main(int argc, char** argv) {
  return zr::cli::RunHelper("zrtool-extra", zr::cli::Program::Extra, zr::cli::ExtraCommands(),
                            zr::ProgramArguments(argc, argv));
}
