// Reading WAV headers, and what a broken or hostile file ends with.
#include <gtest/gtest.h>

#include "audio/convert.h"
#include "wav_bytes.h"

namespace zr {
namespace {

using namespace test;

// One input and the result ReadWavHeader must give for it. The label becomes part of the test's
// name, so it must be unique and hold only letters, digits and underscores.
struct HeaderCase {
  const char* label;
  std::string bytes;
  int code;
  std::string reason;
};

// These two stand above the table because its entries are built from them, and globals of one
// source file are initialised from top to bottom.
const std::string kData = Chunk("data", Samples16({1, 2, 3, 4}));
const std::string kFmt16 = Fmt(1, 1, 8000, 2, 16);

// 201 means no RIFF/WAVE at all, 202 a format other than PCM, 203 anything else wrong. Chunk's
// third argument states a size that differs from the real one: in fmt_huge substr(8) strips the
// chunk's name and size, and the same body is given a false size. In fmt_truncated 14 bytes leave
// 6 of the body; in chunk_beyond_end the LIST size reaches past the data chunk, which is then not
// found.
const HeaderCase kHeaderCases[] = {
    {"empty", "", 201, "не файл RIFF/WAVE"},
    {"short", "RIFF", 201, "не файл RIFF/WAVE"},
    {"not_wave", "RIFF\4\0\0\0AVI ", 201, "не файл RIFF/WAVE"},
    {"float", Riff(Fmt(3, 1, 8000, 4, 32) + kData), 202, "не PCM: код формата 3"},
    {"align3", Riff(Fmt(1, 1, 8000, 3, 24) + kData), 203, "неподдерживаемое выравнивание блока 3"},
    {"bits32", Riff(Fmt(1, 1, 8000, 4, 32) + kData), 203, "неподдерживаемый размер отсчёта 32 бит"},
    {"rate0", Riff(Fmt(1, 1, 0, 2, 16) + kData), 203, "частота дискретизации 0 Гц вне пределов звука (1000..384000 Гц)"},
    {"no_data", Riff(kFmt16), 203, "нет блока data"},
    {"no_fmt", Riff(kData), 203, "нет блока fmt"},
    {"empty_data", Riff(kFmt16 + Chunk("data", "")), 203, "нет отсчётов"},
    {"fmt_size_0", Riff(Chunk("fmt ", "", 0) + kData), 203, "блок fmt из 0 байт"},
    {"fmt_huge", Riff(Chunk("fmt ", kFmt16.substr(8), 0xFFFFFFF0) + kData), 203, "блок fmt оборван"},
    {"fmt_truncated", Riff(kFmt16.substr(0, 14)), 203, "блок fmt оборван"},
    {"chunk_beyond_end", Riff(kFmt16 + Chunk("LIST", "abc", 0x7FFFFFFF) + kData), 203, "нет блока data"},
    {"header_cut", Riff(kFmt16 + "dat"), 203, "нет блока data"},
};

class HeaderTest : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(HeaderTest, EndsWithItsCode) {
  const HeaderCase& c = GetParam();
  InStream in(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size());
  const WavHeader header = ReadWavHeader(in);
  EXPECT_EQ(header.code, c.code);
  EXPECT_EQ(header.reason, c.reason);
}

INSTANTIATE_TEST_SUITE_P(Hostile, HeaderTest, ::testing::ValuesIn(kHeaderCases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(WavHeader, ListBeforeFmtAndFactBeforeData) {
  const std::string bytes =
      Riff(Chunk("LIST", "INFOISFT\5\0\0\0sox!\0") + Fmt(1, 2, 22050, 4, 16) + Chunk("fact", "abcd") +
           Chunk("data", Samples16({1, 2, 3, 4, 5, 6})));
  InStream in(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  const WavHeader header = ReadWavHeader(in);
  ASSERT_EQ(header.code, 0) << header.reason;
  EXPECT_EQ(header.format.channels, 2);
  EXPECT_EQ(header.format.sampleRate, 22050u);
  // Samples are counted per frame: six values in two channels make 3.
  EXPECT_EQ(header.samples, 3u);
  double sample = 0;
  ASSERT_TRUE(ReadWavSample(in, header.format, sample));
  EXPECT_EQ(sample, 3);  // both channels added
}

TEST(WavHeader, EightBitSamplesAreCentredAndScaled) {
  // The length is given because the last byte is zero and would otherwise end the string early.
  const std::string bytes = Riff(Fmt(1, 1, 8000, 1, 8) + Chunk("data", std::string("\x80\xFF\x00", 3)));
  InStream in(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  const WavHeader header = ReadWavHeader(in);
  ASSERT_EQ(header.code, 0);
  // Starts off zero, so a read that left it untouched would fail the check for 0.
  double s = 1;
  ASSERT_TRUE(ReadWavSample(in, header.format, s));
  EXPECT_EQ(s, 0);
  ASSERT_TRUE(ReadWavSample(in, header.format, s));
  // Eight-bit samples are unsigned around 128: 0xFF gives (255 - 128) * 256 = 32512, and 0x00
  // gives -32768.
  EXPECT_EQ(s, 127 * 256);
  ASSERT_TRUE(ReadWavSample(in, header.format, s));
  EXPECT_EQ(s, -128 * 256);
  // All three bytes are used up, so a further read reports the end.
  EXPECT_FALSE(ReadWavSample(in, header.format, s));
}

}  // namespace
}  // namespace zr
