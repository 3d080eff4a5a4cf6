// SHA-256, for storing message files by their content: two files with the same hash are
// the same file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zr {

class Sha256 {
 public:
  Sha256();
  void Add(std::string_view bytes);
  // The digest as 64 lower-case hex digits; the object is spent afterwards.
  std::string HexDigest();

 private:
  void Block(const unsigned char* block);

  uint32_t state_[8];
  unsigned char buffer_[64];
  size_t buffered_ = 0;
  uint64_t length_ = 0;  // bytes added
};

std::string Sha256Hex(std::string_view bytes);

}  // namespace zr
