/*
 * Turns PCM samples from another device into frames of the output's format as they are asked for.
 * It keeps two neighbouring input frames as floats and a phase between them; readData blends the
 * two, writes the result through Put and moves the phase on, fetching a further input frame
 * whenever the phase reaches 1. The source is only borrowed, so it must outlive this object, and
 * nothing else should move its position meanwhile.
 */
#include "mix_format_source.h"

#include <algorithm>
#include <cstring>

namespace zr::ui {

MixFormatSource::MixFormatSource(QIODevice* source, const WavFormat& in, const QAudioFormat& out, QObject* parent)
    : QIODevice(parent), source_(source), in_(in), out_(out) {
  // 22050 Hz in and 44100 Hz out give 0.5, two output frames for one input frame. An output rate
  // of 0 falls back to 1 instead of a division by zero.
  step_ = out.sampleRate() > 0 ? static_cast<double>(in.sampleRate) / out.sampleRate() : 1;
  // The first output frame is the first input frame; a one-frame sound leads to itself.
  ended_ = !NextFrame();
  previous_ = next_;
  if (!ended_) NextFrame();
  phase_ = 0;
  open(QIODevice::ReadOnly);
}

bool MixFormatSource::NextFrame() {
  const int bytes = in_.bitsPerSample <= 8 ? 1 : 2;
  char frame[4];
  const int size = bytes * std::clamp<int>(in_.channels, 1, 2);
  // A short read, a cut-off last frame included, leaves next_ as it was.
  if (source_->read(frame, size) != size) return false;
  for (int c = 0; c < 2; ++c) {
    // Mono has only index 0, so both sides get the same sample.
    const int at = std::min<int>(c, in_.channels - 1) * bytes;
    next_[c] = bytes == 1 ? (static_cast<unsigned char>(frame[at]) - 128) / 128.0f
                          : static_cast<int16_t>(static_cast<unsigned char>(frame[at]) |
                                                 static_cast<unsigned char>(frame[at + 1]) << 8) /
                                32768.0f;
  }
  return true;
}

void MixFormatSource::Put(char* at, float value) const {
  value = std::clamp(value, -1.0f, 1.0f);
  switch (out_.sampleFormat()) {
    case QAudioFormat::UInt8: *reinterpret_cast<uint8_t*>(at) = static_cast<uint8_t>(value * 127 + 128); break;
    case QAudioFormat::Int16: {
      const int16_t sample = static_cast<int16_t>(value * 32767);
      std::memcpy(at, &sample, sizeof sample);
      break;
    }
    case QAudioFormat::Int32: {
      // The factor is a double: as a float it would round up to 2147483648, and full scale would
      // overflow the cast.
      const int32_t sample = static_cast<int32_t>(value * 2147483647.0);
      std::memcpy(at, &sample, sizeof sample);
      break;
    }
    default: std::memcpy(at, &value, sizeof value); break;
  }
}

qint64 MixFormatSource::bytesAvailable() const {
  if (ended_) return QIODevice::bytesAvailable();
  const int inFrame = (in_.bitsPerSample <= 8 ? 1 : 2) * std::clamp<int>(in_.channels, 1, 2);
  // The frames the source holds and the one read ahead, at the output's rate.
  const double frames = (static_cast<double>(source_->bytesAvailable() / inFrame) + 1 - phase_) / step_;
  // With the source used up phase_ can stand past 1, which makes the count negative; hence the
  // floor of 0.
  return QIODevice::bytesAvailable() + static_cast<qint64>(std::max(frames, 0.0)) * out_.bytesPerFrame();
}

qint64 MixFormatSource::readData(char* data, qint64 maxSize) {
  const int sampleBytes = out_.bytesPerSample();
  const int frameBytes = out_.bytesPerFrame();
  if (frameBytes <= 0) return -1;
  qint64 written = 0;
  while (!ended_ && written + frameBytes <= maxSize) {
    // A step above 1 may need several rounds: a phase of 2.5 fetches two frames and leaves 0.5.
    while (phase_ >= 1) {
      previous_ = next_;
      if (!NextFrame()) {
        ended_ = true;
        return written;
      }
      phase_ -= 1;
    }
    const float phase = static_cast<float>(phase_);
    const float left = previous_[0] + (next_[0] - previous_[0]) * phase;
    const float right = previous_[1] + (next_[1] - previous_[1]) * phase;
    for (int c = 0; c < out_.channelCount(); ++c) {
      // One output channel takes both inputs' mean; more take left, right, then silence.
      const float value = out_.channelCount() == 1 ? (left + right) / 2 : c == 0 ? left : c == 1 ? right : 0.0f;
      Put(data + written + c * sampleBytes, value);
    }
    written += frameBytes;
    phase_ += step_;
  }
  return written;
}

}  // namespace zr::ui
