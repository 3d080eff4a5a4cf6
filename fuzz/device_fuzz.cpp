// Feeds arbitrary unit bytes to the reply parser and to the YModem receiver: nothing may
// read past a buffer, hang, write outside its folder, or allocate by a size it was told.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "device/console.h"
#include "device/link.h"
#include "device/ymodem.h"

namespace {

// Hands out the input in small pieces; once it is used up the link is stopped, so the
// waits end at once instead of running out their time-outs.
class FuzzLine : public zr::Transport {
 public:
  FuzzLine(const uint8_t* data, size_t size, zr::Link& link) : data_(data), size_(size), link_(link) {}
  bool Write(std::string_view) override { return true; }
  bool ReadSome(std::string& out, std::chrono::milliseconds) override {
    if (pos_ >= size_) {
      link_.RequestStop();
      return false;
    }
    const size_t take = std::min<size_t>(size_ - pos_, 1 + data_[pos_] % 200);
    out.append(reinterpret_cast<const char*>(data_ + pos_), take);
    pos_ += take;
    return true;
  }
  void PurgeRead() override {}
  void Close() override {}

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
  zr::Link& link_;
};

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
  FuzzLine line(data, size, link);
  link.SetTransport(&line);
  std::string name;
  zr::ReceiveFile(link, Folder(), name, {});
  // Whatever was received stays inside the folder; clear it for the next input.
  for (const auto& entry : std::filesystem::directory_iterator(Folder())) std::filesystem::remove_all(entry.path());
  return 0;
}
