// Changing the rate of a mono sound with a windowed-sinc low-pass filter: for speech made
// at the synthesiser's rate and wanted at the unit's.
#pragma once

#include <cstdint>
#include <vector>

namespace zr {

// `samples` at `fromRate` as samples at `toRate`, band-limited below 0.45 of the new
// rate (when it is lower).
std::vector<int16_t> ResampleMono(const std::vector<int16_t>& samples, int fromRate, int toRate);

}  // namespace zr
