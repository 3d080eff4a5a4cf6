/*
 * Answers the link's questions from the command line. Errors get the choice fixed at construction,
 * while passwords and file questions are read from standard input when it is a terminal. Without a
 * terminal a password request is refused and a file question not settled by an option gets No, so
 * a script is not left waiting.
 */
#include "terminal_prompter.h"
#include "device/run.h"
#include "i18n/tr.h"
#include "platform/platform.h"


#include <cstdio>
#include <iostream>

namespace zr::cli {

Choice TerminalPrompter::ErrorBox(const std::string& text, bool skipEnabled) {
  std::fprintf(stderr, "zrtool: %s\n", text.c_str());
  Choice choice = onError_;
  // Skip is not possible for every error; where it is not offered, the command stops.
  if (choice == Choice::Skip && !skipEnabled) choice = Choice::Stop;
  // The same failure again and again would never end without a person at the
  // terminal: after three answers to it, stop.
  repeats_ = text == lastText_ ? repeats_ + 1 : 0;
  lastText_ = text;
  // The first showing of a text leaves the count at 0, so the fourth in a row brings it to 3 and
  // stops, even under retry. A different text in between starts the count again.
  if (repeats_ >= 3) choice = Choice::Stop;
  return choice;
}

void TerminalPrompter::Message(const std::string& text) { std::fprintf(stderr, "zrtool: %s\n", text.c_str()); }

std::optional<std::string> TerminalPrompter::AskPassword(const std::string&) {
  std::fprintf(stderr, Tr("zrtool: Неверный пароль\n"));
  if (!IsTerminal(stdin)) {
    std::fprintf(stderr, Tr("zrtool: пароль устройства задаётся через --password X или --base FILE.zrc с базой, где он "
                         "записан\n"));
    return std::nullopt;
  }
  return ReadHiddenLine(Tr("Введите пароль: "));
}

std::optional<std::string> ReadHiddenLine(const std::string& prompt) {
  std::fprintf(stderr, "%s", prompt.c_str());
  const bool terminal = EchoInput(false);
  std::string entered;
  const bool got = static_cast<bool>(std::getline(std::cin, entered));
  // Done before the result is looked at, so that echo comes back after a failed read too.
  if (terminal) EchoInput(true);
  // The user's Enter was not echoed, so the line has to be ended here.
  std::fprintf(stderr, "\n");
  if (!got) return std::nullopt;
  return entered;
}

}  // namespace zr::cli

namespace zr::cli {

Answer TerminalPrompter::AskForMany(const std::string& text) {
  const std::optional<bool>& given = IsReplaceQuestion(text) ? replaceFiles : deleteFiles;
  // An option answered it: nobody is asked, so nothing is printed.
  if (given) return *given ? Answer::YesToAll : Answer::NoToAll;
  std::fprintf(stderr, "%s\n", text.c_str());
  if (!IsTerminal(stdin)) return Answer::No;
  // Anything but the five letters, an empty line included, asks again; the end of the input counts
  // as a cancel, which keeps the loop finite.
  for (;;) {
    std::fprintf(stderr, Tr("[y] да, [n] нет, [a] да для всех, [o] нет для всех, [c] отмена: "));
    std::string line;
    if (!std::getline(std::cin, line)) return Answer::Cancel;
    if (line == "y") return Answer::Yes;
    if (line == "n") return Answer::No;
    if (line == "a") return Answer::YesToAll;
    if (line == "o") return Answer::NoToAll;
    if (line == "c") return Answer::Cancel;
  }
}

}  // namespace zr::cli
