// A PCM file's samples (8-bit unsigned or 16-bit, mono or stereo) read in another audio
// format, resampled linearly on the way: for an output that plays only its own mix format
// (Windows' shared mode where no resampler is installed, as under Wine).
#pragma once

#include <QAudioFormat>
#include <QIODevice>

#include <array>

#include "audio/wav.h"

namespace zr::ui {

class MixFormatSource : public QIODevice {
 public:
  // Reads `source` (positioned at a frame of `in`) for frames of `out`; opened for reading.
  MixFormatSource(QIODevice* source, const WavFormat& in, const QAudioFormat& out, QObject* parent = nullptr);

  bool isSequential() const override { return true; }
  bool atEnd() const override { return ended_; }
  // What the rest of the source gives (an output reads no more than this at a time).
  qint64 bytesAvailable() const override;

 protected:
  qint64 readData(char* data, qint64 maxSize) override;
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  bool NextFrame();  // the next input frame into next_; false at the end of the source
  void Put(char* at, float value) const;

  QIODevice* source_;
  WavFormat in_;
  QAudioFormat out_;
  double step_;   // input frames an output frame
  double phase_;  // where between previous_ and next_ the next output frame lies
  std::array<float, 2> previous_{}, next_{};
  bool ended_ = false;
};

}  // namespace zr::ui
