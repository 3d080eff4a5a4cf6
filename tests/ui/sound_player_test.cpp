// The sound player's samples in another output format (an output that takes only its mix
// format, as Windows' shared mode under Wine), and a sound played to its end where the
// system has an output.
#include <gtest/gtest.h>

#include <QAudioDevice>
#include <QBuffer>
#include <QMediaDevices>
#include <QTest>
#include <QToolButton>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "temp_dir.h"
#include "ui/mix_format_source.h"
#include "ui/sound_player.h"
#include "wav_bytes.h"

namespace zr {
namespace {

// The left channel of what `source` gives, as floats.
std::vector<float> LeftOf(ui::MixFormatSource& source, const QAudioFormat& out) {
  const QByteArray bytes = source.readAll();
  std::vector<float> left;
  for (qsizetype at = 0; at + out.bytesPerFrame() <= bytes.size(); at += out.bytesPerFrame()) {
    const char* sample = bytes.constData() + at;
    switch (out.sampleFormat()) {
      case QAudioFormat::Float: {
        float value;
        std::memcpy(&value, sample, 4);
        left.push_back(value);
        break;
      }
      case QAudioFormat::Int16: {
        int16_t value;
        std::memcpy(&value, sample, 2);
        left.push_back(value / 32768.0f);
        break;
      }
      default: left.push_back((static_cast<unsigned char>(*sample) - 128) / 128.0f); break;
    }
  }
  return left;
}

// The samples keep their length, pitch and loudness in the other rate, channels and
// sample type; a stereo sound whose channels cancel is silent in mono.
TEST(MixFormatSource, ASoundKeepsItsLengthPitchAndLoudnessInTheOutputsFormat) {
  struct Case {
    uint32_t rate;
    uint16_t channels;
    int outRate, outChannels;
    QAudioFormat::SampleFormat type;
  };
  for (const Case& c : {Case{8000, 1, 48000, 2, QAudioFormat::Float}, Case{44100, 2, 22050, 1, QAudioFormat::Int16},
                        Case{22050, 1, 44100, 1, QAudioFormat::UInt8}}) {
    SCOPED_TRACE(std::to_string(c.rate) + " -> " + std::to_string(c.outRate));
    const std::string wav = test::ToneWav(c.rate, c.channels, 0.5, 440);
    QBuffer file;
    file.setData(QByteArray::fromStdString(wav.substr(44)));  // the samples after the header
    file.open(QIODevice::ReadOnly);
    WavFormat in{1, c.channels, c.rate, c.rate * 2u * c.channels, static_cast<uint16_t>(2 * c.channels), 16};
    QAudioFormat out;
    out.setSampleRate(c.outRate);
    out.setChannelCount(c.outChannels);
    out.setSampleFormat(c.type);
    ui::MixFormatSource source(&file, in, out);
    const qint64 announced = source.bytesAvailable();  // what an output reads at most
    const std::vector<float> left = LeftOf(source, out);
    EXPECT_NEAR(announced, static_cast<qint64>(left.size()) * out.bytesPerFrame(), 2 * out.bytesPerFrame());
    EXPECT_TRUE(source.atEnd());
    EXPECT_NEAR(static_cast<double>(left.size()), c.outRate * 0.5, c.outRate / 100.0);
    int crossings = 0;
    float peak = 0;
    for (size_t i = 1; i < left.size(); ++i) {
      crossings += (left[i - 1] < 0) != (left[i] < 0) ? 1 : 0;
      peak = std::max(peak, std::abs(left[i]));
    }
    EXPECT_NEAR(crossings, 440, 6);  // two a period, half a second
    EXPECT_GT(peak, 0.9f);
  }
  // Left and right in opposite phase: their mean is silence.
  std::vector<int16_t> opposite;
  for (int i = 0; i < 800; ++i) {
    const auto value = static_cast<int16_t>(20000 * std::sin(i / 5.0));
    opposite.insert(opposite.end(), {value, static_cast<int16_t>(-value)});
  }
  QBuffer file;
  file.setData(QByteArray::fromStdString(test::Samples16(opposite)));
  file.open(QIODevice::ReadOnly);
  QAudioFormat mono;
  mono.setSampleRate(8000);
  mono.setChannelCount(1);
  mono.setSampleFormat(QAudioFormat::Float);
  ui::MixFormatSource source(&file, WavFormat{1, 2, 8000, 32000, 4, 16}, mono);
  for (float value : LeftOf(source, mono)) ASSERT_LT(std::abs(value), 1e-3f);
}

// Where the system has a sound output (ZR_EXPECT_AUDIO says it must), a sound plays to
// its end by itself, in its own format or in the output's.
TEST(SoundPlayerTest, ASoundPlaysToItsEndOnTheSystemsOutput) {
  const QAudioDevice output = QMediaDevices::defaultAudioOutput();
  if (output.isNull()) {
    ASSERT_EQ(std::getenv("ZR_EXPECT_AUDIO"), nullptr) << "no sound output, though one was expected";
    GTEST_SKIP() << "this system has no sound output";
  }
  test::TempDir dir;
  const auto wav = dir / "tone.wav";
  test::WriteBytes(wav, test::ToneWav(8000, 1, 0.3));
  ui::SoundPlayer player(nullptr, [&] { return dir.path(); });
  std::vector<std::string> errors;
  player.showError = [&](const std::string& error) { errors.push_back(error); };
  ASSERT_TRUE(player.Open(wav));
  player.bt_play->click();
  // In its own format, or in the mix format (as under Wine, where only that plays).
  const int rate = player.playedFormat().sampleRate();
  EXPECT_TRUE(rate == 8000 || rate == 48000) << rate;
  EXPECT_TRUE(QTest::qWaitFor([&] { return !player.isPlaying(); }, 20000));
  EXPECT_TRUE(errors.empty()) << errors[0];
  // The whole sound went out, not an empty stream.
  EXPECT_NEAR(player.lastPlayedMs(), 300, 30);
}

}  // namespace
}  // namespace zr
