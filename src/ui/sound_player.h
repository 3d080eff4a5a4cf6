// The sound player of the message and greeting editors: play, pause, stop (back to the
// start), position and length, and the sound as callers will hear it after the unit's
// conversion. It takes only a file the converter takes (PCM, checked with the
// converter's own header reader), and plays its samples straight to the audio output
// (resampled to the output's own format where it takes no other), so no decoding
// framework is needed and none can fail on a machine without one.
#pragma once

#include <QAudioFormat>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <string>

#include "audio/sound_check.h"

class QAudioSink;
class QFile;
class QLabel;
class QSlider;
class QTimer;
class QToolButton;

namespace zr::ui {

class SoundPlayer : public QWidget {
 public:
  // Previews are written into `previewFolder`.
  SoundPlayer(QWidget* parent, std::function<std::filesystem::path()> previewFolder);

  // Opens a sound: enabled when it exists and the converter takes it. A missing file
  // leaves the player disabled quietly; one that does not open is said in `error`
  // ("Ошибка " code ": " reason) and false.
  bool Open(const std::filesystem::path& file, std::string* error = nullptr);
  void Close();
  bool isOpen() const { return !file_.empty(); }
  const SoundInfo& info() const { return info_; }
  // The preview written for "Прослушать как на устройстве", empty before one.
  const std::filesystem::path& preview() const { return preview_; }
  // Whether a sound plays now, and in what format the output takes it (the file's, or the
  // output's own when it does not take the file's).
  bool isPlaying() const { return sink_ != nullptr; }
  const QAudioFormat& playedFormat() const { return playedFormat_; }
  // How much of the sound the output took in the last play, to its end or its stop.
  qint64 lastPlayedMs() const { return lastPlayedMs_; }

  QToolButton* bt_play;
  QToolButton* bt_pause;
  QToolButton* bt_stop;
  QToolButton* bt_unit;  // "Прослушать как на устройстве"
  QSlider* position;
  QLabel* time;
  QLabel* details;  // length, rate, channels and the size on the unit

  // A preview that could not be made, or no sound output.
  std::function<void(const std::string&)> showError;

 private:
  // Plays `file` (described by `info`) from `startMs`.
  void Play(const std::filesystem::path& file, const SoundInfo& info, qint64 startMs = 0);
  void PlayAsOnUnit();
  void Stop();
  void ShowTime();
  qint64 PlayedMs() const;

  std::function<std::filesystem::path()> previewFolder_;
  QAudioSink* sink_ = nullptr;
  QFile* source_ = nullptr;
  QTimer* clock_;
  qint64 startMs_ = 0;
  qint64 lastPlayedMs_ = 0;
  SoundInfo playing_;  // what the sink plays: the file or its preview
  QAudioFormat playedFormat_;
  std::filesystem::path playingFile_;
  std::filesystem::path file_;
  std::filesystem::path preview_;
  SoundInfo info_;
};

// "0:07" for seconds.
QString MinutesAndSeconds(double seconds);

}  // namespace zr::ui
