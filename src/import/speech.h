// Voice prompts from text, synthesised offline by espeak-ng: an 8000 Hz mono 16-bit WAV
// the unit takes as it is, for a temporary greeting until the studio's recording comes.
#pragma once

#include <filesystem>
#include <string>

namespace zr {

struct SpeechOptions {
  std::string voice = "ru";
  int wordsPerMinute = 175;  // espeak-ng takes 80..450
};

// Writes `target` atomically; the reason when it cannot, empty when it could.
// The longest text spoken, in characters (a minute or two of speech).
inline constexpr size_t kLongestSpokenText = 2000;

std::string SpeakToWav(const std::string& text, const std::filesystem::path& target, const SpeechOptions& options = {});

}  // namespace zr
