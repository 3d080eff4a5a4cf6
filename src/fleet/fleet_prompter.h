// What the link asks at a fleet's unit, answered by the command's policy.
#pragma once

#include <optional>
#include <string>

#include "device/prompter.h"
#include "device/run.h"
#include "i18n/tr.h"

namespace zr {

// Nobody is at a fleet's units to answer: a failure stops the unit's run after a second
// try of the same thing, and the file questions take the command's answers.
class FleetPrompter : public Prompter {
 public:
  Choice ErrorBox(const std::string& text, bool) override {
    const bool again = text == said;
    said = text;
    return again ? Choice::Stop : Choice::Repeat;
  }
  void Message(const std::string& text) override { said = text; }
  std::optional<std::string> AskPassword(const std::string&) override {
    said = Tr("Неверный пароль");
    return std::nullopt;
  }
  Answer AskForMany(const std::string& text) override {
    return (IsReplaceQuestion(text) ? replaceFiles : deleteFiles) ? Answer::YesToAll : Answer::NoToAll;
  }

  bool replaceFiles = false, deleteFiles = false;
  std::string said;  // the last thing the link said
};

}  // namespace zr
