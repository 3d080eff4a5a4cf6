// What the message editors need to know of a sound before it goes to the unit: whether
// the converter takes it (and why not), how long it is, and how it will sound there.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "wav.h"

namespace zr {

struct SoundInfo {
  int code = kSoundOk;  // the converter's result code; kSoundOk when it takes the file
  std::string reason;   // in words, when it does not
  WavFormat format;
  uint32_t samples = 0;
  uint64_t dataOffset = 0;  // where the samples start in the file
  double Seconds() const { return format.sampleRate ? static_cast<double>(samples) / format.sampleRate : 0; }
  // Bytes the sound takes on the unit: 8000 samples a second, four bits each.
  uint64_t UnitBytes() const;
};

// Reads the header as the converter does; a file that cannot be opened is kSoundNotRiff.
SoundInfo InspectSound(const std::filesystem::path& file);

// The exact size of the file the converter makes of `source` for the unit; nullopt (the
// reason in `reason`) when it refuses the file.
std::optional<uint64_t> UnitSize(const std::filesystem::path& source, std::string* reason = nullptr);

// Writes into `target` the sound as callers will hear it: `source` converted for the
// unit and back, by the same converter the transfers use. Returns its result code.
int PreviewAsOnUnit(const std::filesystem::path& source, const std::filesystem::path& target,
                    std::string* reason = nullptr);

}  // namespace zr
