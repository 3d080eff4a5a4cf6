// zrtool-device: zrtool's commands that talk to a unit over a serial port. zrtool runs
// it for them; it takes the same arguments.
#include "cli.h"
#include "platform/platform.h"

int main(int argc, char** argv) {
  return zr::cli::RunHelper("zrtool-device", zr::cli::Program::Device, zr::cli::DeviceCommands(),
                            zr::ProgramArguments(argc, argv));
}
