// A 16-bit PCM WAV written by libsndfile into storage's atomic file beside its target,
// renamed over it only by Commit: a failed or abandoned write leaves nothing.
#pragma once

#include <sndfile.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "storage/file_io.h"

namespace zr {

struct SndCloser {
  void operator()(SNDFILE* file) const { sf_close(file); }
};
using SndFile = std::unique_ptr<SNDFILE, SndCloser>;

class WavOut {
 public:
  WavOut(const std::filesystem::path& target, int rate, int channels);
  ~WavOut();
  WavOut(const WavOut&) = delete;
  WavOut& operator=(const WavOut&) = delete;

  bool Write(const int16_t* frames, sf_count_t count);
  // Empty when the file is in place, else why not.
  std::string Commit();

 private:
  std::filesystem::path target_;
  std::unique_ptr<AtomicFile> out_;  // none when it could not be made
  SndFile file_;
};

}  // namespace zr
