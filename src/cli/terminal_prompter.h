// zrtool's answers to what the link asks: the --on-error choice, messages on standard
// error, and a password read from the terminal (never echoed, never printed).
#pragma once

#include "device/prompter.h"

namespace zr::cli {

class TerminalPrompter : public Prompter {
 public:
  explicit TerminalPrompter(Choice onError) : onError_(onError) {}
  Choice ErrorBox(const std::string& text, bool skipEnabled) override;
  void Message(const std::string& text) override;
  std::optional<std::string> AskPassword(const std::string& current) override;

 private:
  Choice onError_;
  int repeats_ = 0;
};

}  // namespace zr::cli
