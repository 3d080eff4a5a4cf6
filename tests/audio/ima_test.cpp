#include <gtest/gtest.h>

#include "audio/ima_adpcm.h"

namespace zr {
namespace {

TEST(Ima, EncodeFollowsTheStandardSteps) {
  ImaState state;
  // From 0/0 with step 7: 100 is far above, so every magnitude bit is set.
  EXPECT_EQ(EncodeImaSample(100, state), 7);
  EXPECT_EQ(state.predictor, 7 / 8 + 7 + 3 + 1);  // v = step>>3 + step + step>>1 + step>>2
  EXPECT_EQ(state.index, 8);
  // Below the predictor: the sign bit.
  const uint8_t code = EncodeImaSample(-100, state);
  EXPECT_EQ(code & 8, 8);
}

TEST(Ima, DecodeMirrorsEncode) {
  ImaState enc, dec;
  for (int i = 0; i < 2000; ++i) {
    const int sample = static_cast<int>(12000 * ((i * 37) % 101 - 50) / 50.0);
    const uint8_t code = EncodeImaSample(sample, enc);
    EXPECT_EQ(DecodeImaCode(code, dec), enc.predictor);
    EXPECT_EQ(dec.index, enc.index);
  }
}

TEST(Ima, PredictorStopsAtMinus32767) {
  ImaState state;
  for (int i = 0; i < 200; ++i) EncodeImaSample(-32768, state);
  EXPECT_EQ(state.predictor, -32767);
  ImaState dec;
  for (int i = 0; i < 200; ++i) DecodeImaCode(0x0F, dec);
  EXPECT_EQ(dec.predictor, -32767);
  EXPECT_EQ(dec.index, 88);
  for (int i = 0; i < 200; ++i) DecodeImaCode(0x07, dec);
  EXPECT_EQ(dec.predictor, 32767);
}

TEST(Ima, SilenceStaysZero) {
  ImaState state;
  for (int i = 0; i < 100; ++i) EXPECT_EQ(EncodeImaSample(0, state), 0);
  EXPECT_EQ(state.predictor, 0);
  EXPECT_EQ(state.index, 0);
}

// The table decoder gives what the step-by-step one gives, for every index and code, and
// at the predictor's limits.
TEST(Ima, TableDecodeEqualsTheSteps) {
  for (int index = 0; index <= 88; ++index) {
    for (int predictor : {-32767, -32000, -1000, 0, 1, 999, 31000, 32767}) {
      for (int code = 0; code < 16; ++code) {
        ImaState stepwise{predictor, index};
        ImaState table{predictor, index};
        ASSERT_EQ(DecodeImaCodeFast(static_cast<uint8_t>(code), table), DecodeImaCode(static_cast<uint8_t>(code), stepwise))
            << index << " " << predictor << " " << code;
        ASSERT_EQ(table.index, stepwise.index);
      }
    }
  }
}

}  // namespace
}  // namespace zr
