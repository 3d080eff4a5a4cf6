// WAV files built in memory, chunk by chunk, for tests.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace zr::test {

// Appends the low `bytes` bytes of `value`, lowest first, so 0x1234 in 2 bytes becomes 34 12.
// `bytes` must not exceed 4: a shift by 32 or more is undefined for this type.
inline void Le(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A negative `declared` writes the body's real size. Another value goes into the header as given,
// whatever the body holds, so a test can build a chunk whose size disagrees with its data.
inline std::string Chunk(const std::string& id, const std::string& body, int64_t declared = -1) {
  std::string out = id;
  Le(out, declared < 0 ? static_cast<uint32_t>(body.size()) : static_cast<uint32_t>(declared), 4);
  return out + body;
}

inline std::string Fmt(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t align, uint16_t bits) {
  std::string body;
  Le(body, tag, 2);
  Le(body, channels, 2);
  Le(body, rate, 4);
  // The byte rate is derived, not passed: 8000 frames of 4 bytes give 32000.
  Le(body, rate * align, 4);
  Le(body, align, 2);
  Le(body, bits, 2);
  return Chunk("fmt ", body);
}

inline std::string Samples16(const std::vector<int16_t>& samples) {
  std::string out;
  for (int16_t s : samples) Le(out, static_cast<uint16_t>(s), 2);
  return out;
}

inline std::string Riff(const std::string& chunks) {
  std::string out = "RIFF";
  // The size also counts the four letters "WAVE" that follow it, but not "RIFF" or itself.
  Le(out, static_cast<uint32_t>(chunks.size() + 4), 4);
  return out + "WAVE" + chunks;
}

// A plain 16-bit PCM file.
inline std::string Wav16(uint32_t rate, uint16_t channels, const std::vector<int16_t>& interleaved) {
  return Riff(Fmt(1, channels, rate, static_cast<uint16_t>(2 * channels), 16) +
              Chunk("data", Samples16(interleaved)));
}

// A full-scale 16-bit sine of `hz`, the same in every channel, `seconds` long.
inline std::string ToneWav(uint32_t rate, uint16_t channels, double seconds, double hz = 440) {
  std::vector<int16_t> samples;
  const auto frames = static_cast<size_t>(rate * seconds);
  for (size_t i = 0; i < frames; ++i) {
    const auto value = static_cast<int16_t>(32767 * std::sin(2 * 3.14159265358979 * hz * static_cast<double>(i) / rate));
    // One copy for each channel keeps the frames interleaved, as Wav16 takes them.
    samples.insert(samples.end(), channels, value);
  }
  return Wav16(rate, channels, samples);
}

// The samples of a 16-bit PCM WAV file, wherever its data chunk sits.
inline std::vector<int16_t> PcmSamples(const std::filesystem::path& wav) {
  std::ifstream in(wav, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  const std::string bytes = all.str();
  // The chunks begin after "RIFF", the size and "WAVE", 4 bytes each.
  size_t at = 12;
  while (at + 8 <= bytes.size()) {
    uint32_t size;
    std::memcpy(&size, bytes.data() + at + 4, 4);
    if (bytes.compare(at, 4, "data") == 0) {
      // A size larger than what is left of the file is cut to the bytes present, so the copy stays
      // inside `bytes`; halving drops an odd last byte.
      std::vector<int16_t> samples(std::min<size_t>(size, bytes.size() - at - 8) / 2);
      std::memcpy(samples.data(), bytes.data() + at + 8, samples.size() * 2);
      return samples;
    }
    at += 8 + size;
  }
  // Also the result for a file that could not be opened, since nothing was read from it.
  return {};
}

}  // namespace zr::test
