/*
 * Computes each output sample as a weighted sum of the input samples around its place in time. The
 * weights are a sinc that cuts off below half the lower rate, shaped by a window. Positions past
 * either end add nothing, as if silence surrounded the sound.
 */
#include "resample.h"

#include <algorithm>
#include <cmath>

namespace zr {

std::vector<int16_t> ResampleMono(const std::vector<int16_t>& samples, int fromRate, int toRate) {
  if (fromRate == toRate || samples.empty()) return samples;
  constexpr double kPi = 3.14159265358979323846;
  constexpr int kZeroCrossings = 16;
  // The cut-off as a share of the input's sample rate, twice over (a sinc's unit).
  const double cut = 2 * 0.45 * std::min(fromRate, toRate) / fromRate;
  // From 16000 to 8000 `cut` is 0.45, so `half` is about 35.6 input samples and `step` is 2.
  const double half = kZeroCrossings / cut;  // the filter's half width, in input samples
  const double step = static_cast<double>(fromRate) / toRate;
  const size_t count = static_cast<size_t>(static_cast<double>(samples.size()) / step);
  std::vector<int16_t> out(count);
  const long last = static_cast<long>(samples.size()) - 1;
  for (size_t n = 0; n < count; ++n) {
    const double t = static_cast<double>(n) * step;
    const long from = std::max(0L, static_cast<long>(std::ceil(t - half)));
    const long to = std::min(last, static_cast<long>(std::floor(t + half)));
    double sum = 0;
    for (long k = from; k <= to; ++k) {
      const double d = t - static_cast<double>(k);
      const double x = cut * d;
      // The sinc's limit at zero is 1; the formula itself would give 0/0 there.
      const double sinc = x == 0 ? 1 : std::sin(kPi * x) / (kPi * x);
      const double window = 0.42 + 0.5 * std::cos(kPi * d / half) + 0.08 * std::cos(2 * kPi * d / half);  // Blackman
      sum += samples[static_cast<size_t>(k)] * cut * sinc * window;
    }
    // The filter can overshoot a loud input, and an unclamped value would not fit 16 bits.
    out[n] = static_cast<int16_t>(std::clamp(std::lrint(sum), -32768L, 32767L));
  }
  return out;
}

}  // namespace zr
