// The block transfer inside " ul " and " dl ": YModem batch in its CRC form, both sides.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "link.h"
#include "i18n/tr.h"

namespace zr {

namespace ymodem {
inline constexpr uint8_t kSoh = 1, kStx = 2, kEot = 4, kAck = 6, kNak = 21, kCan = 24, kC = 'C';
}

// Statuses of receiving one block.
enum BlockStatus : int {
  kBlockOk = 200,
  kBlockCancelled = 201,
  kBlockEot = 202,
  kBlockNoStart = 203,
  kBlockBadStart = 204,
  kBlockCut = 205,
  kBlockBadNumber = 206,
  kBlockBadCrc = 207,
  kBlockStopped = 208,
};

// CRC-16 with polynomial 0x1021, initial 0, in the augmented table form: after the data
// two zero bytes are fed. A block followed by its CRC bytes gives 0.
class Crc16 {
 public:
  void Add(uint8_t byte);
  void Add(const uint8_t* data, size_t size) {
    for (size_t i = 0; i < size; ++i) Add(data[i]);
  }
  uint16_t Finish();  // feeds the two zero bytes
  uint16_t value() const { return crc_; }

 private:
  uint16_t crc_ = 0;
};
uint16_t CrcTableEntry(uint8_t index);

// Progress texts for the status bar, each starting with this ("Файл: ...").
inline constexpr const char* kFileProgressPrefix = TrLater("Файл: ");
using TransferProgress = std::function<void(const std::string&)>;

// The per cent at the end of a progress text ("Файл: x: 42%"), or -1.
int ProgressPercent(const std::string& text);

LinkResult SendBlock(Link& link, const uint8_t* data, size_t size, uint8_t number, bool isLong);
BlockStatus ReceiveBlock(Link& link, uint8_t expected, std::vector<uint8_t>& data, bool& isLong);

// The receiving side keeps whole 16-bit words: a file of `sent` bytes arrives with this
// many (an odd one a byte shorter). Everything that compares what a unit holds with what
// was sent goes by it.
inline constexpr uint64_t ArrivesAs(uint64_t sent) { return sent & ~uint64_t{1}; }

// Sends one file and the empty header that ends the batch. Any failure ends with CAN
// twice.
LinkResult SendFile(Link& link, const std::filesystem::path& path, const TransferProgress& progress);

// Receives one file into `folder`; its name in `name` (empty when the other side had
// nothing to send). A name with a folder part, "." or "..", or control characters is
// refused (CAN twice, UnsafeFileName): nothing the unit sends is written outside `folder`.
LinkResult ReceiveFile(Link& link, const std::filesystem::path& folder, std::string& name,
                const TransferProgress& progress);

}  // namespace zr
