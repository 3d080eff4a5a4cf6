// zrtool's answers to what the link asks: the --on-error choice, messages on standard
// error, and a password read from the terminal (never echoed, never printed).
#pragma once

#include <optional>
#include <string>

#include "device/prompter.h"

namespace zr::cli {

class TerminalPrompter : public Prompter {
 public:
  explicit TerminalPrompter(Choice onError) : onError_(onError) {}
  // Answers for the file questions of a write: "Заменить?" and "Удалить?". Without one
  // the question is put on the terminal, or answered "no" when nobody is there.
  std::optional<bool> replaceFiles;
  std::optional<bool> deleteFiles;
  Choice ErrorBox(const std::string& text, bool skipEnabled) override;
  void Message(const std::string& text) override;
  std::optional<std::string> AskPassword(const std::string& current) override;
  Answer AskForMany(const std::string& text) override;

 private:
  Choice onError_;
  int repeats_ = 0;
  std::string lastText_;
};

// Reads a line from the terminal without showing it (a password), after `prompt` on
// standard error; nullopt at the end of the input.
std::optional<std::string> ReadHiddenLine(const std::string& prompt);

}  // namespace zr::cli
