// A line that hands out the fuzzer's input as the unit's bytes, in small pieces; once
// the input is used up the link is stopped, so waits end at once instead of running out
// their time-outs. What the program sends is dropped.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "device/link.h"
#include "device/transport.h"

namespace zr::fuzz {

class FuzzLine : public Transport {
 public:
  FuzzLine(const uint8_t* data, size_t size, Link& link) : data_(data), size_(size), link_(link) {}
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
  Link& link_;
};

}  // namespace zr::fuzz
