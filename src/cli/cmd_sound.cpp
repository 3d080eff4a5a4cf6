// zrtool-extra's sound commands: any sound to the unit's format (decoded by libsndfile,
// optionally made loud), and voice prompts made from text by espeak-ng.
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "cli.h"
#include "device/message_transfer.h"
#include "import/sound_import.h"
#include "import/speech.h"
#include "i18n/tr.h"

namespace zr::cli {

int CmdConvertDecoded(const std::vector<std::string>& argv) {
  int exitCode = kOk;
  const std::optional<ConvertJob> job = ConvertArgs(argv, exitCode);
  if (!job) return exitCode;
  if (job->direction == SoundDirection::FromUnit) return ConvertFile(job->from, job->to, job->direction);
  ImportOptions options;
  options.normalize = job->normalize;
  TempFolder temp;
  const std::filesystem::path wav = temp.path() / "decoded.wav";
  const std::string reason = ImportSound(job->from, wav, options);
  if (!reason.empty()) {
    std::fprintf(stderr, "zrtool: %s: %s\n", job->from.c_str(), reason.c_str());
    return kRefused;
  }
  return ConvertFile(wav.string(), job->to, SoundDirection::ToUnit);
}

int CmdSay(const std::vector<std::string>& argv) {
  auto args = ParseArgs(argv, {"--voice", "--rate"}, {});
  if (!args || args->positional.size() != 2) return Usage();
  SpeechOptions options;
  options.voice = args->Get("--voice", "ru");
  if (options.voice != "ru" && options.voice != "en") return Usage(Tr("--voice: ru или en"));
  if (args->Has("--rate")) {
    const std::string rate = args->Get("--rate");
    char* end = nullptr;
    const long value = std::strtol(rate.c_str(), &end, 10);
    if (rate.empty() || *end || value < 80 || value > 450) return Usage(Tr("--rate: слов в минуту, от 80 до 450"));
    options.wordsPerMinute = static_cast<int>(value);
  }
  const std::string reason = SpeakToWav(args->positional[0], args->positional[1], options);
  if (!reason.empty()) {
    std::fprintf(stderr, "zrtool: %s\n", reason.c_str());
    return kRefused;
  }
  return kOk;
}

}  // namespace zr::cli
