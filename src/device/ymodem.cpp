/*
 * Carries one file each way over a Link in numbered, CRC-checked blocks, and reports how far it
 * got as text. SendFile and ReceiveFile run the conversation on top of SendBlock and ReceiveBlock,
 * which handle a single block. The order is fixed: header block 0 with name and size, data from
 * block 1, an end byte, then an empty header that closes the batch. The block functions report a
 * failure without cancelling; telling the peer to give up is left to the file functions.
 */
#include "ymodem.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <memory>

#include "console.h"
#include "model/field_types.h"
#include "i18n/tr.h"
#include "platform/path_text.h"
#include "platform/platform.h"

namespace zr {

using namespace ymodem;

namespace {

// Each entry is what its index leaves behind when shifted out of the top byte. For index 1 the
// register starts at 0x0100, reaches 0x8000 after seven shifts, and the eighth pushes the bit out
// and leaves 0x1021.
constexpr std::array<uint16_t, 256> MakeTable() {
  std::array<uint16_t, 256> table{};
  for (int i = 0; i < 256; ++i) {
    uint16_t crc = static_cast<uint16_t>(i << 8);
    for (int bit = 0; bit < 8; ++bit) crc = static_cast<uint16_t>(crc & 0x8000 ? (crc << 1) ^ 0x1021 : crc << 1);
    table[i] = crc;
  }
  return table;
}

constexpr std::array<uint16_t, 256> kTable = MakeTable();

void Cancel(Link& link) { link.Write(std::string(2, static_cast<char>(kCan))); }

void Send(Link& link, uint8_t byte) { link.Write(std::string(1, static_cast<char>(byte))); }

std::string Percent(uint64_t part, uint64_t whole) {
  return std::to_string(whole == 0 ? 100 : std::min<uint64_t>(100, part * 100 / whole)) + "%";
}

// A read that failed mid-transfer: the user's stop stays a stop, and a connection that is
// gone stays so; anything else is no response.
LinkResult ReadFailure(LinkResult code) {
  return code == LinkResult::Stopped || code == LinkResult::LineDropped || code == LinkResult::Flooded ? code
                                                                                                      : LinkResult::NoResponse;
}

}  // namespace

uint16_t CrcTableEntry(uint8_t index) { return kTable[index]; }

// The top byte leaves through the table while the new one enters at the bottom, so a byte has its
// full effect only after two more. The single byte 0x01 gives 0x0001, and the two zeros of Finish
// turn that into 0x0100 and then 0x1021. Feeding 0x01, 0x10, 0x21 instead ends at 0.
void Crc16::Add(uint8_t byte) {
  crc_ = static_cast<uint16_t>(kTable[crc_ >> 8] ^ static_cast<uint16_t>(crc_ << 8) ^ byte);
}

uint16_t Crc16::Finish() {
  Add(0);
  Add(0);
  return crc_;
}

int ProgressPercent(const std::string& text) {
  if (text.size() < 2 || text.back() != '%') return -1;
  // Finds the last character before the sign that is not a digit. For digits alone, such as "42%",
  // there is none, and npos + 1 wraps to 0, so the number starts at the first character.
  const size_t start = text.find_last_not_of("0123456789", text.size() - 2);
  if (start == text.size() - 2) return -1;
  return std::stoi(text.substr(start + 1, text.size() - start - 2));
}

LinkResult SendBlock(Link& link, const uint8_t* data, size_t size, uint8_t number, bool isLong) {
  const size_t length = isLong ? 1024 : 128;
  std::string block;
  block.reserve(length + 5);
  block += static_cast<char>(isLong ? kStx : kSoh);
  block += static_cast<char>(number);
  block += static_cast<char>(255 - number);
  Crc16 crc;
  for (size_t i = 0; i < length; ++i) {
    const uint8_t byte = i < size ? data[i] : 0;
    block += static_cast<char>(byte);
    crc.Add(byte);
  }
  const uint16_t sum = crc.Finish();
  block += static_cast<char>(sum >> 8);
  block += static_cast<char>(sum & 0xFF);
  for (int attempt = 0; attempt < 10; ++attempt) {
    link.Write(block);
    // Only ACK, CAN or NAK is an answer: other bytes, such as a "C" the receiver repeated while
    // waiting, are skipped without sending the block again. A NAK leads to the next attempt, ten
    // in all.
    for (;;) {
      uint8_t reply;
      const LinkResult read = link.ReadByte(5000, reply);
      if (read != LinkResult::Done) return read;
      if (reply == kAck) return LinkResult::Done;
      if (reply == kCan) return LinkResult::CancelledByPeer;
      if (reply == kNak) break;
    }
  }
  return LinkResult::TooManyFailures;
}

// A dropped line has no status of its own: it comes back as kBlockNoStart or kBlockCut, so the
// caller has to ask link.Dropped(). Only a stop is told apart.
BlockStatus ReceiveBlock(Link& link, uint8_t expected, std::vector<uint8_t>& data, bool& isLong) {
  uint8_t first;
  LinkResult read = link.ReadByte(1000, first);
  if (read == LinkResult::Stopped) return kBlockStopped;
  if (read != LinkResult::Done) return kBlockNoStart;
  if (first == kEot) return kBlockEot;
  if (first == kCan) return kBlockCancelled;
  // The rest of a rejected block is of no use; drop what already arrived of it too,
  // so that its bytes are not taken for the start of the next one.
  auto reject = [&](BlockStatus status) {
    link.PurgeRead();
    link.ClearBuffer();
    return status;
  };
  if (first != kSoh && first != kStx) return reject(kBlockBadStart);
  isLong = first == kStx;
  const size_t length = isLong ? 1024 : 128;
  auto next = [&](uint8_t& byte) {
    read = link.ReadByte(1000, byte);
    return read == LinkResult::Done;
  };
  auto cut = [&] { return read == LinkResult::Stopped ? kBlockStopped : kBlockCut; };
  uint8_t number, complement;
  if (!next(number) || !next(complement)) return cut();
  if (number != expected || static_cast<uint8_t>(255 - number) != complement) return reject(kBlockBadNumber);
  data.resize(length);
  Crc16 crc;
  for (size_t i = 0; i < length + 2; ++i) {
    uint8_t byte;
    if (!next(byte)) return cut();
    if (i < length) data[i] = byte;
    crc.Add(byte);
  }
  return crc.value() == 0 ? kBlockOk : reject(kBlockBadCrc);
}

LinkResult SendFile(Link& link, const std::filesystem::path& path, const TransferProgress& progress) {
  std::ifstream file(path, std::ios::binary);
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (!file || ec) return LinkResult::NoFile;
  const std::string name = TextOf(path.filename());
  if (progress) progress(Tr(kFileProgressPrefix) + name + ": " + std::to_string(size) + Tr(" байт"));
  auto fail = [&](LinkResult code) {
    Cancel(link);
    return code;
  };
  std::string header = ToWire(name);
  header += '\0';
  header += std::to_string(size);
  LinkResult result = SendBlock(link, reinterpret_cast<const uint8_t*>(header.data()), header.size(), 0, false);
  if (result != LinkResult::Done) return fail(result);
  std::vector<uint8_t> block(1024);
  // Rounded up: 2500 bytes make 3 blocks. An empty file makes none, so the division by size below
  // is not reached.
  const uint64_t blocks = (size + 1023) / 1024;
  for (uint64_t i = 1; i <= blocks; ++i) {
    // The last read may be short; clearing first keeps the previous block's bytes out of its tail.
    std::fill(block.begin(), block.end(), 0);
    file.read(reinterpret_cast<char*>(block.data()), 1024);
    result = SendBlock(link, block.data(), 1024, static_cast<uint8_t>(i), true);
    if (result != LinkResult::Done) return fail(result);
    // A block is 1024 bytes, hence 102400 for per cent: of 2500 bytes, block 1 gives 40, block 2
    // gives 81, and block 3 gives 122, held to 100.
    if (progress) progress(Tr(kFileProgressPrefix) + name + ": " + std::to_string(std::min<uint64_t>(100, i * 102400 / size)) + "%");
  }
  bool acknowledged = false;
  for (int eot = 0; eot < 10 && !acknowledged; ++eot) {
    Send(link, kEot);
    // Only a refusal asks for the end again: a late "C" the receiver repeated while it
    // waited for the data is no answer, and an end sent for it would be acknowledged
    // after the batch's closing header, which then seems taken when it was not.
    for (uint8_t reply = 0; reply != kAck && reply != kNak;) {
      const LinkResult read = link.ReadByte(5000, reply);
      if (read != LinkResult::Done) return fail(ReadFailure(read));
      if (reply == kCan) return fail(LinkResult::CancelledByPeer);
      acknowledged = reply == kAck;
    }
  }
  if (!acknowledged) return fail(LinkResult::TooManyFailures);
  for (uint8_t reply = 0; reply != kC;) {
    const LinkResult read = link.ReadByte(5000, reply);
    if (read != LinkResult::Done) return fail(ReadFailure(read));
  }
  const uint8_t empty[1] = {0};
  result = SendBlock(link, empty, 0, 0, false);
  return result == LinkResult::Done ? LinkResult::Done : fail(result);
}

LinkResult ReceiveFile(Link& link, const std::filesystem::path& folder, std::string& name,
                const TransferProgress& progress) {
  link.PurgeRead();
  link.ClearBuffer();
  name.clear();
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(nullptr, std::fclose);
  auto cancel = [&](LinkResult code) {
    Cancel(link);
    link.PurgeRead();
    file.reset();
    return code;
  };
  std::vector<uint8_t> data;
  bool isLong = false;
  int failures = 0;
  int requests = 0;
  for (;;) {
    Send(link, kC);
    const BlockStatus status = ReceiveBlock(link, 0, data, isLong);
    if (status == kBlockOk) break;
    if (status == kBlockEot) return LinkResult::Done;
    if (status == kBlockCancelled) return cancel(LinkResult::CancelledByPeer);
    if (status == kBlockStopped) return cancel(LinkResult::Stopped);
    if (link.Dropped()) return cancel(link.Gone());
    // Silence or a stray byte means no header has begun: "C" is sent again, ten times in all. A
    // damaged header shows the sender is there, so it counts as a failure and the requests start
    // over.
    if (status == kBlockNoStart || status == kBlockBadStart) {
      if (++requests >= 10) return cancel(LinkResult::NoHeader);
      continue;
    }
    if (++failures > 9) return cancel(LinkResult::TooManyFailures);
    Send(link, kNak);
    requests = 0;
  }
  // Header: the name up to its zero byte, then the size in decimal digits; a peer may
  // add blanks and more fields after them. An empty name ends the batch.
  if (data[0] == 0) {
    Send(link, kAck);
    return LinkResult::Done;
  }
  const auto nameEnd = std::find(data.begin(), data.end(), 0);
  const std::string received = FromWire(std::string(data.begin(), nameEnd));
  uint64_t size = 0;
  for (auto it = nameEnd == data.end() ? nameEnd : nameEnd + 1; it != data.end() && *it >= '0' && *it <= '9'; ++it) {
    // The cap keeps size * 10 from overflowing however many digits come.
    size = std::min<uint64_t>(size * 10 + (*it - '0'), uint64_t{1} << 48);
  }
  if (!IsPlainFileName(received)) return cancel(LinkResult::UnsafeFileName);
  if (progress) progress(Tr(kFileProgressPrefix) + received + ": " + std::to_string(size) + Tr(" байт"));
  const std::filesystem::path target = folder / PathOf(received);
  std::error_code ec;
  std::filesystem::remove(target, ec);
  file.reset(OpenFile(target, "wb"));
  if (!file) return cancel(LinkResult::NoFile);
  name = received;
  // The header is acknowledged only once the file is open, so a target that cannot be written ends
  // the transfer before data flows. The "C" then asks for block 1.
  Send(link, kAck);
  Send(link, kC);
  uint8_t expected = 1;
  uint64_t count = 0;
  failures = 0;
  for (;;) {
    const BlockStatus status = ReceiveBlock(link, expected, data, isLong);
    if (status == kBlockOk) {
      // The file is cut at the size of the header, in whole 16-bit samples.
      const uint64_t take = ArrivesAs(std::min<uint64_t>(size - count, data.size()));
      // count never passes size, so size - count cannot wrap. A header size of 2501 takes 1024,
      // 1024 and then 452 of the 453 bytes left; the rest of the last block is padding.
      if (std::fwrite(data.data(), 1, take, file.get()) != take) return cancel(LinkResult::NoFile);
      count = std::min<uint64_t>(count + data.size(), size);
      expected = static_cast<uint8_t>(expected + 1);
      failures = 0;
      // Sent after the write, so a block that fwrite did not take is never confirmed.
      Send(link, kAck);
      if (progress) progress(Tr(kFileProgressPrefix) + received + ": " + Percent(count, size));
    } else if (status == kBlockEot) {
      Send(link, kAck);
      Send(link, kC);
      // Takes the empty header that closes the batch. Its status is not looked at, because the
      // data is already in.
      ReceiveBlock(link, 0, data, isLong);
      Send(link, kAck);
      file.reset();
      if (progress) progress(Tr(kFileProgressPrefix) + received + Tr(": загрузка завершена"));
      return LinkResult::Done;
    } else if (status == kBlockCancelled) {
      return cancel(LinkResult::CancelledByPeer);
    } else if (status == kBlockStopped) {
      return cancel(LinkResult::Stopped);
    } else if (link.Dropped()) {
      return cancel(link.Gone());
    } else {
      // Counts failures in a row, since a good block resets it; the tenth gives up.
      if (++failures > 9) return cancel(LinkResult::TooManyFailures);
      Send(link, kNak);
    }
  }
}

}  // namespace zr
