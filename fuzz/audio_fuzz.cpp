// Feeds arbitrary bytes to the WAV reader and both conversions: nothing may read past
// a buffer, hang, or allocate by a size taken from the data.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "audio/convert.h"

namespace {

// A low sample rate makes up to 8000 outputs of one input: an input that would make more
// than this (4 s at 8 kHz) is read as far as its header only, or the search slows to a crawl on the
// same few paths. The converter still takes every rate.
constexpr uint64_t kMostOutputs = uint64_t{1} << 15;

bool OutputBounded(const uint8_t* data, size_t size) {
  zr::InStream probe(data, size);
  const zr::WavHeader header = zr::ReadWavHeader(probe);
  if (header.code != zr::kSoundOk || header.format.sampleRate == 0) return true;
  const uint64_t frames = std::min<uint64_t>(header.samples, size);
  return frames * 8000 / header.format.sampleRate <= kMostOutputs;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (OutputBounded(data, size)) {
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
