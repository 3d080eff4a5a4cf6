// Conversion between WAV files and the unit's sound files (headerless IMA ADPCM,
// 8000 samples per second, high half of each byte first).
#pragma once

#include <cstdio>
#include <string>

#include "byte_stream.h"
#include "wav.h"

namespace zr {

enum class SoundDirection { ToUnit, FromUnit };

// Converts `source` into `target` and returns a result code (0, 201, 202, 203). The
// reason of a failure is put into `reason` when given. Progress lines go to `progress`
// (none when it is null). Memory use does not depend on the files.
int ConvertSound(InStream& source, OutStream& target, SoundDirection direction,
                 std::FILE* progress = stdout, std::string* reason = nullptr);

// Converts frames of `format` (as in a WAV file's data, with a frame at most 4 bytes)
// to the unit's format until `frames` ends; a result code as above. For sounds decoded
// on the way, whose length is known only at their end.
int ConvertFrames(InStream& frames, const WavFormat& format, OutStream& target, std::string* reason = nullptr);

}  // namespace zr
