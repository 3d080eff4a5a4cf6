#include "wav_out.h"
#include "i18n/tr.h"

#include <sys/stat.h>
#include <unistd.h>

namespace zr {

namespace fs = std::filesystem;

WavOut::WavOut(const fs::path& target, int rate, int channels) : target_(target) {
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  std::string pattern = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) return;
  // A new file gets the usual permissions, not the temporary's private ones.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);
  temp_ = pattern;
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = channels;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  file_.reset(sf_open_fd(fd, SFM_WRITE, &info, SF_TRUE));
}

WavOut::~WavOut() {
  file_.reset();
  std::error_code ec;
  if (!temp_.empty()) fs::remove(temp_, ec);
}

bool WavOut::Write(const int16_t* frames, sf_count_t count) {
  return file_ && sf_writef_short(file_.get(), frames, count) == count;
}

std::string WavOut::Commit() {
  if (!file_) return Tr("не удалось записать ") + target_.string();
  // Closed, not synced: every caller converts or copies it on at once.
  file_.reset();
  std::error_code ec;
  fs::rename(temp_, target_, ec);
  if (ec) return Tr("не удалось записать ") + target_.string() + ": " + ec.message();
  temp_.clear();
  return "";
}

}  // namespace zr
