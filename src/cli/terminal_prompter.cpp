#include "terminal_prompter.h"

#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>

namespace zr::cli {

Choice TerminalPrompter::ErrorBox(const std::string& text, bool skipEnabled) {
  std::fprintf(stderr, "zrtool: %s\n", text.c_str());
  Choice choice = onError_;
  if (choice == Choice::Skip && !skipEnabled) choice = Choice::Stop;
  // A repeat that keeps failing would never end without a person at the terminal.
  if (choice == Choice::Repeat && ++repeats_ > 3) choice = Choice::Stop;
  return choice;
}

void TerminalPrompter::Message(const std::string& text) { std::fprintf(stderr, "zrtool: %s\n", text.c_str()); }

std::optional<std::string> TerminalPrompter::AskPassword(const std::string&) {
  std::fprintf(stderr, "zrtool: Неверный пароль\n");
  if (!isatty(STDIN_FILENO)) return std::nullopt;
  std::fprintf(stderr, "Введите пароль: ");
  termios old{};
  tcgetattr(STDIN_FILENO, &old);
  termios quiet = old;
  quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
  tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
  std::string entered;
  const bool got = static_cast<bool>(std::getline(std::cin, entered));
  tcsetattr(STDIN_FILENO, TCSANOW, &old);
  std::fprintf(stderr, "\n");
  if (!got) return std::nullopt;
  return entered;
}

}  // namespace zr::cli
