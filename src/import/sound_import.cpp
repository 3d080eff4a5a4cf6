/*
 * Decodes sounds through libsndfile into 16-bit samples, either to a WAV file or as a stream of
 * bytes. OpenRead and ForEachChunk serve both ways: Decode writes a WAV, and Normalize goes over
 * that WAV twice to trim and scale it. ImportSound chooses between a byte copy, a plain decode,
 * and a decode followed by Normalize; PrepareSound calls it when the source is refused as it is or
 * has to be normalized. DecodedSound runs the same chunk loop inside a ReadAhead and hands the
 * bytes out through Read.
 */
#include "sound_import.h"

#include "platform/path_text.h"
#include "audio/wav.h"
#include "platform/platform.h"

#include <sndfile.h>

#include <cerrno>
#include <cstring>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "audio/read_ahead.h"
#include "audio/sound_check.h"
#include "wav_out.h"
#include "i18n/tr.h"

namespace zr {

namespace fs = std::filesystem;

namespace {

// Counted in frames, not samples: a stereo chunk holds 8192 samples, so buffers are sized by this
// times the channels.
constexpr sf_count_t kChunkFrames = 4096;

// libsndfile's English reason said as what happened to the user's file.
std::string ReadFailure(SNDFILE* file) {
  switch (sf_error(file)) {
    case SF_ERR_UNRECOGNISED_FORMAT:
    case SF_ERR_MALFORMED_FILE: return Tr("файл повреждён или не является звуком");
    case SF_ERR_UNSUPPORTED_ENCODING: return Tr("такая кодировка звука не поддерживается");
    default: return std::string(Tr("не удалось прочитать звук: ")) + sf_strerror(file);
  }
}

SndFile OpenRead(const fs::path& file, SF_INFO& info, std::string& reason) {
  info = SF_INFO{};
  // Through a descriptor: opened by name, libsndfile 1.2 calls a file it cannot read "not
  // a regular file" after its MP3 probe.
  const int fd = OpenForReading(file);
  if (fd < 0) {
    reason = Tr("не удалось открыть ") + file.string() + ": " + std::strerror(errno);
    return nullptr;
  }
  // libsndfile closes the descriptor, also when it fails.
  SNDFILE* opened = sf_open_fd(fd, SFM_READ, &info, SF_TRUE);
  // With no handle to ask, sf_error(nullptr) gives the error of the failed open.
  if (!opened) reason = ReadFailure(nullptr);
  SndFile sound(opened);
  // The assignment also clears `reason` for an accepted rate; for a refused one the file is
  // dropped, so a null result comes with its text.
  if (opened && !(reason = SoundRateRefusal(info.samplerate)).empty()) sound.reset();
  return sound;
}

// Rounded before it is clamped: 0.5 gives 16384, -1.0 gives -32768, and 1.0 would give 32768 and
// is held at 32767.
int16_t ToShort(double value) {
  // Full scale is 32768 a unit: a 16-bit sample stored as float or 24 bits comes back
  // exactly.
  return static_cast<int16_t>(std::clamp(std::lrint(value * 32768.0), -32768L, 32767L));
}

// Frames of `file` as 16-bit samples, a chunk at a time.
template <typename Visit>
bool ForEachChunk(SNDFILE* file, int channels, Visit visit) {
  std::vector<double> in(static_cast<size_t>(kChunkFrames * channels));
  std::vector<int16_t> out(in.size());
  for (;;) {
    const sf_count_t got = sf_readf_double(file, in.data(), kChunkFrames);
    // Zero frames means the end or an error, and only sf_error tells them apart. False is also
    // returned when `visit` stops the loop, so a caller that stops early must remember that it
    // did.
    if (got <= 0) return sf_error(file) == SF_ERR_NO_ERROR;
    for (sf_count_t i = 0; i < got * channels; ++i) out[static_cast<size_t>(i)] = ToShort(in[static_cast<size_t>(i)]);
    if (!visit(out.data(), got)) return false;
  }
}

std::string Decode(const fs::path& source, const fs::path& target) {
  SF_INFO info;
  std::string reason;
  SndFile in = OpenRead(source, info, reason);
  if (!in) return reason;
  // A double read of an integer file must not be scaled to the file's peak.
  sf_command(in.get(), SFC_SET_NORM_DOUBLE, nullptr, SF_TRUE);
  WavOut out(target, info.samplerate, info.channels);
  sf_count_t frames = 0;
  const bool read = ForEachChunk(in.get(), info.channels, [&](const int16_t* chunk, sf_count_t count) {
    frames += count;
    return out.Write(chunk, count);
  });
  if (!read) return ReadFailure(in.get());
  if (frames == 0) return Tr("в файле нет звука");
  return out.Commit();
}

// The first pass finds the peak and the first and last loud frames; the second seeks back and
// writes only that range, scaled. Both ends must be known before anything is written.
std::string Normalize(const fs::path& source, const fs::path& target, double silenceDb) {
  SF_INFO info;
  std::string reason;
  SndFile in = OpenRead(source, info, reason);
  if (!in) return reason;
  const int channels = info.channels;
  // The threshold in sample units: -50 dB gives about 103.6, so a frame whose loudest sample is
  // 104 counts as sound and one of 103 as silence.
  const double quiet = 32768.0 * std::pow(10.0, silenceDb / 20);
  int peak = 0;
  sf_count_t first = -1, last = -1, at = 0;
  ForEachChunk(in.get(), channels, [&](const int16_t* chunk, sf_count_t count) {
    for (sf_count_t f = 0; f < count; ++f, ++at) {
      int loudest = 0;
      for (int c = 0; c < channels; ++c) loudest = std::max(loudest, std::abs(static_cast<int>(chunk[f * channels + c])));
      peak = std::max(peak, loudest);
      // One loud channel is enough to keep a frame. `last` moves on with each loud frame, so
      // pauses inside the recording stay and only the ends are cut.
      if (loudest >= quiet) {
        if (first < 0) first = at;
        last = at;
      }
    }
    return true;
  });
  if (first < 0) return Tr("в записи только тишина");
  // Brings the peak to -1 dBFS, about 29205: a peak of 8192 gives a gain of about 3.57. Some frame
  // has reached a threshold above zero by now, so `peak` is not 0.
  const double gain = 32768.0 * std::pow(10.0, -1.0 / 20) / peak;
  sf_seek(in.get(), first, SEEK_SET);
  WavOut out(target, info.samplerate, channels);
  // Both ends are included: frames 100 to 299 make 200.
  sf_count_t left = last - first + 1;
  ForEachChunk(in.get(), channels, [&](const int16_t* chunk, sf_count_t count) {
    const sf_count_t take = std::min(count, left);
    std::vector<int16_t> scaled(chunk, chunk + take * channels);
    for (int16_t& s : scaled) s = ToShort(s * gain / 32768.0);
    left -= take;
    // False is the normal way out here, once the last wanted frame is written. With 10000 frames
    // left, the chunks taken are 4096, 4096 and 1808.
    return out.Write(scaled.data(), take) && left > 0;
  });
  return out.Commit();
}

}  // namespace

bool ConverterTakes(const fs::path& source) { return InspectSound(source).code == kSoundOk; }

std::string ImportSound(const fs::path& source, const fs::path& target, const ImportOptions& options) {
  std::error_code ec;
  if (!options.normalize && ConverterTakes(source)) {
    // A file already in its place needs no copy. The target's existence is tested first because
    // `equivalent` reports an error for a missing file.
    if (fs::exists(target, ec) && fs::equivalent(source, target, ec)) return "";
    // The copy is made beside the target, so that the rename stays in one directory and the
    // target's name never stands for a half-copied file.
    fs::path temp = target;
    temp += ".part";
    fs::copy_file(source, temp, fs::copy_options::overwrite_existing, ec);
    if (!ec) fs::rename(temp, target, ec);
    if (ec) {
      fs::remove(temp, ec);
      return Tr("не удалось записать ") + target.string() + ": " + ec.message();
    }
    return "";
  }
  if (!options.normalize) return Decode(source, target);
  // Decoded first, so that loudness is measured on what the unit will get.
  fs::path decoded = target;
  decoded += ".decoded";
  std::string reason = Decode(source, decoded);
  if (reason.empty()) reason = Normalize(decoded, target, options.silenceDb);
  // Removed whether or not the steps before it worked; `reason` keeps their result.
  fs::remove(decoded, ec);
  return reason;
}

ReadySound PrepareSound(const fs::path& source, const fs::path& scratch, const ImportOptions& options) {
  ReadySound ready{source, source.filename().string(), ""};
  // What the unit cannot take is said now, not after a long write.
  SoundInfo info = InspectSound(source);
  if (options.normalize || info.code != kSoundOk) {
    ready.name = source.stem().string() + ".wav";
    // "voice.mp3" becomes import-voice.wav in the scratch folder, while `name` stays "voice.wav".
    ready.file = scratch / PathOf("import-" + ready.name);
    if (const std::string reason = ImportSound(source, ready.file, options); !reason.empty()) {
      return {{}, {}, source.filename().string() + ": " + reason};
    }
    // The first inspection was of the source; the check below must judge the file that was made
    // from it.
    info = InspectSound(ready.file);
  }
  if (info.code != kSoundOk) return {{}, {}, Tr("Ошибка ") + std::to_string(info.code) + ": " + info.reason};
  return ready;
}

struct DecodedSound::State {
  SndFile file;
  SF_INFO info{};
  std::string failure;  // the decoder's, set before its end
  uint64_t bytesOut = 0;
  std::unique_ptr<ReadAhead> decoder;  // last: ends first, while the file is open

  void Decode(const ReadAhead::Put& put) {
    const int channels = info.channels;
    bool stopped = false;
    const bool read = ForEachChunk(file.get(), channels, [&](const int16_t* chunk, sf_count_t count) {
      std::vector<uint8_t> bytes(static_cast<size_t>(count * channels) * 2);
      for (size_t i = 0; i < bytes.size() / 2; ++i) {
        // Unsigned first, so that the shift works on the plain bit pattern: -2 is 0xFFFE and goes
        // out as FE, FF on a machine of any byte order.
        const auto value = static_cast<uint16_t>(chunk[i]);
        bytes[2 * i] = static_cast<uint8_t>(value & 0xFF);
        bytes[2 * i + 1] = static_cast<uint8_t>(value >> 8);
      }
      // A refused chunk means that decoding was told to stop, which must not be recorded as a
      // failure of the file.
      stopped = !put(std::move(bytes));
      return !stopped;
    });
    if (!read && !stopped) failure = ReadFailure(file.get());
  }
};

DecodedSound::DecodedSound(std::unique_ptr<State> state) : state_(std::move(state)) {}

std::unique_ptr<DecodedSound> DecodedSound::Open(const fs::path& source, std::string& reason) {
  auto state = std::make_unique<State>();
  state->file = OpenRead(source, state->info, reason);
  if (!state->file) return nullptr;
  // A double read of an integer file must not be scaled to the file's peak.
  sf_command(state->file.get(), SFC_SET_NORM_DOUBLE, nullptr, SF_TRUE);
  // A plain pointer, since `state` itself is moved into the DecodedSound below; the State stays at
  // the same address.
  State* decoding = state.get();
  state->decoder = std::make_unique<ReadAhead>([decoding](const ReadAhead::Put& put) { decoding->Decode(put); }, 8);
  return std::unique_ptr<DecodedSound>(new DecodedSound(std::move(state)));
}

// Defined here, where State is a complete type, as its unique_ptr needs to delete it.
DecodedSound::~DecodedSound() = default;

int DecodedSound::rate() const { return state_->info.samplerate; }

int DecodedSound::channels() const { return state_->info.channels; }

size_t DecodedSound::Read(uint8_t* buffer, size_t capacity) {
  const size_t got = state_->decoder->Read(buffer, capacity);
  state_->bytesOut += got;
  return got;
}

std::string DecodedSound::Failure() const { return state_->failure; }

// Two bytes a sample: 4096 bytes of stereo are 1024 frames. Bytes are what is counted, so a read
// may end inside a frame, which counts once the rest is read.
uint64_t DecodedSound::frames() const { return state_->bytesOut / (2 * static_cast<uint64_t>(state_->info.channels)); }

std::string ImportPatterns() {
  return "*.wav *.mp3 *.ogg *.oga *.opus *.flac *.aif *.aiff *.au *.caf *.w64";
}

}  // namespace zr
