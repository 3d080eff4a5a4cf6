// The optimised converter against a plain reading of the algorithm: the same bytes for
// every rate, layout and length.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "audio/convert.h"
#include "audio/ima_adpcm.h"
#include "wav_bytes.h"

namespace zr {
namespace {

using namespace test;

// Picks the filter by the first limit the rate does not pass: 12000 gets k16, and everything above
// 32000 gets kHi. Each table is half of a symmetric 16-tap filter, from the outer pair to the
// middle one. The eight values of k11 add up to about 0.5, so with both halves a steady level
// passes unchanged. Up to 8000 there is no filter.
const double* ReferenceFilter(uint32_t rate) {
  static const double k11[] = {0.03743, 0.001333, -0.05217, 0.04382, 0.04156, -0.1206, 0.04723, 0.5014};
  static const double k16[] = {-0.02302, 0.03246, 0.0493, -0.01875, -0.08873, -0.02425, 0.1882, 0.3848};
  static const double k22[] = {0.03596, 0.0007104, -0.04809, -0.06759, -0.02285, 0.08543, 0.2146, 0.3019};
  static const double k32[] = {-0.04286, -0.04813, -0.03088, 0.01023, 0.06919, 0.1337, 0.1886, 0.2201};
  static const double kHi[] = {-0.01766, -0.0003075, 0.02343, 0.05113, 0.07953, 0.105, 0.1243, 0.1346};
  if (rate <= 8000) return nullptr;
  if (rate <= 11025) return k11;
  if (rate <= 16000) return k16;
  if (rate <= 22050) return k22;
  if (rate <= 32000) return k32;
  return kHi;
}

// Step by step as written: a delay line that shifts, the division every step.
std::string Reference(uint32_t rate, int channels, const std::vector<int16_t>& interleaved) {
  // There must be at least one frame, since the first read below is unconditional.
  const size_t n = interleaved.size() / channels;
  size_t next = 0;
  // A stereo frame is the plain sum of its channels, not their mean. It is kept as a double, so
  // nothing is lost before emit limits it.
  auto read = [&] {
    double s = interleaved[next * channels];
    if (channels == 2) s += interleaved[next * channels + 1];
    ++next;
    return s;
  };
  const double* h = ReferenceFilter(rate);
  double delay[16] = {};
  // Steps of time in seconds, a for input and b for output. tIn is the time of newer and tOut that
  // of the next output, so older starts at 0 and newer at a.
  const double a = 1.0 / rate, b = 1.0 / 8000;
  double tIn = a, tOut = 0;
  size_t left = n;
  double older = read();
  --left;
  double newer = older;
  if (left > 0) {
    // The first two samples are used as they are: they neither pass the filter nor enter the delay
    // line.
    newer = read();
    --left;
  }
  ImaState state;
  std::string out;
  // The code waiting for its partner, or -1. One still waiting at the end is dropped.
  int pending = -1;
  auto emit = [&](double v) {
    v = std::min(std::max(v, -32768.0), 32767.0);
    // Limited first, then cut toward zero: -3.7 becomes -3.
    const uint8_t code = EncodeImaSample(static_cast<int>(std::trunc(v)), state);
    if (pending < 0) {
      pending = code;
    } else {
      out += static_cast<char>(pending << 4 | code);
      pending = -1;
    }
  };
  for (;;) {
    bool advance;
    // At equal rates each step puts out the older sample and takes in the next, with no
    // interpolation.
    if (rate == 8000) {
      tIn += a;
      tOut += b;
      emit(older);
      advance = true;
    } else {
      // How far the output lies back from newer, in input steps: 1 is older, 0 is newer, and below
      // 0 another input is needed. At 16000 the first output has e = 1; tOut then moves two steps
      // on, e is -1, and after one more input it is 0.
      const double e = (tIn - tOut) / a;
      if (e >= 0) {
        emit((1 - e) * newer + e * older);
        tOut += b;
        advance = false;
      } else {
        tIn += a;
        advance = true;
      }
    }
    if (!advance) continue;
    // Checked only when another input is needed, so outputs due before the newest sample are all
    // made first.
    if (left == 0) break;
    older = newer;
    const double sample = read();
    --left;
    if (h) {
      // The oldest sample falls out at index 0 and the new one goes in at 15. The line starts as
      // zeros, so the first filtered values build up gradually.
      std::memmove(delay, delay + 1, 15 * sizeof(double));
      delay[15] = sample;
      double sum = 0;
      for (int k = 0; k < 8; ++k) sum += (delay[k] + delay[15 - k]) * h[k];
      newer = sum;
    } else {
      newer = sample;
    }
  }
  return out;
}

// The converter under test, given the whole WAV with its header. The flush puts any bytes still
// held into out before it is returned.
std::string Ours(const std::string& wav) {
  std::string out;
  InStream in(reinterpret_cast<const uint8_t*>(wav.data()), wav.size());
  OutStream target(&out);
  EXPECT_EQ(ConvertSound(in, target, SoundDirection::ToUnit, nullptr), 0);
  target.Flush();
  return out;
}

// The same frames without a header, as a decoder hands them over: in pieces of odd
// sizes, the length known only at the end.
std::string Streamed(uint32_t rate, int channels, const std::string& wav) {
  const std::string data = wav.substr(44);
  size_t at = 0, piece = 0;
  InStream frames([&](uint8_t* buffer, size_t capacity) {
    static constexpr size_t kPieces[] = {1, 7, 4093, 2, 65536};
    // Odd pieces split samples and stereo frames across calls. At the end of the data take is 0,
    // which tells the reader there is no more.
    const size_t take = std::min({capacity, data.size() - at, kPieces[piece++ % 5]});
    std::memcpy(buffer, data.data() + at, take);
    at += take;
    return take;
  });
  WavFormat format;
  format.formatTag = 1;
  format.channels = static_cast<uint16_t>(channels);
  format.sampleRate = rate;
  format.bitsPerSample = 16;
  format.blockAlign = static_cast<uint16_t>(2 * channels);
  std::string out;
  OutStream target(&out);
  EXPECT_EQ(ConvertFrames(frames, format, target), 0);
  target.Flush();
  return out;
}

// The rates cover upsampling (6000), equal rates (8000) and each of the five filters. A single
// frame at 8000 gives one code without a partner, so all three results are empty.
TEST(ConvertReference, SameBytesAsThePlainAlgorithm) {
  for (uint32_t rate : {6000u, 8000u, 11025u, 16000u, 22050u, 32000u, 44100u, 48000u, 96000u}) {
    for (int channels : {1, 2}) {
      for (size_t frames : {1u, 2u, 3u, 17u, 4001u, 30011u}) {  // the last crosses blocks
        std::vector<int16_t> samples;
        uint32_t x = rate + frames;
        for (size_t i = 0; i < frames * channels; ++i) {
          // Unsigned arithmetic wraps by definition, and the seed depends only on rate and length,
          // so a failing case repeats exactly.
          x = x * 1664525u + 1013904223u;  // noise, loud enough to reach the limits
          samples.push_back(static_cast<int16_t>(x >> 16));
        }
        const std::string wav = Wav16(rate, static_cast<uint16_t>(channels), samples);
        const std::string reference = Reference(rate, channels, samples);
        EXPECT_EQ(Ours(wav), reference) << rate << " Hz, " << channels << " channels, " << frames << " frames";
        EXPECT_EQ(Streamed(rate, channels, wav), reference)
            << "streamed: " << rate << " Hz, " << channels << " channels, " << frames << " frames";
      }
    }
  }
}

}  // namespace
}  // namespace zr
