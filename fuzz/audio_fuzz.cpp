// Feeds arbitrary bytes to the WAV reader and both conversions: nothing may read past
// a buffer, hang, or allocate by a size taken from the data.
#include <cstddef>
#include <cstdint>

#include "audio/convert.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  {
    zr::InStream in(data, size);
    zr::OutStream out(static_cast<std::string*>(nullptr));
    zr::ConvertSound(in, out, zr::SoundDirection::ToUnit, nullptr);
  }
  {
    zr::InStream in(data, size);
    zr::OutStream out(static_cast<std::string*>(nullptr));
    zr::ConvertSound(in, out, zr::SoundDirection::FromUnit, nullptr);
  }
  return 0;
}
