#include "wav_out.h"
#include "i18n/tr.h"

#include <cstdio>

namespace zr {

namespace fs = std::filesystem;

WavOut::WavOut(const fs::path& target, int rate, int channels) : target_(target) {
  try {
    out_ = std::make_unique<AtomicFile>(target);
  } catch (const StorageError&) {
    return;  // said at Commit
  }
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = channels;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  // Written through the atomic file's descriptor, which stays its to flush and close.
  file_.reset(sf_open_fd(fileno(out_->file()), SFM_WRITE, &info, SF_FALSE));
}

WavOut::~WavOut() {
  file_.reset();
  out_.reset();  // an uncommitted one goes
}

bool WavOut::Write(const int16_t* frames, sf_count_t count) {
  return file_ && sf_writef_short(file_.get(), frames, count) == count;
}

std::string WavOut::Commit() {
  if (!file_) return Tr("не удалось записать ") + target_.string();
  file_.reset();  // the header is complete once libsndfile closes
  try {
    out_->Commit();
  } catch (const StorageError& error) {
    return error.what();
  }
  return "";
}

}  // namespace zr
