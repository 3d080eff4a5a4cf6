// IMA ADPCM as the unit codes it: 4-bit codes, state 0/0 at the start of every file,
// the predictor kept within -32767..32767. Inline: the converters call these once a
// sample.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

namespace zr {

struct ImaState {
  int predictor = 0;
  int index = 0;
};

namespace ima {

inline constexpr int kSteps[89] = {
    7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,
    25,    28,    31,    34,    37,    41,    45,    50,    55,    60,    66,    73,    80,
    88,    97,    107,   118,   130,   143,   157,   173,   190,   209,   230,   253,   279,
    307,   337,   371,   408,   449,   494,   544,   598,   658,   724,   796,   876,   963,
    1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,  2272,  2499,  2749,  3024,  3327,
    3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,  9493,  10442, 11487,
    12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};

inline constexpr int kIndexAdjust[16] = {-1, -1, -1, -1, 2, 4, 6, 8, -1, -1, -1, -1, 2, 4, 6, 8};

// The unit limits the predictor symmetrically.
inline constexpr int kPredictorLimit = 32767;

inline void Advance(ImaState& state, uint8_t code, int v) {
  state.predictor += (code & 8) ? -v : v;
  state.predictor = std::clamp(state.predictor, -kPredictorLimit, kPredictorLimit);
  state.index = std::clamp(state.index + kIndexAdjust[code], 0, 88);
}

// The decoder as a table, for each step index and code: the signed difference times 256
// plus the next index. One load a code instead of the step, the sum and the index's
// limits; the same results as DecodeImaCode.
constexpr auto MakeDecodeTable() {
  std::array<int32_t, 89 * 16> table{};
  for (int index = 0; index < 89; ++index) {
    const int step = kSteps[index];
    for (int code = 0; code < 16; ++code) {
      int v = step >> 3;
      if (code & 4) v += step;
      if (code & 2) v += step >> 1;
      if (code & 1) v += step >> 2;
      const int next = std::clamp(index + kIndexAdjust[code], 0, 88);
      table[static_cast<size_t>(index * 16 + code)] = ((code & 8) ? -v : v) * 256 + next;
    }
  }
  return table;
}

inline constexpr auto kDecodeTable = MakeDecodeTable();

}  // namespace ima

// Decodes one code through the table; the same as DecodeImaCode.
inline int DecodeImaCodeFast(uint8_t code, ImaState& state) {
  const int32_t entry = ima::kDecodeTable[static_cast<size_t>(state.index << 4 | (code & 0x0F))];
  state.predictor = std::clamp(state.predictor + (entry >> 8), -ima::kPredictorLimit, ima::kPredictorLimit);
  state.index = entry & 0xFF;
  return state.predictor;
}

// Codes one 16-bit sample; returns the 4-bit code and updates the state. Written with
// masks instead of branches: the comparisons follow the sound and would be mispredicted
// about half the time.
inline uint8_t EncodeImaSample(int sample, ImaState& state) {
  const int step = ima::kSteps[state.index];
  const int negative = -(sample < state.predictor);  // all ones or zero
  int d = ((sample - state.predictor) ^ negative) - negative;  // the magnitude
  int code = 8 & negative;
  int v = step >> 3;
  const int m4 = -(d >= step);
  code |= 4 & m4;
  d -= step & m4;
  v += step & m4;
  const int half = step >> 1;
  const int m2 = -(d >= half);
  code |= 2 & m2;
  d -= half & m2;
  v += half & m2;
  const int m1 = -(d >= half >> 1);
  code |= 1 & m1;
  v += (half >> 1) & m1;
  ima::Advance(state, static_cast<uint8_t>(code), v);
  return static_cast<uint8_t>(code);
}

// Decodes one 4-bit code; returns the sample and updates the state.
inline int DecodeImaCode(uint8_t code, ImaState& state) {
  code &= 0x0F;
  const int step = ima::kSteps[state.index];
  // Masks instead of branches, as in the encoder: the code bits are the sound's.
  int v = step >> 3;
  v += step & -((code >> 2) & 1);
  v += (step >> 1) & -((code >> 1) & 1);
  v += (step >> 2) & -(code & 1);
  ima::Advance(state, code, v);
  return state.predictor;
}

}  // namespace zr
