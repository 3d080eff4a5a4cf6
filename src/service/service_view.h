// What a service operation shows and what it is told: the status text, the progress
// bar, the "Далее"/"Отмена" buttons, and the boxes at its end.
#pragma once

#include <atomic>
#include <string>

namespace zr {

class ServiceView {
 public:
  virtual ~ServiceView() = default;
  virtual void SetStatus(const std::string& text) = 0;
  // -1 hides the bar; 0..100 shows it at that value.
  virtual void SetProgress(int percent) = 0;
  virtual void EnableNext(bool enabled) = 0;
  virtual void EnableCancel(bool enabled) = 0;
  virtual void Information(const std::string& text) = 0;
  virtual void Error(const std::string& text) = 0;

  // Set by "Далее" from any thread; "Отмена" is the link's stop.
  std::atomic<bool> next{false};
};

}  // namespace zr
