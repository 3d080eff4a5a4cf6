#include "open_session.h"

#include "storage/message_staging.h"

namespace zr::session {

void OpenSession::Change(const std::function<void()>& change) {
  holders.LetGo();
  change();
}

void OpenSession::Replace(OpenBase next, bool keepUnitFacts) {
  RemoveAbandonedStaging(next.messageFolder);
  if (keepUnitFacts && open.base && next.base) {
    for (const auto& fact : open.base->deviceInfo->fields) {
      if (ZR_RECORD* kept = next.base->deviceInfo->FindField(fact->key)) kept->SetValue(fact->GetValue());
    }
  }
  Change([&] { std::swap(open, next); });
}

}  // namespace zr::session
