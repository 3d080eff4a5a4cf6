// Feeds arbitrary unit bytes to the reply parser and to the YModem receiver: nothing may
// read past a buffer, hang, write outside its folder, or allocate by a size it was told.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "device/console.h"
#include "device/link.h"
#include "device/ymodem.h"
#include "fuzz_line.h"

namespace {

const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = [] {
    auto path = std::filesystem::temp_directory_path() / "zr-device-fuzz";
    std::filesystem::create_directories(path);
    return path;
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zr::ParseReply(std::string_view(reinterpret_cast<const char*>(data), size));
  zr::Link link;
  zr::fuzz::FuzzLine line(data, size, link);
  link.SetTransport(&line);
  std::string name;
  zr::ReceiveFile(link, Folder(), name, {});
  // Whatever was received stays inside the folder; clear it for the next input.
  for (const auto& entry : std::filesystem::directory_iterator(Folder())) std::filesystem::remove_all(entry.path());
  return 0;
}
