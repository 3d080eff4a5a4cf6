// Sound from outside: every common format decoded to the 16-bit PCM WAV the converter
// takes (files made here by sox and ffmpeg), the plain WAV untouched, loudness, speech
// from text, and the resampler behind it.
#include <gtest/gtest.h>

#include <cmath>

#include "import/resample.h"
#include "import/sound_import.h"
#include "tool_checks.h"
#include "temp_dir.h"
#include "wav_bytes.h"

namespace zr {
namespace {

namespace fs = std::filesystem;

using test::RunOk;
using test::Zrtool;

// 10 log10 of signal over difference, over the samples both have.
double Snr(const std::vector<int16_t>& reference, const std::vector<int16_t>& other) {
  double signal = 0, noise = 0;
  for (size_t i = 0; i < std::min(reference.size(), other.size()); ++i) {
    const double d = static_cast<double>(reference[i]) - other[i];
    signal += static_cast<double>(reference[i]) * reference[i];
    noise += d * d;
  }
  return noise == 0 ? 200 : 10 * std::log10(signal / noise);
}

class SoundImportTest : public ::testing::Test {
 protected:
  // Two seconds of a rising tone over noise, 16-bit stereo at 44.1 kHz: the twin every
  // other format is made from.
  fs::path Source() {
    const fs::path source = dir / "source.wav";
    RunOk("sox", {"-n", "-r", "44100", "-c", "2", "-b", "16", source.string(), "synth", "2", "sine", "200-3000",
                  "whitenoise", "vol", "0.4", "remix", "1", "2"});
    return source;
  }
  std::string Converted(const fs::path& file, const std::vector<std::string>& options = {}) {
    const fs::path zrm = dir / (file.filename().string() + ".zrm");
    std::vector<std::string> args = {"convert", file.string(), zrm.string()};
    args.insert(args.end(), options.begin(), options.end());
    const auto r = Zrtool(args);
    EXPECT_EQ(r.exit, 0) << file << ": " << r.err;
    return test::ReadWhole(zrm);
  }
  test::TempDir dir;
};

TEST_F(SoundImportTest, LosslessFormatsConvertExactlyAsTheirPcmTwin) {
  const fs::path source = Source();
  const std::string expected = Converted(source);
  ASSERT_EQ(expected.size(), 8000u);
  const struct {
    const char* name;
    std::vector<std::string> sox;  // output options
  } cases[] = {
      {"a.flac", {}},
      {"a24.wav", {"-b", "24"}},                          // sox writes WAVE_FORMAT_EXTENSIBLE
      {"float.wav", {"-e", "floating-point", "-b", "32"}},  // the converter alone refuses it (202)
      {"double.wav", {"-e", "floating-point", "-b", "64"}},
      {"a.aiff", {}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {source.string()};
    args.insert(args.end(), c.sox.begin(), c.sox.end());
    args.push_back((dir / c.name).string());
    RunOk("sox", args);
    EXPECT_EQ(Converted(dir / c.name), expected) << c.name;
  }
  EXPECT_EQ(test::ReadWhole(dir / "a24.wav").substr(20, 2), std::string("\xfe\xff", 2));
}

TEST_F(SoundImportTest, LossyFormatsDecodeAsFfmpegDecodesThem) {
  const fs::path source = Source();
  const struct {
    const char* name;
    std::vector<std::string> codec;
  } cases[] = {
      {"a.mp3", {"-c:a", "libmp3lame", "-b:a", "128k"}},
      {"a.ogg", {"-c:a", "libvorbis"}},
      {"a.opus", {"-c:a", "libopus", "-b:a", "96k"}},
      // Without the header that says its length: known only when decoded.
      {"noheader.mp3", {"-c:a", "libmp3lame", "-b:a", "64k", "-write_xing", "0"}},
  };
  for (const auto& c : cases) {
    const fs::path lossy = dir / c.name;
    std::vector<std::string> args = {"-y", "-loglevel", "error", "-i", source.string()};
    args.insert(args.end(), c.codec.begin(), c.codec.end());
    args.push_back(lossy.string());
    RunOk("ffmpeg", args);
    // Decoded by us and by ffmpeg, each to 16-bit PCM at the file's own rate.
    const fs::path ours = dir / (std::string(c.name) + ".ours.wav");
    const fs::path theirs = dir / (std::string(c.name) + ".ffmpeg.wav");
    ASSERT_EQ(ImportSound(lossy, ours), "") << c.name;
    RunOk("ffmpeg", {"-y", "-loglevel", "error", "-i", lossy.string(), "-c:a", "pcm_s16le", theirs.string()});
    EXPECT_TRUE(ConverterTakes(ours)) << c.name;
    const auto a = test::PcmSamples(ours);
    const auto b = test::PcmSamples(theirs);
    EXPECT_NEAR(static_cast<double>(a.size()), static_cast<double>(b.size()), 0.01 * b.size()) << c.name;
    EXPECT_GT(Snr(b, a), 30.0) << c.name;
    // And the unit gets it: two seconds, converted as it is decoded just as from the
    // decoded file.
    const std::string unit = Converted(lossy);
    EXPECT_NEAR(static_cast<double>(unit.size()), 8000.0, 200.0) << c.name;
    EXPECT_EQ(unit, Converted(ours)) << c.name;
  }
}

// zrtool attach does what "Обзор" does: the sound into the table's own folder (a
// message or a mailbox's greeting), decoded when the unit cannot take it as it is, the
// field set; a different sound of the same name is replaced only when asked.
TEST_F(SoundImportTest, AttachPutsASoundIntoItsTablesFolderAndField) {
  const std::string base = (dir / "office.zrc").string();
  ASSERT_EQ(Zrtool({"new", base}).exit, 0);
  const fs::path mp3 = dir / "closed.mp3";
  RunOk("ffmpeg", {"-y", "-loglevel", "error", "-i", Source().string(), "-c:a", "libmp3lame", mp3.string()});
  const auto attached = Zrtool({"attach", base, "MsgTable(2)", mp3.string()});
  ASSERT_EQ(attached.exit, 0) << attached.err;
  EXPECT_NE(attached.out.find("MsgTable(2) Desc=closed.wav ("), std::string::npos) << attached.out;
  EXPECT_TRUE(ConverterTakes(dir / "office.messages/2002/closed.wav"));
  EXPECT_EQ(Zrtool({"get", base, "MsgTable(2)", "Desc"}).out, "closed.wav\n");
  EXPECT_EQ(Zrtool({"lint", base}).out.find("closed.wav"), std::string::npos);  // nothing to say of it

  // A PCM WAV the converter takes arrives byte for byte; a mailbox's greeting too.
  RunOk("sox", {"-n", "-r", "8000", "-b", "16", "-c", "1", (dir / "hi.wav").string(), "synth", "0.5", "sine", "400"});
  ASSERT_EQ(Zrtool({"attach", base, "MAILBOX(2)", (dir / "hi.wav").string()}).exit, 0);
  EXPECT_EQ(test::ReadWhole(dir / "office.messages/60210/hi.wav"), test::ReadWhole(dir / "hi.wav"));
  EXPECT_EQ(Zrtool({"get", base, "MAILBOX(2)", "Greet"}).out, "hi.wav\n");

  // Another "hi.wav" into the same folder: refused without --replace, nothing changed.
  fs::create_directories(dir / "other");
  RunOk("sox", {"-n", "-r", "8000", "-b", "16", "-c", "1", (dir / "other" / "hi.wav").string(), "synth", "0.5", "sine",
                "900"});
  const std::string other = (dir / "other" / "hi.wav").string();
  const auto refused = Zrtool({"attach", base, "MAILBOX(2)", other});
  EXPECT_EQ(refused.exit, 1);
  EXPECT_NE(refused.err.find("укажите --replace"), std::string::npos) << refused.err;
  EXPECT_EQ(test::ReadWhole(dir / "office.messages/60210/hi.wav"), test::ReadWhole(dir / "hi.wav"));
  ASSERT_EQ(Zrtool({"attach", base, "MAILBOX(2)", other, "--replace"}).exit, 0);
  EXPECT_EQ(test::ReadWhole(dir / "office.messages/60210/hi.wav"), test::ReadWhole(other));

  // --normalize makes it loud, as the window's tick does.
  ASSERT_EQ(Zrtool({"attach", base, "MsgTable(3)", (dir / "hi.wav").string(), "--normalize"}).exit, 0);
  const auto loud = test::PcmSamples(dir / "office.messages/2003/hi.wav");
  int peak = 0;
  for (int16_t v : loud) peak = std::max(peak, std::abs(static_cast<int>(v)));
  EXPECT_NEAR(peak, 29204, 400);  // -1 dBFS

  // What cannot be attached is refused and leaves the base as it was.
  test::WriteBytes(dir / "text.mp3", "not a sound");
  const std::string before = test::ReadWhole(base);
  const struct {
    std::vector<std::string> args;
    int exit;
    std::string message;
  } cases[] = {
      {{"attach", base, "MsgTable(4)", (dir / "text.mp3").string()}, 1, "файл повреждён или не является звуком"},
      {{"attach", base, "MENU(1)", (dir / "hi.wav").string()}, 2, "в таблице MENU(1) нет звука"},
      {{"attach", base, "MsgTable(4)", (dir / "none.wav").string()}, 2, "Файл не найден"},
      {{"set", base, "MsgTable(4)", "Desc", "hi.wav"}, 1, "office.messages/2004 нет файла hi.wav (zrtool attach"},
  };
  for (const auto& c : cases) {
    const auto r = Zrtool(c.args);
    EXPECT_EQ(r.exit, c.exit) << c.message;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
  EXPECT_EQ(test::ReadWhole(base), before);
}

TEST_F(SoundImportTest, APlainPcmWavGoesThroughUntouched) {
  RunOk("sox", {"-n", "-r", "11025", "-b", "8", "-c", "1", (dir / "plain.wav").string(), "synth", "0.3", "sine", "500"});
  ASSERT_EQ(ImportSound(dir / "plain.wav", dir / "copy.wav"), "");
  EXPECT_EQ(test::ReadWhole(dir / "copy.wav"), test::ReadWhole(dir / "plain.wav"));
}

TEST_F(SoundImportTest, WhatNoDecoderReadsIsRefusedWithItsReason) {
  test::WriteBytes(dir / "text.mp3", "this is a text file, not a sound\n");
  EXPECT_EQ(ImportSound(dir / "text.mp3", dir / "out.wav"), "файл повреждён или не является звуком");
  EXPECT_FALSE(fs::exists(dir / "out.wav"));
  const auto r = Zrtool({"convert", (dir / "text.mp3").string(), (dir / "text.zrm").string()});
  EXPECT_EQ(r.exit, 1);
  EXPECT_NE(r.err.find("text.mp3: файл повреждён или не является звуком"), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(dir / "text.zrm"));
  EXPECT_NE(ImportSound(dir / "missing.ogg", dir / "out.wav").find("не удалось открыть"), std::string::npos);
  // Nothing but a temporary name was ever in the folder, and it is gone.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST_F(SoundImportTest, NormalizeReachesMinusOneDbfsAndCutsTheSilence) {
  // Half a second of silence, one second of a tone at -20 dBFS, half a second of silence.
  const fs::path quiet = dir / "quiet.wav";
  RunOk("sox", {"-n", "-r", "8000", "-b", "16", "-c", "1", quiet.string(), "synth", "1", "sine", "440", "vol", "0.1",
                "pad", "0.5", "0.5"});
  ASSERT_EQ(ImportSound(quiet, dir / "loud.wav", {true, -50}), "");
  const auto samples = test::PcmSamples(dir / "loud.wav");
  int peak = 0;
  for (int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  EXPECT_NEAR(20 * std::log10(peak / 32768.0), -1.0, 0.1);
  EXPECT_NEAR(static_cast<double>(samples.size()), 8000.0, 20.0);
  // A sound that is all below the threshold is refused rather than blown up.
  RunOk("sox", {"-n", "-r", "8000", "-b", "16", (dir / "hiss.wav").string(), "synth", "0.5", "sine", "300", "vol", "0.001"});
  EXPECT_EQ(ImportSound(dir / "hiss.wav", dir / "x.wav", {true, -50}), "в записи только тишина");
  // zrtool: the same, then the unit's conversion; without it the Part's bytes.
  EXPECT_LT(Converted(quiet, {"--normalize"}).size(), Converted(quiet).size());
}

TEST(ResampleTest, KeepsTheBandAndDropsWhatTheNewRateCannotHold) {
  auto tone = [](double hz, int rate, int count) {
    std::vector<int16_t> s(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) s[static_cast<size_t>(i)] = static_cast<int16_t>(10000 * std::sin(2 * M_PI * hz * i / rate));
    return s;
  };
  auto energy = [](const std::vector<int16_t>& s) {
    double e = 0;
    for (size_t i = 200; i + 200 < s.size(); ++i) e += static_cast<double>(s[i]) * s[i];
    return e / static_cast<double>(s.size() - 400);
  };
  const auto kept = ResampleMono(tone(1000, 22050, 22050), 22050, 8000);
  ASSERT_EQ(kept.size(), 8000u);
  EXPECT_GT(Snr(tone(1000, 8000, 8000), kept), 40.0);  // the same tone, sample for sample
  const auto dropped = ResampleMono(tone(5000, 22050, 22050), 22050, 8000);
  EXPECT_LT(10 * std::log10(energy(dropped) / energy(tone(5000, 22050, 22050))), -40.0);  // would alias to 3 kHz
}

TEST_F(SoundImportTest, SpeechFromTextRoundTripsThroughTheUnitsFormat) {
  const fs::path said = dir / "said.wav";
  const auto r = Zrtool({"say", "Добрый день. Вы позвонили в нашу компанию.", said.string()});
  ASSERT_EQ(r.exit, 0) << r.err;
  const std::string bytes = test::ReadWhole(said);
  ASSERT_GT(bytes.size(), 44u);
  EXPECT_EQ(bytes.substr(22, 2), std::string("\x01\x00", 2));          // mono
  EXPECT_EQ(bytes.substr(24, 4), std::string("\x40\x1f\x00\x00", 4));  // 8000 Hz
  EXPECT_EQ(bytes.substr(34, 2), std::string("\x10\x00", 2));          // 16 bits
  const auto speech = test::PcmSamples(said);
  EXPECT_GT(speech.size(), 8000u * 2);
  // Through the unit's format and back keeps the audio suite's figure.
  const fs::path zrm = dir / "said.zrm";
  const fs::path back = dir / "back.wav";
  ASSERT_EQ(Zrtool({"convert", said.string(), zrm.string()}).exit, 0);
  ASSERT_EQ(Zrtool({"convert", zrm.string(), back.string()}).exit, 0);
  EXPECT_GT(Snr(speech, test::PcmSamples(back)), 10.0);

  EXPECT_EQ(Zrtool({"say", "--voice", "en", "--rate", "220", "Hello, you have reached the office.",
                    (dir / "en.wav").string()})
                .exit,
            0);
  EXPECT_EQ(Zrtool({"say", "--voice", "de", "Hallo", (dir / "de.wav").string()}).exit, 2);
  EXPECT_EQ(Zrtool({"say", "--rate", "20", "Привет", (dir / "slow.wav").string()}).exit, 2);
  EXPECT_EQ(Zrtool({"say", "   ", (dir / "blank.wav").string()}).exit, 1);
  // A text past 2000 characters is refused at once, the limit named.
  std::string tooLongText;
  for (int i = 0; i < 2001; ++i) tooLongText += "а";
  const auto tooLong = Zrtool({"say", tooLongText, (dir / "long.wav").string()});
  EXPECT_EQ(tooLong.exit, 1);
  EXPECT_NE(tooLong.err.find("текст длиннее 2000 знаков"), std::string::npos) << tooLong.err;
  EXPECT_FALSE(fs::exists(dir / "long.wav"));
}

}  // namespace
}  // namespace zr
