// Reading PCM WAV files and writing the 16-bit mono 8000 Hz form.
#pragma once

#include <cstdint>
#include <string>

#include "byte_stream.h"

namespace zr {

// Result codes of the sound conversion.
enum SoundResult : int {
  kSoundOk = 0,
  kSoundNotRiff = 201,
  kSoundNotPcm = 202,
  kSoundBadData = 203,
};

struct WavFormat {
  uint16_t formatTag = 0;
  uint16_t channels = 0;
  uint32_t sampleRate = 0;
  uint32_t byteRate = 0;
  uint16_t blockAlign = 0;
  uint16_t bitsPerSample = 0;
};

struct WavHeader {
  int code = kSoundOk;
  std::string reason;  // in words, for people
  WavFormat format;
  uint32_t samples = 0;  // frames in the data chunk
};

// Reads up to the start of the samples.
WavHeader ReadWavHeader(InStream& in);

// The sample rates a sound can have. Outside them a header is damaged or made up, and a
// conversion would give nothing, or hundreds of megabytes from a few bytes.
inline constexpr double kLowestSoundRate = 1000;
inline constexpr double kHighestSoundRate = 384000;
// Empty for a rate a sound can have (NaN and infinity cannot); otherwise the reason.
std::string SoundRateRefusal(double rate);

// One sample (both channels added for stereo) as a real number; false on a failed read.
inline bool ReadWavSample(InStream& in, const WavFormat& format, double& sample) {
  uint8_t block[4];
  if (!in.Read(block, format.blockAlign)) return false;
  auto channel = [&](int at) -> double {
    if (format.bitsPerSample <= 8) return (static_cast<int>(block[at]) - 128) * 256;
    return static_cast<int16_t>(static_cast<uint16_t>(block[at] | block[at + 1] << 8));
  };
  sample = channel(0);
  if (format.channels == 2) sample += channel(format.blockAlign / 2);
  return true;
}

// The 44-byte header of a 16-bit mono 8000 Hz file with `dataBytes` of samples.
void WriteWavHeader(OutStream& out, uint32_t dataBytes);

}  // namespace zr
