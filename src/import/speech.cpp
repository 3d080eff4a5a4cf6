#include "speech.h"

#include <algorithm>

#include <espeak-ng/espeak_ng.h>

#include <filesystem>
#include <mutex>
#include <optional>
#include <vector>

#include "resample.h"
#include "wav_out.h"
#include "i18n/tr.h"
#include "platform/path_text.h"
#include "platform/platform.h"

namespace zr {

namespace {

constexpr int kUnitRate = 8000;

// espeak-ng keeps one synthesiser for the whole process and hands samples to a callback
// without a pointer of ours: one speech at a time.
std::mutex speaking;
std::vector<int16_t>* collected = nullptr;

int Collect(short* samples, int count, espeak_EVENT*) {
  if (samples && count > 0) collected->insert(collected->end(), samples, samples + count);
  return 0;
}

std::string StatusText(espeak_ng_STATUS status) {
  char text[256] = {};
  espeak_ng_GetStatusCodeMessage(status, text, sizeof text);
  return text;
}

// The synthesiser's rate, or 0 with the reason when it cannot start.
int Start(std::string& reason) {
  static int rate = 0;
  static std::string failure;
  static std::once_flag once;
  std::call_once(once, [] {
    // An installation for Windows carries its voices beside the program (a path the
    // library opens by a narrow name); elsewhere they are the system's.
    const std::filesystem::path folder = ProgramFolder();
    std::error_code ec;
    std::optional<std::string> beside;
    if (std::filesystem::is_directory(folder / "espeak-ng-data", ec)) {
      beside = NarrowPathName(folder);
      if (!beside) {
        failure = Tr("синтезатор речи не находит голоса: имя папки программы не записать в кодовой странице системы (") +
                  TextOf(folder) + Tr("); установите программу в папку с латинским именем");
        return;
      }
    }
    espeak_ng_InitializePath(beside ? beside->c_str() : nullptr);
    espeak_ng_STATUS status = espeak_ng_Initialize(nullptr);
    if (status == ENS_OK) status = espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, 0, nullptr);
    if (status != ENS_OK) {
      failure = Tr("синтезатор речи не запустился: ") + StatusText(status);
      return;
    }
    espeak_SetSynthCallback(Collect);
    rate = espeak_ng_GetSampleRate();
  });
  reason = failure;
  return rate;
}

}  // namespace

std::string SpeakToWav(const std::string& text, const std::filesystem::path& target, const SpeechOptions& options) {
  if (text.find_first_not_of(" \t\r\n") == std::string::npos) return Tr("нет текста");
  // A prompt, not a book: past the limit the synthesis would run for minutes into a file
  // of many megabytes.
  const size_t characters = static_cast<size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
  if (characters > kLongestSpokenText) {
    return Tr("текст длиннее ") + std::to_string(kLongestSpokenText) + Tr(" знаков: для подсказки это слишком много");
  }
  std::lock_guard lock(speaking);
  std::string reason;
  const int rate = Start(reason);
  if (rate == 0) return reason;
  espeak_ng_STATUS status = espeak_ng_SetVoiceByName(options.voice.c_str());
  if (status != ENS_OK) return Tr("нет голоса ") + options.voice + ": " + StatusText(status);
  status = espeak_ng_SetParameter(espeakRATE, options.wordsPerMinute, 0);
  if (status != ENS_OK) return Tr("скорость речи ") + std::to_string(options.wordsPerMinute) + ": " + StatusText(status);
  std::vector<int16_t> samples;
  collected = &samples;
  status = espeak_ng_Synthesize(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr);
  if (status == ENS_OK) status = espeak_ng_Synchronize();
  collected = nullptr;
  if (status != ENS_OK) return Tr("синтез речи: ") + StatusText(status);
  if (samples.empty()) return Tr("синтезатор не произнёс ни звука");
  const std::vector<int16_t> unit = ResampleMono(samples, rate, kUnitRate);
  WavOut out(target, kUnitRate, 1);
  out.Write(unit.data(), static_cast<sf_count_t>(unit.size()));
  return out.Commit();
}

}  // namespace zr
