/*
 * Walks the chunks of a WAV file up to its samples and writes the fixed header of the converted
 * form. ReadWavHeader leaves the stream at the first sample byte, where the converter goes on
 * reading, and refuses frame sizes and rates the sample loop is not made for. Numbers are
 * assembled byte by byte, so the machine's byte order does not matter.
 */
#include "wav.h"
#include "i18n/tr.h"

#include <cstring>

namespace zr {
namespace {

uint32_t Le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }
uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

void Put32(OutStream& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.Put(static_cast<uint8_t>(v >> (8 * i)));
}
void Put16(OutStream& out, uint16_t v) {
  out.Put(static_cast<uint8_t>(v));
  out.Put(static_cast<uint8_t>(v >> 8));
}

// Starts from a fresh header, so a refused file reports zero format fields and zero samples even
// if its fmt chunk was read.
WavHeader Fail(int code, std::string reason) {
  WavHeader header;
  header.code = code;
  header.reason = std::move(reason);
  return header;
}

}  // namespace

WavHeader ReadWavHeader(InStream& in) {
  uint8_t riff[12];
  if (!in.Read(riff, 12) || std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0) {
    return Fail(kSoundNotRiff, Tr("не файл RIFF/WAVE"));
  }
  WavHeader header;
  bool haveFormat = false;
  for (;;) {
    uint8_t chunk[8];
    if (!in.Read(chunk, 8)) {
      return Fail(kSoundBadData, haveFormat ? Tr("нет блока data") : Tr("нет блока fmt"));
    }
    const uint32_t size = Le32(chunk + 4);
    // Only the first fmt chunk counts; a later one, or a data chunk before it, is skipped below
    // like an unknown chunk.
    if (std::memcmp(chunk, "fmt ", 4) == 0 && !haveFormat) {
      // A format chunk shorter than its 16 fields is not one.
      if (size < 16) return Fail(kSoundBadData, Tr("блок fmt из ") + std::to_string(size) + Tr(" байт"));
      uint8_t fields[16];
      if (!in.Read(fields, 16)) return Fail(kSoundBadData, Tr("блок fmt оборван"));
      WavFormat& f = header.format;
      f.formatTag = Le16(fields);
      f.channels = Le16(fields + 2);
      f.sampleRate = Le32(fields + 4);
      f.byteRate = Le32(fields + 8);
      f.blockAlign = Le16(fields + 12);
      f.bitsPerSample = Le16(fields + 14);
      if (f.formatTag != 1) return Fail(kSoundNotPcm, Tr("не PCM: код формата ") + std::to_string(f.formatTag));
      if (!in.Skip(size - 16)) return Fail(kSoundBadData, Tr("блок fmt оборван"));
      haveFormat = true;
      continue;
    }
    if (std::memcmp(chunk, "data", 4) == 0 && haveFormat) {
      const WavFormat& f = header.format;
      // Zero would break the division below, and ReadWavSample reads a frame into a four-byte
      // array.
      if (f.blockAlign != 1 && f.blockAlign != 2 && f.blockAlign != 4) {
        return Fail(kSoundBadData, Tr("неподдерживаемое выравнивание блока ") + std::to_string(f.blockAlign));
      }
      // Only 8- and 16-bit samples are read correctly; a wider one would be noise.
      if (f.bitsPerSample > 16) {
        return Fail(kSoundBadData, Tr("неподдерживаемый размер отсчёта ") + std::to_string(f.bitsPerSample) + Tr(" бит"));
      }
      if (std::string refusal = SoundRateRefusal(f.sampleRate); !refusal.empty()) return Fail(kSoundBadData, refusal);
      // Rounds down, so an incomplete last frame is left out: 10 bytes in frames of 4 give 2
      // samples.
      header.samples = size / f.blockAlign;
      // The converter reads its first sample without testing the count, so zero has to stop here.
      if (header.samples == 0) return Fail(kSoundBadData, Tr("нет отсчётов"));
      return header;
    }
    if (!in.Skip(size)) return Fail(kSoundBadData, haveFormat ? Tr("нет блока data") : Tr("нет блока fmt"));
  }
}

void WriteWavHeader(OutStream& out, uint32_t dataBytes) {
  out.Write("RIFF", 4);
  // 36 is the 44-byte header without its first eight bytes; FromUnit limits its input so that this
  // sum fits in 32 bits.
  Put32(out, dataBytes + 36);
  out.Write("WAVEfmt ", 8);
  Put32(out, 16);
  Put16(out, 1);
  Put16(out, 1);
  Put32(out, 8000);
  Put32(out, 16000);
  Put16(out, 2);
  Put16(out, 16);
  out.Write("data", 4);
  Put32(out, dataBytes);
}

std::string SoundRateRefusal(double rate) {
  if (rate >= kLowestSoundRate && rate <= kHighestSoundRate) return "";
  // Converting a real outside the range of long long is undefined, so only values within 1e18 take
  // that way; rate == rate is false for NaN.
  const std::string shown = rate == rate && rate > -1e18 && rate < 1e18 ? std::to_string(static_cast<long long>(rate))
                                                                      : std::to_string(rate);
  return Tr("частота дискретизации ") + shown + Tr(" Гц вне пределов звука (1000..384000 Гц)");
}

}  // namespace zr
