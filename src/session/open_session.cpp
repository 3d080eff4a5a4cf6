/*
 * Holds the session's open base through loading, replacing and saving. Open loads a file aside and
 * passes it to Replace, which swaps it in through Change so that the holders let go first. Replace
 * and SaveAs leave the stamp that ChangedElsewhere compares with the disk.
 */
#include "open_session.h"

#include "i18n/tr.h"
#include "storage/file_lock.h"
#include "storage/message_staging.h"

namespace zr::session {

void OpenSession::Change(const std::function<void()>& change) {
  holders.LetGo();
  change();
}

void OpenSession::Replace(OpenBase next, bool keepUnitFacts, bool isUntitled) {
  RemoveAbandonedStaging(next.messageFolder);
  if (keepUnitFacts && open.base && next.base) {
    // Copied while `open` is still the old base; a key the next base does not know is skipped.
    for (const auto& fact : open.base->deviceInfo->fields) {
      if (ZR_RECORD* kept = next.base->deviceInfo->FindField(fact->key)) kept->SetValue(fact->GetValue());
    }
  }
  Change([&] { std::swap(open, next); });
  untitled = isUntitled;
  stamp_ = untitled ? std::nullopt : StampOf(open.fileName);
}

OpenSession::Opened OpenSession::Open(const std::filesystem::path& file, bool isUntitled, bool keepUnitFacts) {
  LoadedBase loaded = LoadBase(file);
  if (!loaded.open.base) return {false, loaded.report};
  Replace(std::move(loaded.open), keepUnitFacts, isUntitled);
  return {true, loaded.report};
}

void OpenSession::SaveAs(const std::filesystem::path& file, const std::string& holder) {
  // One writer at a time: a zrtool or another window changing the file waits or is told.
  const FileLock lock(file, holder, Tr("база занята"));
  SaveBase(open, file);
  untitled = false;
  // Stamped while the lock is still held.
  stamp_ = StampOf(file);
}

bool OpenSession::ChangedElsewhere() const {
  return !untitled && stamp_ && StampOf(open.fileName) != stamp_;
}

}  // namespace zr::session
