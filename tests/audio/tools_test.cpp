// The converter against independent tools: WAV files written by sox, ffmpeg and
// espeak-ng, and ffmpeg's own IMA codec with high nibble first and state 0/0.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <cstring>

#include "tool_checks.h"
#include "temp_dir.h"
#include "wav_bytes.h"

namespace zr {
namespace {

namespace fs = std::filesystem;

using test::RunOk;
using test::Zrtool;

using test::PcmSamples;

class ToolsTest : public ::testing::Test {
 protected:
  // Russian speech at 8000 Hz, 16-bit mono, an even number of samples.
  fs::path Speech8k() {
    const fs::path raw = dir / "speech.wav";
    const fs::path out = dir / "speech8k.wav";
    RunOk("espeak-ng", {"-v", "ru", "-w", raw.string(), "Добрый день. Вы позвонили в нашу компанию."});
    RunOk("sox", {raw.string(), "-r", "8000", "-b", "16", out.string(), "vol", "0.5"});
    return out;
  }
  test::TempDir dir;
};

TEST_F(ToolsTest, WavFilesOfEveryCommonFormat) {
  for (int rate : {8000, 11025, 16000, 22050, 32000, 44100, 48000}) {
    for (int bits : {8, 16}) {
      for (int channels : {1, 2}) {
        const std::string name = std::to_string(rate) + "_" + std::to_string(bits) + "_" + std::to_string(channels);
        const fs::path wav = dir / (name + ".wav");
        const fs::path zrm = dir / (name + ".zrm");
        RunOk("sox", {"-n", "-r", std::to_string(rate), "-b", std::to_string(bits), "-c", std::to_string(channels),
                    wav.string(), "synth", "0.5", "sine", "300", "vol", "0.3"});
        const auto r = Zrtool({"convert", wav.string(), zrm.string()});
        ASSERT_EQ(r.exit, 0) << name << ": " << r.err;
        EXPECT_NEAR(static_cast<double>(fs::file_size(zrm)), 2000.0, 2.0) << name;
        // The run's language, the source's rate and the length of the sound.
        EXPECT_EQ(r.out, "Частота дискретизации: " + std::to_string(rate) + " Гц\nДлительность звука: 0 мин 0 с\n");
      }
    }
  }
}

// Both ways, in both languages: the length is the sound's, whatever the conversion took.
TEST_F(ToolsTest, ConvertSaysTheSoundsLengthInTheRunsLanguage) {
  const fs::path wav = dir / "long.wav";
  RunOk("sox", {"-n", "-r", "22050", "-b", "16", "-c", "1", wav.string(), "synth", "65.2", "sine", "300", "vol", "0.3"});
  struct Case {
    const char* lang;
    std::vector<std::string> files;
    std::string out;
  };
  const std::string zrm = (dir / "long.zrm").string(), back = (dir / "back.wav").string();
  const Case cases[] = {
      {"LANG=ru_RU.UTF-8", {wav.string(), zrm}, "Частота дискретизации: 22050 Гц\nДлительность звука: 1 мин 5 с\n"},
      {"LANG=ru_RU.UTF-8", {zrm, back}, "Длительность звука: 1 мин 5 с\n"},
      {"LANG=en_GB.UTF-8", {zrm, back}, "Length of the sound: 1 min 5 s\n"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"LC_ALL=", "LC_MESSAGES=", c.lang, ZRTOOL_PATH, "convert"};
    args.insert(args.end(), c.files.begin(), c.files.end());
    const auto r = test::RunTool("env", args);
    ASSERT_EQ(r.exit, 0) << r.err;
    EXPECT_EQ(r.out, c.out) << c.lang;
  }
}

TEST_F(ToolsTest, ListChunkFromFfmpegAndSpeechFromEspeak) {
  const fs::path ff = dir / "ff.wav";
  RunOk("ffmpeg", {"-y", "-loglevel", "error", "-f", "lavfi", "-i", "sine=f=300:d=1", "-ar", "16000", ff.string()});
  ASSERT_NE(test::ReadWhole(ff).find("LIST"), std::string::npos);
  EXPECT_EQ(Zrtool({"convert", ff.string(), (dir / "ff.zrm").string()}).exit, 0);
  EXPECT_NEAR(static_cast<double>(fs::file_size(dir / "ff.zrm")), 4000.0, 2.0);
  const fs::path raw = dir / "say.wav";
  RunOk("espeak-ng", {"-w", raw.string(), "Hello, you have reached the office."});
  EXPECT_EQ(Zrtool({"convert", raw.string(), (dir / "say.zrm").string()}).exit, 0);
  EXPECT_GT(fs::file_size(dir / "say.zrm"), 1000u);
}

TEST_F(ToolsTest, DecodeEqualsFfmpegSampleForSample) {
  const fs::path zrm = dir / "speech.zrm";
  ASSERT_EQ(Zrtool({"convert", Speech8k().string(), zrm.string()}).exit, 0);
  const fs::path ours = dir / "ours.wav";
  const fs::path theirs = dir / "theirs.wav";
  ASSERT_EQ(Zrtool({"convert", zrm.string(), ours.string()}).exit, 0);
  RunOk("ffmpeg", {"-y", "-loglevel", "error", "-f", "u8", "-ar", "8000", "-ac", "1", "-c:a", "adpcm_ima_ssi", "-i",
                 zrm.string(), "-c:a", "pcm_s16le", theirs.string()});
  const auto a = PcmSamples(ours);
  const auto b = PcmSamples(theirs);
  ASSERT_EQ(a.size(), 2 * fs::file_size(zrm));
  EXPECT_EQ(a, b);
}

TEST_F(ToolsTest, EncodeAt8000EqualsFfmpegOverTheCodesBothWrite) {
  const fs::path wav = Speech8k();
  const fs::path ours = dir / "ours.zrm";
  const fs::path theirs = dir / "theirs.zrm";
  ASSERT_EQ(Zrtool({"convert", wav.string(), ours.string()}).exit, 0);
  // ffmpeg wants an even number of samples.
  const fs::path even = dir / "even.wav";
  const size_t samples = PcmSamples(wav).size() / 2 * 2;
  RunOk("sox", {wav.string(), even.string(), "trim", "0", std::to_string(samples) + "s"});
  RunOk("ffmpeg", {"-y", "-loglevel", "error", "-i", even.string(), "-c:a", "adpcm_ima_ssi", "-f", "u8", theirs.string()});
  const std::string a = test::ReadWhole(ours);
  const std::string b = test::ReadWhole(theirs);
  const size_t both = std::min(a.size(), b.size());
  ASSERT_GT(both, 8000u);
  EXPECT_EQ(a.substr(0, both), b.substr(0, both));
}

TEST_F(ToolsTest, RoundTripThroughSoxStaysClose) {
  // sox reconstructs IMA differently, so only the signal, not the bytes, is compared.
  const fs::path wav = Speech8k();
  const fs::path zrm = dir / "speech.zrm";
  ASSERT_EQ(Zrtool({"convert", wav.string(), zrm.string()}).exit, 0);
  const fs::path decoded = dir / "decoded.wav";
  RunOk("sox", {"-t", "ima", "-r", "8000", "-c", "1", zrm.string(), "-b", "16", decoded.string()});
  const auto source = PcmSamples(wav);
  const auto back = PcmSamples(decoded);
  ASSERT_GT(back.size(), 8000u);
  double signal = 0, noise = 0;
  for (size_t i = 0; i < std::min(source.size(), back.size()); ++i) {
    signal += static_cast<double>(source[i]) * source[i];
    noise += (static_cast<double>(source[i]) - back[i]) * (static_cast<double>(source[i]) - back[i]);
  }
  EXPECT_GT(10 * std::log10(signal / noise), 10.0);
}

TEST_F(ToolsTest, RefusedFilesNameTheReasonAndLeaveNoTarget) {
  // Float samples, which the converter alone refuses (202), come in through the decoder.
  const fs::path fl = dir / "float.wav";
  RunOk("sox", {"-n", "-e", "floating-point", "-b", "32", fl.string(), "synth", "0.1", "sine", "300"});
  EXPECT_EQ(Zrtool({"convert", fl.string(), (dir / "float.zrm").string()}).exit, 0);
  // Four channels decode, and the converter says why it will not take them.
  const fs::path quad = dir / "quad.wav";
  RunOk("sox", {"-n", "-r", "8000", "-c", "4", "-b", "16", quad.string(), "synth", "0.1", "sine", "300"});
  auto r = Zrtool({"convert", quad.string(), (dir / "quad.zrm").string()});
  EXPECT_EQ(r.exit, 1);
  EXPECT_EQ(r.err, "zrtool: неподдерживаемое выравнивание блока 8 (203)\n");
  EXPECT_FALSE(fs::exists(dir / "quad.zrm"));
  test::WriteBytes(dir / "text.wav", "hello");
  r = Zrtool({"convert", (dir / "text.wav").string(), (dir / "text.zrm").string()});
  EXPECT_EQ(r.exit, 1);
  EXPECT_EQ(r.err, "zrtool: " + (dir / "text.wav").string() + ": файл повреждён или не является звуком\n");
  EXPECT_FALSE(fs::exists(dir / "text.zrm"));
  int files = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir.path())) ++files;
  EXPECT_EQ(files, 4);  // the three sources and float.zrm
  EXPECT_EQ(Zrtool({"convert", fl.string(), (dir / "x.mp3").string()}).exit, 2);
}

// Rates no sound can have, from a WAV header or a decoder's, and a result with no sound
// in it, are refused with the reason; nothing is left behind.
TEST_F(ToolsTest, RatesNoSoundHasAndEmptyResultsAreRefused) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* reason;
  };
  const std::vector<int16_t> second(8000, 1000);
  const Case cases[] = {
      {"fast.wav", test::Wav16(1000000000, 1, second), "частота дискретизации 1000000000 Гц вне пределов звука"},
      {"slow.wav", test::Wav16(1, 1, second), "частота дискретизации 1 Гц вне пределов звука"},
      {"one.wav", test::Wav16(8000, 1, {1000}), "звук слишком короток: результат пуст"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::WriteBytes(dir / c.name, c.bytes);
    const fs::path zrm = dir / (std::string(c.name) + ".zrm");
    const auto r = Zrtool({"convert", (dir / c.name).string(), zrm.string()});
    EXPECT_EQ(r.exit, 1);
    EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(zrm));
  }
  // An AIFF states its rate as a float: infinity comes through the decoder.
  const fs::path aiff = dir / "inf.aiff";
  RunOk("sox", {"-n", "-r", "8000", "-b", "16", aiff.string(), "synth", "0.1", "sine", "300"});
  std::string bytes = test::ReadWhole(aiff);
  const size_t comm = bytes.find("COMM");
  ASSERT_NE(comm, std::string::npos);
  // The 80-bit rate after channels (2), frames (4) and sample size (2): exponent all ones.
  bytes.replace(comm + 8 + 8, 10, std::string("\x7f\xff\x80\0\0\0\0\0\0\0", 10));
  test::WriteBytes(aiff, bytes);
  const auto r = Zrtool({"convert", aiff.string(), (dir / "inf.zrm").string()});
  EXPECT_NE(r.exit, 0);
  EXPECT_FALSE(fs::exists(dir / "inf.zrm"));
}

// What is no regular file is said to be so, at once: a pipe would hold the open.
TEST_F(ToolsTest, APipeAFolderOrADeviceIsNoSound) {
  const fs::path pipe = dir / "pipe.wav";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  for (const fs::path& source : {pipe, dir.path(), fs::path("/dev/zero")}) {
    const auto r = Zrtool({"convert", source.string(), (dir / "x.zrm").string()});
    EXPECT_EQ(r.exit, 2) << source;
    EXPECT_EQ(r.err, "zrtool: " + source.string() + ": не обычный файл\n");
    for (const char* command : {"show", "lint"}) {
      const auto base = Zrtool({command, source.string()});
      EXPECT_EQ(base.exit, 2) << command << " " << source;
      EXPECT_NE(base.err.find(source.string() + ": не обычный файл"), std::string::npos) << base.err;
    }
  }
  EXPECT_FALSE(fs::exists(dir / "x.zrm"));
}

// A signal during a conversion takes the half-written temporary away with the program.
TEST_F(ToolsTest, AnInterruptedConversionLeavesNothing) {
  // Four gigabytes of silence (a sparse file): long enough to be interrupted anywhere.
  const fs::path big = dir / "big.wav";
  {
    std::string header = test::Wav16(384000, 2, {});
    const uint32_t data = 0xFFFFFF00u;
    for (int i = 0; i < 4; ++i) header[40 + i] = static_cast<char>(data >> (8 * i));
    for (int i = 0; i < 4; ++i) header[4 + i] = static_cast<char>((data + 36) >> (8 * i));
    test::WriteBytes(big, header);
    fs::resize_file(big, 44 + data);
  }
  for (const char* signal : {"INT", "TERM"}) {
    SCOPED_TRACE(signal);
    const fs::path out = dir / "out";
    fs::create_directories(out);
    const auto r = test::RunTool("timeout", {"-s", signal, "0.3", ZRTOOL_PATH, "convert", big.string(),
                                             (out / "x.zrm").string()});
    EXPECT_NE(r.exit, 0);
    EXPECT_TRUE(fs::is_empty(out)) << fs::directory_iterator(out)->path();
  }
}

}  // namespace
}  // namespace zr
