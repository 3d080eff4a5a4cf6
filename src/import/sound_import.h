// Sound from outside, made into what the unit's converter takes: any format libsndfile
// reads (MP3, Ogg Vorbis, Opus, FLAC, WAV of any sample format) decoded to a 16-bit PCM
// WAV at its own rate and channels, optionally made loud and trimmed of silence. A PCM
// WAV the converter takes as it is stays byte for byte what it was.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace zr {

struct ImportOptions {
  // Scale to a peak of -1 dBFS and cut leading and trailing frames quieter than
  // `silenceDb` in every channel.
  bool normalize = false;
  double silenceDb = -50;
};

// True when the unit's converter takes the file as it is.
bool ConverterTakes(const std::filesystem::path& source);

// Writes `target` (atomically) as a 16-bit PCM WAV holding the sound of `source`; the
// reason when it cannot (libsndfile's own words for a file it cannot read), empty when
// it could.
std::string ImportSound(const std::filesystem::path& source, const std::filesystem::path& target,
                        const ImportOptions& options = {});

// A chosen sound made ready for a message folder, as the editors' "Обзор" takes it: a file
// the unit's converter takes as it is stays where it is; anything else, or one to be
// normalized, is decoded into `scratch` as NAME.wav. `name` is the name it gets in the
// folder; `error` says why it cannot be used (nothing else is set then).
struct ReadySound {
  std::filesystem::path file;
  std::string name;
  std::string error;
};
ReadySound PrepareSound(const std::filesystem::path& source, const std::filesystem::path& scratch,
                        const ImportOptions& options);

// A sound decoded on a thread of its own a few chunks ahead of its reader, as the 16-bit
// little-endian frames of a WAV file's data: converted on the way, without a decoded
// copy on the disk, and decoding and converting on two cores.
class DecodedSound {
 public:
  // Null, with the reason, when `source` cannot be read as a sound.
  static std::unique_ptr<DecodedSound> Open(const std::filesystem::path& source, std::string& reason);
  ~DecodedSound();  // stops the decoder
  DecodedSound(const DecodedSound&) = delete;
  DecodedSound& operator=(const DecodedSound&) = delete;

  int rate() const;
  int channels() const;
  // Up to `capacity` bytes of frames; 0 at the end of the sound or of the decoding.
  size_t Read(uint8_t* buffer, size_t capacity);
  // Once Read gave 0: empty at the sound's end, else why the decoding stopped.
  std::string Failure() const;
  // Frames given out so far.
  uint64_t frames() const;

 private:
  struct State;
  explicit DecodedSound(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

// The file formats libsndfile reads, as file-name patterns ("*.mp3 *.ogg ...").
std::string ImportPatterns();

}  // namespace zr
