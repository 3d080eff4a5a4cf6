// Conversions in memory: sizes, the dropped lone code, limits, progress lines.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "audio/convert.h"
#include "audio/ima_adpcm.h"
#include "wav_bytes.h"

namespace zr {
namespace {

using namespace test;

// What one in-memory run of ConvertSound leaves behind. The tests treat code 0 as success, and
// reason carries the refusal's text.
struct Converted {
  int code;
  std::string out;
  std::string progress;
  std::string reason;
};

// Runs ConvertSound on a string instead of files. Progress goes through a temporary file because
// the converter writes it to a FILE*. The inner block ends both streams before result is returned,
// so target cannot write into a string already handed back.
Converted Convert(const std::string& in, SoundDirection direction) {
  Converted result;
  std::FILE* progress = std::tmpfile();
  {
    InStream source(reinterpret_cast<const uint8_t*>(in.data()), in.size());
    OutStream target(&result.out);
    result.code = ConvertSound(source, target, direction, progress, &result.reason);
  }
  // The stream was last written to, so it must be repositioned before it may be read, and the text
  // starts at its beginning.
  std::rewind(progress);
  char chunk[4096];
  for (size_t got; (got = std::fread(chunk, 1, sizeof chunk, progress)) > 0;) result.progress.append(chunk, got);
  std::fclose(progress);
  return result;
}

// Builds the expected bytes with the plain encoder: one state runs through all samples, and the
// earlier code of a pair takes the high half, so codes 7 and 2 give 0x72. An odd last sample is
// left out, and fewer than two give an empty string.
std::string Encode(const std::vector<int>& samples) {
  ImaState state;
  std::string bytes;
  for (size_t i = 0; i + 1 < samples.size(); i += 2) {
    // Two statements, not one expression: each call changes state, so the high code has to be made
    // first.
    const uint8_t high = EncodeImaSample(samples[i], state);
    const uint8_t low = EncodeImaSample(samples[i + 1], state);
    bytes += static_cast<char>(high << 4 | low);
  }
  return bytes;
}

// The last of the 801 samples is not coded; the other 800 make 400 bytes. Zero samples keep the
// state at 0/0, so every code is 0.
TEST(ConvertToUnit, SilenceGivesZeroBytes) {
  const auto r = Convert(Wav16(8000, 1, std::vector<int16_t>(801, 0)), SoundDirection::ToUnit);
  ASSERT_EQ(r.code, 0) << r.reason;
  EXPECT_EQ(r.out, std::string(400, '\0'));
}

TEST(ConvertToUnit, ThreeSamplesGiveOneByte) {
  const auto r = Convert(Wav16(8000, 1, {1000, -2000, 3000}), SoundDirection::ToUnit);
  ASSERT_EQ(r.code, 0);
  EXPECT_EQ(r.out, Encode({1000, -2000}));
}

// The samples jump about between -15000 and 14999, which fits 16 bits. 1001 of them give 1000
// codes, or 500 bytes.
TEST(ConvertToUnit, At8000EveryInputButTheLastIsCoded) {
  std::vector<int16_t> samples;
  std::vector<int> expected;
  for (int i = 0; i < 1001; ++i) {
    samples.push_back(static_cast<int16_t>((i * 7919) % 30000 - 15000));
    if (i < 1000) expected.push_back(samples.back());
  }
  const auto r = Convert(Wav16(8000, 1, samples), SoundDirection::ToUnit);
  ASSERT_EQ(r.code, 0);
  EXPECT_EQ(r.out, Encode(expected));
}

// 20000 + 20000 is 40000, held at 32767; wrapped to 16 bits it would be -25536. Three frames give
// two codes, as the last is not coded.
TEST(ConvertToUnit, StereoSumIsLimitedNotWrapped) {
  const auto r = Convert(Wav16(8000, 2, {20000, 20000, 20000, 20000, 20000, 20000}), SoundDirection::ToUnit);
  ASSERT_EQ(r.code, 0);
  EXPECT_EQ(r.out, Encode({32767, 32767}));
}

TEST(ConvertToUnit, ResamplingKeepsTheLength) {
  // One second at each rate gives about 8000 codes.
  for (uint32_t rate : {11025u, 16000u, 22050u, 44100u, 48000u, 6000u}) {
    std::vector<int16_t> samples(rate, 1000);
    const auto r = Convert(Wav16(rate, 1, samples), SoundDirection::ToUnit);
    ASSERT_EQ(r.code, 0) << rate;
    // 8000 codes at two to a byte; the margin of 2 bytes allows four codes either way at the ends.
    EXPECT_NEAR(static_cast<double>(r.out.size()), 4000.0, 2.0) << rate;
    EXPECT_NE(r.progress.find("Sampling rate: " + std::to_string(rate) + "\r\n"), std::string::npos);
  }
}

// 16001 samples leave 16000 codes, exactly two seconds. The 35 characters are 19 of the rate line,
// 4 of line ends and 12 of the first progress text; later percentages start with a bare \r.
TEST(ConvertToUnit, ProgressLines) {
  const auto r = Convert(Wav16(8000, 1, std::vector<int16_t>(16001, 5)), SoundDirection::ToUnit);
  ASSERT_EQ(r.code, 0);
  EXPECT_EQ(r.progress.substr(0, 35), "Sampling rate: 8000\r\n\r\nProgress: 0%");
  EXPECT_NE(r.progress.find("\rProgress: 1%\rProgress: 2%"), std::string::npos);
  EXPECT_NE(r.progress.find("\rProgress: 100%\r\nTotal time: 0m 2s\r\n"), std::string::npos);
}

// The header still promises 200 bytes of data, but only 150 follow it.
TEST(ConvertToUnit, TruncatedDataEndsWith203) {
  std::string wav = Wav16(8000, 1, std::vector<int16_t>(100, 7));
  wav.resize(wav.size() - 50);
  const auto r = Convert(wav, SoundDirection::ToUnit);
  EXPECT_EQ(r.code, 203);
  EXPECT_EQ(r.reason, "блок данных оборван");
}

// Calls ConvertFrames directly, so no header is parsed. The 600 bytes are exactly 100 frames of 6,
// which leaves the frame width as the only thing to refuse.
TEST(ConvertToUnit, FramesWiderThanTheConverterReadsAreRefused) {
  const std::string six(600, '\x10');
  InStream frames(reinterpret_cast<const uint8_t*>(six.data()), six.size());
  WavFormat format;
  format.formatTag = 1;
  format.channels = 3;
  format.sampleRate = 8000;
  format.bitsPerSample = 16;
  format.blockAlign = 6;
  std::string out, reason;
  OutStream target(&out);
  EXPECT_EQ(ConvertFrames(frames, format, target, &reason), 203);
  EXPECT_EQ(reason, "неподдерживаемое выравнивание блока 6");
  EXPECT_TRUE(out.empty());
}

TEST(ConvertFromUnit, ThousandBytesBecome2000Samples) {
  std::string unit;
  // 37 is odd, so the steps run through all 256 byte values before they repeat.
  for (int i = 0; i < 1000; ++i) unit += static_cast<char>((i * 37) & 0xFF);
  const auto r = Convert(unit, SoundDirection::FromUnit);
  ASSERT_EQ(r.code, 0);
  ASSERT_EQ(r.out.size(), 44u + 4000u);
  std::string header = "RIFF";
  // The RIFF size counts everything after itself: 36 more header bytes and 4000 of data. The byte
  // rate below is 8000 samples of 2 bytes.
  Le(header, 4036, 4);
  header += "WAVEfmt ";
  Le(header, 16, 4);
  Le(header, 1, 2);
  Le(header, 1, 2);
  Le(header, 8000, 4);
  Le(header, 16000, 4);
  Le(header, 2, 2);
  Le(header, 16, 2);
  header += "data";
  Le(header, 4000, 4);
  EXPECT_EQ(r.out.substr(0, 44), header);
  ImaState state;
  for (int i = 0; i < 2000; ++i) {
    const uint8_t byte = static_cast<uint8_t>(unit[i / 2]);
    // Even samples come from the high half of a byte, odd ones from the low half, all through one
    // running state.
    const int expected = DecodeImaCode(i % 2 == 0 ? byte >> 4 : byte & 0x0F, state);
    int16_t got;
    std::memcpy(&got, r.out.data() + 44 + 2 * i, 2);
    ASSERT_EQ(got, expected) << i;
  }
  EXPECT_NE(r.progress.find("\r\nTotal time: 0m 0s\r\n"), std::string::npos);
}

TEST(ConvertFromUnit, RoundTripOfSilence) {
  const auto r = Convert(std::string(10, '\0'), SoundDirection::FromUnit);
  ASSERT_EQ(r.code, 0);
  EXPECT_EQ(r.out.substr(44), std::string(40, '\0'));
}

}  // namespace
}  // namespace zr
