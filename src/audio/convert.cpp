#include "convert.h"

#include <algorithm>
#include <cmath>

#include "ima_adpcm.h"
#include "i18n/tr.h"

namespace zr {
namespace {

// Anti-alias filters by sample rate: h0..h7 of a 16-tap symmetric low-pass filter.
struct FilterRow {
  uint32_t upTo;
  double h[8];
};

constexpr FilterRow kFilters[] = {
    {11025, {0.03743, 0.001333, -0.05217, 0.04382, 0.04156, -0.1206, 0.04723, 0.5014}},
    {16000, {-0.02302, 0.03246, 0.0493, -0.01875, -0.08873, -0.02425, 0.1882, 0.3848}},
    {22050, {0.03596, 0.0007104, -0.04809, -0.06759, -0.02285, 0.08543, 0.2146, 0.3019}},
    {32000, {-0.04286, -0.04813, -0.03088, 0.01023, 0.06919, 0.1337, 0.1886, 0.2201}},
    {UINT32_MAX, {-0.01766, -0.0003075, 0.02343, 0.05113, 0.07953, 0.105, 0.1243, 0.1346}},
};

const double* FilterFor(uint32_t rate) {
  if (rate <= 8000) return nullptr;
  for (const FilterRow& row : kFilters) {
    if (rate <= row.upTo) return row.h;
  }
  return nullptr;
}

// The filter's 16-place delay line, in a ring of 32 kept twice over so that both the
// current window and the one before the last push are contiguous. The window a step
// back lets the filter output be computed only for the samples the output uses.
class DelayLine {
 public:
  void Push(double value) {
    pos_ = (pos_ + 1) & 31;
    values_[pos_] = value;
    values_[pos_ + 32] = value;
  }
  // The filter output over the window ending `back` pushes ago; [0] is the oldest.
  double Apply(const double* h, int back) const {
    const double* d = values_ + ((pos_ - back - 15) & 31);
    // Summed in the order k = 0..7, written out so the sum stays in a register.
    double sum = 0;
    sum += (d[0] + d[15]) * h[0];
    sum += (d[1] + d[14]) * h[1];
    sum += (d[2] + d[13]) * h[2];
    sum += (d[3] + d[12]) * h[3];
    sum += (d[4] + d[11]) * h[4];
    sum += (d[5] + d[10]) * h[5];
    sum += (d[6] + d[9]) * h[6];
    sum += (d[7] + d[8]) * h[7];
    return sum;
  }

 private:
  double values_[64] = {};
  int pos_ = 0;
};

// "Progress" lines on standard output, as the unit's tools have always printed them.
class Progress {
 public:
  Progress(std::FILE* out, uint64_t total) : out_(out), total_(total ? total : 1) {
    if (out_) std::fprintf(out_, "\r\nProgress: 0%%");
  }
  void Update(uint64_t done) {
    if (done < next_ || !out_) return;
    const int percent = static_cast<int>(std::min<uint64_t>(100, done * 100 / total_));
    if (percent > shown_) {
      shown_ = percent;
      std::fprintf(out_, "\rProgress: %d%%", percent);
    }
    // The first count that reaches the next per cent.
    next_ = ((static_cast<uint64_t>(shown_) + 1) * total_ + 99) / 100;
  }
  void Finish(uint64_t seconds) {
    if (out_) {
      std::fprintf(out_, "\r\nTotal time: %dm %ds\r\n", static_cast<int>(seconds / 60),
                   static_cast<int>(seconds % 60));
      std::fflush(out_);
    }
  }

 private:
  std::FILE* out_;
  uint64_t total_;
  int shown_ = 0;
  uint64_t next_ = 0;
};

// Pairs codes into bytes, the earlier code in the high half; a lone last code is dropped.
class CodePacker {
 public:
  explicit CodePacker(OutStream& out) : out_(out) {}
  void Add(uint8_t code) {
    if (pending_ < 0) {
      pending_ = code;
    } else {
      out_.Put(static_cast<uint8_t>(pending_ << 4 | code));
      pending_ = -1;
    }
  }

 private:
  OutStream& out_;
  int pending_ = -1;
};

int Failed(std::string* reason, int code, const std::string& text) {
  if (reason) *reason = text;
  return code;
}

// Sample readers: the general one, and the two layouts nearly every file has, read
// with a fixed size so that the loop below stays tight.
struct AnyLayout {
  static bool Read(InStream& in, const WavFormat& format, double& sample) {
    return ReadWavSample(in, format, sample);
  }
};

struct Mono16 {
  static bool Read(InStream& in, const WavFormat&, double& sample) {
    uint8_t b[2];
    if (!in.Read(b, 2)) return false;
    sample = static_cast<int16_t>(static_cast<uint16_t>(b[0] | b[1] << 8));
    return true;
  }
};

struct Stereo16 {
  static bool Read(InStream& in, const WavFormat&, double& sample) {
    uint8_t b[4];
    if (!in.Read(b, 4)) return false;
    // The integer sum is exact, as the sum of the two values as reals is.
    const int left = static_cast<int16_t>(static_cast<uint16_t>(b[0] | b[1] << 8));
    const int right = static_cast<int16_t>(static_cast<uint16_t>(b[2] | b[3] << 8));
    sample = left + right;
    return true;
  }
};

// Limits, truncates and codes output values; kept out of line so that the per-input
// loop below keeps its clocks in registers.
class Coder {
 public:
  explicit Coder(OutStream& out) : packer_(out) {}
  __attribute__((noinline)) void Emit(double value) {
    value = std::clamp(value, -32768.0, 32767.0);
    // Within the limits the conversion to int truncates, as the description asks.
    packer_.Add(EncodeImaSample(static_cast<int>(value), state_));
  }

 private:
  CodePacker packer_;
  ImaState state_;
};

template <typename Layout>
int Resample(InStream& in, OutStream& out, const WavHeader& header, Progress& progress, std::string* reason) {
  const WavFormat& format = header.format;
  const uint32_t rate = format.sampleRate;
  const double* h = FilterFor(rate);
  DelayLine delay;
  const double a = 1.0 / rate;
  const double b = 1.0 / 8000;
  double tIn = a;
  double tOut = 0;
  uint64_t left = header.samples;
  // The two samples the output lies between. The first two inputs pass no filter;
  // later ones are the filter's output, computed only when an output needs them:
  // newer over the current window, older over the window one push back.
  double older = 0, newer = 0;
  int filtered = 0;  // how many of newer, older come out of the filter (0..2)
  if (!Layout::Read(in, format, older)) return Failed(reason, kSoundBadData, Tr("блок данных оборван"));
  --left;
  newer = older;
  if (left > 0) {
    if (!Layout::Read(in, format, newer)) return Failed(reason, kSoundBadData, Tr("блок данных оборван"));
    --left;
  }
  Coder coder(out);
  if (rate == 8000) {
    for (;;) {
      tIn += a;
      tOut += b;
      coder.Emit(older);
      if (left == 0) break;
      older = newer;
      if (!Layout::Read(in, format, newer)) return Failed(reason, kSoundBadData, Tr("блок данных оборван"));
      --left;
      progress.Update(header.samples - left);
    }
    return kSoundOk;
  }
  for (;;) {
    while (tIn - tOut >= 0) {  // the sign of e = (tIn - tOut) / a, as a > 0
      const double e = (tIn - tOut) / a;
      const double n = filtered >= 1 ? delay.Apply(h, 0) : newer;
      const double o = filtered >= 2 ? delay.Apply(h, 1) : older;
      coder.Emit((1 - e) * n + e * o);
      tOut += b;
      progress.Update(header.samples - left);
    }
    tIn += a;
    if (left == 0) break;
    double sample;
    if (!Layout::Read(in, format, sample)) return Failed(reason, kSoundBadData, Tr("блок данных оборван"));
    --left;
    if (h) {
      if (filtered == 0) older = newer;
      delay.Push(sample);
      filtered += filtered < 2;
    } else {
      older = newer;
      newer = sample;
    }
  }
  return kSoundOk;
}

int ToUnit(InStream& in, OutStream& out, std::FILE* progressOut, std::string* reason) {
  const WavHeader header = ReadWavHeader(in);
  if (header.code != kSoundOk) return Failed(reason, header.code, header.reason);
  const WavFormat& format = header.format;
  if (progressOut) std::fprintf(progressOut, "Sampling rate: %d\r\n", static_cast<int>(format.sampleRate));
  Progress progress(progressOut, header.samples);
  const bool wide = format.bitsPerSample > 8;
  int code;
  if (wide && format.channels == 2 && format.blockAlign == 4) {
    code = Resample<Stereo16>(in, out, header, progress, reason);
  } else if (wide && format.channels != 2 && format.blockAlign == 2) {
    code = Resample<Mono16>(in, out, header, progress, reason);
  } else {
    code = Resample<AnyLayout>(in, out, header, progress, reason);
  }
  if (code != kSoundOk) return code;
  if (!out.Flush()) return Failed(reason, kSoundBadData, Tr("не удалось записать"));
  progress.Update(header.samples);
  progress.Finish(header.samples / format.sampleRate);
  return kSoundOk;
}

int FromUnit(InStream& in, OutStream& out, std::FILE* progressOut, std::string* reason) {
  const auto size = in.Size();
  if (!size) return Failed(reason, kSoundBadData, Tr("размер файла устройства неизвестен"));
  // The WAV header counts bytes in 32 bits.
  if (*size > (UINT32_MAX - 36) / 4) return Failed(reason, kSoundBadData, Tr("файл устройства слишком велик"));
  const uint64_t samples = 2 * *size;
  WriteWavHeader(out, static_cast<uint32_t>(2 * samples));
  Progress progress(progressOut, *size);
  ImaState state;
  // A block at a time, so that the decoder's chain is nearly all the loop does.
  constexpr uint64_t kBlock = 4096;
  uint8_t codes[kBlock];
  uint8_t pcm[4 * kBlock];
  for (uint64_t done = 0; done < *size;) {
    const size_t count = static_cast<size_t>(std::min(kBlock, *size - done));
    if (!in.Read(codes, count)) return Failed(reason, kSoundBadData, Tr("файл устройства оборван"));
    for (size_t i = 0; i < count; ++i) {
      const int high = DecodeImaCodeFast(static_cast<uint8_t>(codes[i] >> 4), state);
      const int low = DecodeImaCodeFast(static_cast<uint8_t>(codes[i] & 0x0F), state);
      pcm[4 * i] = static_cast<uint8_t>(high & 0xFF);
      pcm[4 * i + 1] = static_cast<uint8_t>((high >> 8) & 0xFF);
      pcm[4 * i + 2] = static_cast<uint8_t>(low & 0xFF);
      pcm[4 * i + 3] = static_cast<uint8_t>((low >> 8) & 0xFF);
    }
    out.Write(pcm, 4 * count);
    for (size_t i = 1; i <= count; ++i) progress.Update(done + i);
    done += count;
  }
  if (!out.Flush()) return Failed(reason, kSoundBadData, Tr("не удалось записать"));
  progress.Finish(samples / 8000);
  return kSoundOk;
}

}  // namespace

int ConvertSound(InStream& source, OutStream& target, SoundDirection direction, std::FILE* progress,
                 std::string* reason) {
  return direction == SoundDirection::ToUnit ? ToUnit(source, target, progress, reason)
                                             : FromUnit(source, target, progress, reason);
}

}  // namespace zr
