/*
 * A sound file is checked by its header, described in the labels, and its samples are fed straight
 * from a QFile to a QAudioSink. Open fills file_ and info_, which stay the same while the preview
 * plays; Play keeps what is actually sounding in playing_ and playingFile_. A sink exists from
 * Play until Stop, also during a pause, so a non-null sink_ is what the other methods test. Play
 * begins with Stop, so there is one sink and one source at a time, and a timer moves the slider
 * and the time label meanwhile.
 */
#include "sound_player.h"
#include "platform/path_text.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QMediaDevices>
#include <QSlider>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

#include "binder.h"
#include "mix_format_source.h"
#include "i18n/tr.h"

namespace zr::ui {

// Rounds to the nearest second before splitting, so 59.6 becomes 60 and shows as "1:00", not
// "0:60".
QString MinutesAndSeconds(double seconds) {
  const long whole = std::lround(seconds);
  return QString("%1:%2").arg(whole / 60).arg(whole % 60, 2, 10, QChar('0'));
}

SoundPlayer::SoundPlayer(QWidget* parent, std::function<std::filesystem::path()> previewFolder)
    : QWidget(parent), previewFolder_(std::move(previewFolder)) {
  auto button = [this](QStyle::StandardPixmap icon, const char* hint) {
    auto* b = new QToolButton(this);
    b->setIcon(style()->standardIcon(icon));
    SetHint(b, hint);
    // These buttons have only an icon, so the hint also serves as their name for screen readers.
    b->setAccessibleName(QString::fromUtf8(hint));
    return b;
  };
  bt_play = button(QStyle::SP_MediaPlay, Tr("Воспроизвести"));
  bt_pause = button(QStyle::SP_MediaPause, Tr("Пауза"));
  bt_stop = button(QStyle::SP_MediaStop, Tr("Остановить"));
  bt_unit = new QToolButton(this);
  bt_unit->setText(Tr("Прослушать как на устройстве"));
  SetHint(bt_unit, Tr("Воспроизвести после преобразования для устройства (8 кГц, IMA ADPCM) и обратно"));
  position = new QSlider(Qt::Horizontal, this);
  position->setAccessibleName(Tr("Позиция"));
  time = new QLabel(this);
  details = new QLabel(this);
  auto* row = new QHBoxLayout;
  for (QWidget* w : std::initializer_list<QWidget*>{bt_play, bt_pause, bt_stop}) row->addWidget(w);
  row->addWidget(position, 1);
  row->addWidget(time);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(row);
  auto* second = new QHBoxLayout;
  second->addWidget(details, 1);
  second->addWidget(bt_unit);
  layout->addLayout(second);

  clock_ = new QTimer(this);
  clock_->setInterval(100);
  connect(clock_, &QTimer::timeout, this, [this] { ShowTime(); });
  connect(bt_play, &QToolButton::clicked, this, [this] {
    // A paused sink goes on from where it stood, be it the file or its preview; otherwise the
    // opened file starts from the beginning.
    if (sink_ && sink_->state() == QAudio::SuspendedState) return sink_->resume();
    Play(file_, info_);
  });
  connect(bt_pause, &QToolButton::clicked, this, [this] {
    if (sink_) sink_->suspend();
  });
  connect(bt_stop, &QToolButton::clicked, this, [this] { Stop(); });
  connect(bt_unit, &QToolButton::clicked, this, [this] { PlayAsOnUnit(); });
  // Letting go of the slider plays on from there.
  connect(position, &QSlider::sliderReleased, this, [this] {
    // Uses what is playing, not the opened file, so a drag during a preview stays in the preview.
    // The slider's value is read before the call, as the Stop inside Play sets it to 0.
    if (sink_) Play(std::filesystem::path(playingFile_), playing_, position->value());
  });
  // Puts the player into its empty, disabled state. It comes last because Close uses the timer and
  // the widgets made above.
  Close();
}

// Closes the old sound first, so a refused file leaves the player empty rather than on the
// previous one. A missing file returns false with `error` untouched.
bool SoundPlayer::Open(const std::filesystem::path& file, std::string* error) {
  Close();
  // With an error code the check reports an unreadable path as false instead of throwing.
  std::error_code missing;
  if (file.empty() || !std::filesystem::is_regular_file(file, missing)) return false;
  const SoundInfo info = InspectSound(file);
  if (info.code != kSoundOk) {
    if (error) *error = Tr("Ошибка ") + std::to_string(info.code) + ": " + info.reason;
    return false;
  }
  file_ = file;
  info_ = info;
  setEnabled(true);
  const QString channels = info.format.channels == 1 ? Tr("моно") : Tr("стерео");
  // IMA ADPCM at 8 kHz takes 4 bits a sample, hence 4000 bytes a second, and the size is rounded
  // up to whole KB: 20000 bytes show as "0:05" and 20 KB.
  details->setText(QString(Tr("%1, %2 Гц, %3; на устройстве %4 (%5 КБ)"))
                       .arg(MinutesAndSeconds(info.Seconds()))
                       .arg(info.format.sampleRate)
                       .arg(channels)
                       .arg(MinutesAndSeconds(info.UnitBytes() / 4000.0))
                       .arg((info.UnitBytes() + 1023) / 1024));
  // The slider counts milliseconds, so its value can be passed to Play as the start.
  position->setRange(0, static_cast<int>(info.Seconds() * 1000));
  ShowTime();
  return true;
}

void SoundPlayer::Close() {
  Stop();
  file_.clear();
  preview_.clear();
  info_ = {};
  details->clear();
  time->setText("0:00 / 0:00");
  setEnabled(false);
}

void SoundPlayer::Stop() {
  clock_->stop();
  if (sink_) {
    // Taken while the sink still exists, since PlayedMs gives 0 without one.
    lastPlayedMs_ = PlayedMs();
    sink_->stop();
    // Not deleted at once, because Stop can be called from the sink's own stateChanged signal. The
    // source goes only after the sink has stopped reading it.
    sink_->deleteLater();
    sink_ = nullptr;
  }
  delete source_;
  source_ = nullptr;
  startMs_ = 0;
  position->setValue(0);
}

// The sink counts from its own start, so the offset is added: started at 2000 ms with 1500000 µs
// processed, the position is 3500 ms.
qint64 SoundPlayer::PlayedMs() const { return sink_ ? startMs_ + sink_->processedUSecs() / 1000 : 0; }

void SoundPlayer::Play(const std::filesystem::path& file, const SoundInfo& info, qint64 startMs) {
  Stop();
  if (file.empty()) return;
  const QAudioDevice output = QMediaDevices::defaultAudioOutput();
  if (output.isNull()) {
    if (showError) showError(Tr("Нет устройства для воспроизведения звука."));
    return;
  }
  QAudioFormat format;
  format.setSampleRate(static_cast<int>(info.format.sampleRate));
  format.setChannelCount(info.format.channels);
  // WAV keeps 8-bit PCM unsigned and 16-bit PCM signed.
  format.setSampleFormat(info.format.bitsPerSample <= 8 ? QAudioFormat::UInt8 : QAudioFormat::Int16);
  source_ = new QFile(QString::fromStdString(TextOf(file)));
  // From a whole frame at `startMs` into the samples.
  const uint64_t frame = info.format.blockAlign ? info.format.blockAlign : 1;
  // The division by 1000 comes before the multiplication by the frame size, so the offset never
  // falls inside a frame: 333 ms at 44100 Hz is 14685 whole frames, 58740 bytes at 4 bytes each.
  const uint64_t skip = static_cast<uint64_t>(startMs) * info.format.sampleRate / 1000 * frame;
  if (!source_->open(QIODevice::ReadOnly) || !source_->seek(static_cast<qint64>(info.dataOffset + skip))) {
    Stop();
    return;
  }
  playing_ = info;
  playingFile_ = file;
  startMs_ = startMs;
  // An output that does not take the file's format gets the samples in Windows' usual mix
  // format: the shared mode plays that without a resampler (Wine has none), and where a
  // device mixes in another, Windows' own resampler converts it.
  QIODevice* samples = source_;
  if (!output.isFormatSupported(format)) {
    format.setSampleRate(48000);
    format.setChannelCount(2);
    format.setSampleFormat(QAudioFormat::Float);
    samples = new MixFormatSource(source_, info.format, format, source_);
  }
  playedFormat_ = format;
  sink_ = new QAudioSink(output, format, this);
  const auto failed = [this] {
    if (showError) showError(Tr("Звук не воспроизводится: устройство вывода не принимает его."));
    Stop();
  };
  connect(sink_, &QAudioSink::stateChanged, this, [this, failed](QAudio::State state) {
    if (state == QAudio::IdleState) Stop();  // played to the end
    else if (state == QAudio::StoppedState && sink_ && sink_->error() != QAudio::NoError) failed();
  });
  sink_->start(samples);
  // An error during start may already have come through the signal, and Stop has then cleared
  // sink_, so it is tested again here.
  if (sink_ && sink_->error() != QAudio::NoError) failed();
  clock_->start();
}

// The preview has one fixed name, so a new one replaces the last. preview_ is set only after the
// conversion succeeded.
void SoundPlayer::PlayAsOnUnit() {
  if (file_.empty()) return;
  std::filesystem::path target = previewFolder_() / "preview.wav";
  std::string reason;
  const int code = PreviewAsOnUnit(file_, target, &reason);
  if (code != kSoundOk) {
    if (showError) showError(Tr("Ошибка ") + std::to_string(code) + ": " + reason);
    return;
  }
  preview_ = target;
  Play(preview_, InspectSound(preview_));
}

void SoundPlayer::ShowTime() {
  const qint64 at = PlayedMs();
  // While the user holds the slider the timer leaves it alone, or it would be pulled back during
  // the drag.
  if (!position->isSliderDown()) position->setValue(static_cast<int>(at));
  time->setText(MinutesAndSeconds(at / 1000.0) + " / " + MinutesAndSeconds(info_.Seconds()));
}

}  // namespace zr::ui
