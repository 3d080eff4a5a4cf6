#include "convert.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "ima_adpcm.h"
#include "read_ahead.h"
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

// The filter over the window of 16 inputs at `window` and, in the other lane, over the
// window one input later: its output one take back and now, in one pass. Each lane adds
// in the order k = 0..7 from zero, as the plain sum does, so that both are the same
// numbers to the last bit.
typedef double Pair __attribute__((vector_size(16)));

inline Pair LoadPair(const double* at) {
  Pair pair;
  std::memcpy(&pair, at, sizeof(pair));
  return pair;
}

inline Pair FilterPair(const double* h, const double* window) {
  Pair sum = {0, 0};
#pragma GCC unroll 8
  for (int k = 0; k < 8; ++k) sum += (LoadPair(window + k) + LoadPair(window + 15 - k)) * h[k];
  return sum;
}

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

int Failed(std::string* reason, int code, const std::string& text) {
  if (reason) *reason = text;
  return code;
}

// Sample layouts: the general one, and the two layouts nearly every file has, turned
// into reals a block at a time so that the loops below stay tight.
constexpr size_t kBlock = 4096;
constexpr size_t kLargestFrame = 4;  // bytes of a frame the header lets through

struct AnyLayout {
  static void Convert(const uint8_t* raw, const WavFormat& format, double* samples, size_t count) {
    InStream frames(raw, count * format.blockAlign);
    for (size_t i = 0; i < count; ++i) ReadWavSample(frames, format, samples[i]);
  }
};

// Little-endian 16-bit values as they lie in the file.
inline int16_t Short(const uint8_t* at) { return static_cast<int16_t>(static_cast<uint16_t>(at[0] | at[1] << 8)); }

#ifdef __SSE2__
// Four 32-bit integers as reals.
inline void StoreFour(double* target, __m128i values) {
  _mm_storeu_pd(target, _mm_cvtepi32_pd(values));
  _mm_storeu_pd(target + 2, _mm_cvtepi32_pd(_mm_shuffle_epi32(values, 0x0E)));
}
#endif

// The vector loops below read the file's little-endian bytes as the machine's values.
constexpr bool kVectors = std::endian::native == std::endian::little;

struct Mono16 {
  static void Convert(const uint8_t* raw, const WavFormat&, double* samples, size_t count) {
    size_t i = 0;
#ifdef __SSE2__
    for (; kVectors && i + 8 <= count; i += 8) {
      const __m128i eight = _mm_loadu_si128(reinterpret_cast<const __m128i*>(raw + 2 * i));
      // Each value into the high half of a 32-bit lane, then shifted down with its sign.
      StoreFour(samples + i, _mm_srai_epi32(_mm_unpacklo_epi16(eight, eight), 16));
      StoreFour(samples + i + 4, _mm_srai_epi32(_mm_unpackhi_epi16(eight, eight), 16));
    }
#endif
    for (; i < count; ++i) samples[i] = Short(raw + 2 * i);
  }
};

struct Stereo16 {
  static void Convert(const uint8_t* raw, const WavFormat&, double* samples, size_t count) {
    // The integer sum is exact, as the sum of the two values as reals is.
    size_t i = 0;
#ifdef __SSE2__
    for (; kVectors && i + 4 <= count; i += 4) {
      const __m128i eight = _mm_loadu_si128(reinterpret_cast<const __m128i*>(raw + 4 * i));
      StoreFour(samples + i, _mm_madd_epi16(eight, _mm_set1_epi16(1)));  // left + right, in 32 bits
    }
#endif
    for (; i < count; ++i) samples[i] = Short(raw + 4 * i) + Short(raw + 4 * i + 2);
  }
};

// The input's samples a block at a time, each block after the last 16 values of the one
// before: the filter's windows are plain runs of the array. A count not known reads
// until the stream ends.
template <typename Layout>
class Samples {
 public:
  static constexpr size_t kHistory = 16;

  Samples(InStream& in, const WavFormat& format, std::optional<uint64_t> count)
      : in_(in), format_(format), unread_(count) {}

  // Whether a sample is there to take; false at the end, and when the data ended
  // before its count (Broken).
  bool More() {
    if (at_ == have_) Refill();
    return at_ < have_;
  }
  bool Broken() const { return broken_; }
  // Takes the next sample, after More.
  void Next() { ++at_; }
  double Last() const { return values_[kHistory + at_ - 1]; }
  // Keeps the last sample out of the filter's windows.
  void HideLast() { values_[kHistory + at_ - 1] = 0; }
  // The 17 values up to the last taken: the filter's windows one take back and now.
  const double* Windows() const { return values_ + at_ - 1; }
  // Samples of the block not taken yet, and passing over some of them.
  size_t Ready() const { return have_ - at_; }
  void Skip(size_t count) { at_ += count; }
  // Samples taken so far.
  uint64_t Taken() const { return taken_ + at_; }

 private:
  void Refill() {
    std::copy(values_ + have_, values_ + have_ + kHistory, values_);
    taken_ += have_;
    at_ = have_ = 0;
    const size_t want = unread_ ? static_cast<size_t>(std::min<uint64_t>(kBlock, *unread_)) : kBlock;
    uint8_t raw[kLargestFrame * kBlock];
    const size_t got = in_.ReadUpTo(raw, want * format_.blockAlign) / format_.blockAlign;
    if (unread_) {
      if (got < want) {
        broken_ = true;
        return;
      }
      *unread_ -= got;
    }
    Layout::Convert(raw, format_, values_ + kHistory, got);
    have_ = got;
  }

  InStream& in_;
  const WavFormat& format_;
  std::optional<uint64_t> unread_;
  double values_[kHistory + kBlock] = {};  // zeros before the first sample
  size_t have_ = 0, at_ = 0;
  uint64_t taken_ = 0;
  bool broken_ = false;
};

// The output values limited and truncated to 16 bits, handed on a chunk at a time to
// the coder: the coder's chain of states runs on one core while the filter and the
// clocks run on the other.
class Outputs {
 public:
  static constexpr size_t kChunk = 8192;

  explicit Outputs(const ReadAhead::Put& put) : put_(put) {}
  __attribute__((always_inline)) void Emit(double value) {
    value = std::clamp(value, -32768.0, 32767.0);
    // Within the limits the conversion to int truncates, as the description asks.
    values_[used_++] = static_cast<int16_t>(static_cast<int>(value));
    if (used_ == kChunk) Hand();
  }
  // Hands on what is there; after a refusal (the coder is gone) nothing more.
  void Hand() {
    if (used_ > 0 && !stopped_) {
      std::vector<uint8_t> bytes(sizeof(int16_t) * used_);
      std::memcpy(bytes.data(), values_, bytes.size());
      stopped_ = !put_(std::move(bytes));
    }
    used_ = 0;
  }
  bool stopped() const { return stopped_; }

 private:
  const ReadAhead::Put& put_;
  int16_t values_[kChunk];
  size_t used_ = 0;
  bool stopped_ = false;
};

// Codes the values the resampler hands on, two codes to a byte, the earlier in the high
// half; a lone last code is dropped.
void Code(ReadAhead& values, OutStream& out) {
  ImaState state;
  int pending = -1;
  int16_t chunk[Outputs::kChunk];
  for (size_t got; (got = values.Read(reinterpret_cast<uint8_t*>(chunk), sizeof(chunk))) > 0;) {
    for (size_t i = 0; i < got / sizeof(int16_t); ++i) {
      const uint8_t code = EncodeImaSample(chunk[i], state);
      if (pending < 0) {
        pending = code;
      } else {
        out.Put(static_cast<uint8_t>(pending << 4 | code));
        pending = -1;
      }
    }
  }
}

// The input clock adds `a` a step, rounded each time. While the sum stays within one
// binade [2^e, 2^(e+1)) every step adds the same amount, `a` rounded to the binade's
// spacing (unless `a` lies exactly halfway, when the rounding follows the sum's last
// bit), and n steps are one exact addition of n times that amount.
struct InputClock {
  InputClock(double a, double t, size_t lowest) {
    int exponent;
    std::frexp(t, &exponent);  // t in [2^(exponent-1), 2^exponent)
    end = std::ldexp(1.0, exponent);
    const double units = std::ldexp(a, 53 - exponent);  // a over the spacing, exact
    exact = units - std::floor(units) != 0.5;
    const double step = std::ldexp(std::nearbyint(units), exponent - 53);
    for (size_t i = 0; i < 4; ++i) ahead[i] = static_cast<double>(lowest - 1 + i) * step;
  }
  double end;       // where the binade ends
  bool exact;       // whether the steps add the same amount
  double ahead[4];  // lowest - 1 to lowest + 2 steps
};

template <typename Layout>
void Resample(Samples<Layout>& input, Outputs& outputs, uint32_t rate, Progress& progress) {
  const double* h = FilterFor(rate);
  const double a = 1.0 / rate;
  const double b = 1.0 / 8000;
  double tIn = a;
  double tOut = 0;
  // The two samples the output lies between. The first two inputs pass no filter;
  // later ones are the filter's output, computed only when an output needs them:
  // newer over the last window, older over the window one take back.
  double older = 0, newer = 0;
  int filtered = 0;  // how many of newer, older come out of the filter (0..2)
  for (int first = 0; first < 2 && input.More(); ++first) {
    input.Next();
    older = newer;
    newer = input.Last();
    if (first == 0) older = newer;
    input.HideLast();
  }
  if (input.Taken() == 0) return;  // a stream without a sample codes to nothing
  if (rate == 8000) {
    for (;;) {
      outputs.Emit(older);
      if (outputs.stopped() || !input.More()) break;
      input.Next();
      older = newer;
      newer = input.Last();
      progress.Update(input.Taken());
    }
    return;
  }
  const size_t lowest = std::max<size_t>(1, rate / 8000 - 1);
  InputClock clock(a, tIn, lowest);
  for (;;) {
    while (tIn - tOut >= 0) {  // the sign of e = (tIn - tOut) / a, as a > 0
      const double e = (tIn - tOut) / a;
      double n = newer, o = older;
      if (filtered > 0) {
        const Pair both = FilterPair(h, input.Windows());
        n = both[1];
        if (filtered > 1) o = both[0];
      }
      outputs.Emit((1 - e) * n + e * o);
      tOut += b;
      progress.Update(input.Taken());
    }
    // Between two outputs of the filter lie `lowest` to `lowest` + 2 inputs. Where the
    // clock's next steps are exact multiples, the three possible counts are checked side
    // by side and the right one taken without a branch (the sound's 5-6-5-6... rhythm
    // would mislead one about every other output); elsewhere step by step.
    if (filtered == 2 && input.Ready() >= lowest + 2) {
      if (tIn >= clock.end) clock = InputClock(a, tIn, lowest);
      if (clock.exact) {
        const double before = tIn + clock.ahead[0];
        const double t1 = tIn + clock.ahead[1], t2 = tIn + clock.ahead[2], t3 = tIn + clock.ahead[3];
        if (t3 < clock.end && before - tOut < 0 && t3 - tOut >= 0) {
          const int past1 = t1 - tOut < 0, past2 = t2 - tOut < 0;
          input.Skip(lowest + static_cast<size_t>(past1 + past2));
          tIn = past2 ? t3 : past1 ? t2 : t1;
          continue;
        }
      }
    }
    tIn += a;
    if (outputs.stopped() || !input.More()) break;
    input.Next();
    if (h) {
      if (filtered == 0) older = newer;
      filtered += filtered < 2;
    } else {
      older = newer;
      newer = input.Last();
    }
  }
}

// The frames of `format` from `in`, `count` of them or, when it is not known, until the
// stream ends.
template <typename Layout>
int ResampleFrames(InStream& in, OutStream& out, const WavFormat& format, std::optional<uint64_t> count,
                   Progress& progress, std::string* reason) {
  bool broken = false;
  {
    ReadAhead values([&](const ReadAhead::Put& put) {
      Samples<Layout> input(in, format, count);
      Outputs outputs(put);
      Resample(input, outputs, format.sampleRate, progress);
      outputs.Hand();
      broken = input.Broken();
    });
    Code(values, out);
  }  // the resampler has ended here
  if (broken) return Failed(reason, kSoundBadData, Tr("блок данных оборван"));
  if (!out.Flush()) return Failed(reason, kSoundBadData, Tr("не удалось записать"));
  return kSoundOk;
}

int FramesToUnit(InStream& in, OutStream& out, const WavFormat& format, std::optional<uint64_t> count,
                 Progress& progress, std::string* reason) {
  const bool wide = format.bitsPerSample > 8;
  if (wide && format.channels == 2 && format.blockAlign == 4) {
    return ResampleFrames<Stereo16>(in, out, format, count, progress, reason);
  }
  if (wide && format.channels != 2 && format.blockAlign == 2) {
    return ResampleFrames<Mono16>(in, out, format, count, progress, reason);
  }
  return ResampleFrames<AnyLayout>(in, out, format, count, progress, reason);
}

int ToUnit(InStream& in, OutStream& out, std::FILE* progressOut, std::string* reason) {
  const WavHeader header = ReadWavHeader(in);
  if (header.code != kSoundOk) return Failed(reason, header.code, header.reason);
  const WavFormat& format = header.format;
  if (progressOut) std::fprintf(progressOut, "Sampling rate: %d\r\n", static_cast<int>(format.sampleRate));
  Progress progress(progressOut, header.samples);
  const int code = FramesToUnit(in, out, format, header.samples, progress, reason);
  if (code != kSoundOk) return code;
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

int ConvertFrames(InStream& frames, const WavFormat& format, OutStream& target, std::string* reason) {
  if (format.blockAlign == 0 || format.blockAlign > kLargestFrame) {
    return Failed(reason, kSoundBadData, Tr("неподдерживаемое выравнивание блока ") + std::to_string(format.blockAlign));
  }
  Progress progress(nullptr, 0);
  return FramesToUnit(frames, target, format, std::nullopt, progress, reason);
}

int ConvertSound(InStream& source, OutStream& target, SoundDirection direction, std::FILE* progress,
                 std::string* reason) {
  return direction == SoundDirection::ToUnit ? ToUnit(source, target, progress, reason)
                                             : FromUnit(source, target, progress, reason);
}

}  // namespace zr
