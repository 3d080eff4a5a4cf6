/*
 * Answers questions about a sound before it is sent by running the converter's own code on it.
 * InspectSound reads only the header, which is enough for the length and a computed size. UnitSize
 * and PreviewAsOnUnit run the whole conversion: the first only counts the output, the second
 * decodes it again into a WAV.
 */
#include "sound_check.h"

#include <cstdio>
#include <memory>

#include "convert.h"
#include "i18n/tr.h"
#include "platform/platform.h"

namespace zr {

namespace {

struct Closer {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, Closer>;

File Open(const std::filesystem::path& path, const char* mode) { return File(OpenFile(path, mode)); }

}  // namespace

// Widened before multiplying: a minute at 44100 Hz is 2646000 samples, and 2646000 * 8000 does not
// fit in 32 bits. It gives 480000 output samples, two to a byte, so 240000 bytes.
uint64_t SoundInfo::UnitBytes() const {
  return format.sampleRate ? static_cast<uint64_t>(samples) * 8000 / format.sampleRate / 2 : 0;
}

SoundInfo InspectSound(const std::filesystem::path& file) {
  SoundInfo info;
  File in = Open(file, "rb");
  if (!in) {
    info.code = kSoundNotRiff;
    info.reason = Tr("файл не открывается");
    return info;
  }
  InStream stream(in.get());
  const WavHeader header = ReadWavHeader(stream);
  info.code = header.code;
  info.reason = header.reason;
  info.format = header.format;
  info.samples = header.samples;
  info.dataOffset = stream.Position();
  return info;
}

std::optional<uint64_t> UnitSize(const std::filesystem::path& source, std::string* reason) {
  File in = Open(source, "rb");
  if (!in) {
    if (reason) *reason = Tr("файл не открывается");
    return std::nullopt;
  }
  InStream from(in.get());
  OutStream counted(static_cast<std::string*>(nullptr));
  // Progress is passed as null because the default would print to standard output.
  if (ConvertSound(from, counted, SoundDirection::ToUnit, nullptr, reason) != kSoundOk) return std::nullopt;
  return counted.written();
}

int PreviewAsOnUnit(const std::filesystem::path& source, const std::filesystem::path& target, std::string* reason) {
  File in = Open(source, "rb");
  if (!in) {
    if (reason) *reason = Tr("файл не открывается");
    return kSoundNotRiff;
  }
  // The unit's form stays in memory: a 10-minute message is 2.4 MB.
  std::string unit;
  {
    InStream from(in.get());
    OutStream to(&unit);
    const int code = ConvertSound(from, to, SoundDirection::ToUnit, nullptr, reason);
    if (code != kSoundOk) return code;
    to.Flush();
  }
  // Opened only after the first conversion has succeeded, so a refused source does not truncate an
  // existing target.
  File out = Open(target, "wb");
  if (!out) {
    if (reason) *reason = Tr("не удалось записать");
    return kSoundBadData;
  }
  InStream from(reinterpret_cast<const uint8_t*>(unit.data()), unit.size());
  OutStream to(out.get());
  const int code = ConvertSound(from, to, SoundDirection::FromUnit, nullptr, reason);
  return code != kSoundOk || to.Flush() ? code : kSoundBadData;
}

}  // namespace zr
