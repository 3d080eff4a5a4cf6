// zrtool-extra's sound commands: any sound to the unit's format (decoded by libsndfile,
// optionally made loud), and voice prompts made from text by espeak-ng.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "cli.h"
#include "platform/path_text.h"
#include "storage/temp_folder.h"
#include "device/message_transfer.h"
#include "import/sound_import.h"
#include "import/speech.h"
#include "model/field_types.h"
#include "platform/path_text.h"
#include "session/sounds.h"
#include "storage/file_io.h"
#include "i18n/tr.h"

namespace zr::cli {

namespace {

// A sound converted as it is decoded: the decoder on one core, the converter on the other.
int ConvertDecoded(const std::string& from, const std::string& to) {
  // Open reports failure as a null pointer with the cause in reason.
  std::string reason;
  std::unique_ptr<DecodedSound> sound = DecodedSound::Open(PathOf(from), reason);
  if (!sound) {
    std::fprintf(stderr, "zrtool: %s: %s\n", from.c_str(), reason.c_str());
    return kRefused;
  }
  // Describes the decoder's output to the converter as 16-bit PCM (format tag 1). One frame is two
  // bytes per channel: stereo at 44100 Hz gives blockAlign 4 and byteRate 176400.
  WavFormat format;
  format.formatTag = 1;
  format.channels = static_cast<uint16_t>(sound->channels());
  format.sampleRate = static_cast<uint32_t>(sound->rate());
  format.bitsPerSample = 16;
  format.blockAlign = static_cast<uint16_t>(2 * format.channels);
  format.byteRate = format.sampleRate * format.blockAlign;
  uint64_t written = 0;
  // WriteConverted supplies the target and takes back a sound code, with the message in why;
  // written receives the amount that the length is printed from.
  const int code = WriteConverted(to, from, [&](OutStream& target, std::string& why) {
    auto frames = std::make_unique<InStream>([&](uint8_t* buffer, size_t capacity) { return sound->Read(buffer, capacity); });
    const int converted = ConvertFrames(*frames, format, target, &why);
    if (converted != kSoundOk) return converted;
    // A decoder that stopped early, or gave nothing, leaves no message behind.
    why = sound->Failure();
    // The decoder's own failure is asked for first, so the general "no sound" text does not hide
    // it. Any text in why turns a conversion that returned kSoundOk into kSoundBadData.
    if (why.empty() && sound->frames() == 0) why = Tr("в файле нет звука");
    return static_cast<int>(why.empty() ? kSoundOk : kSoundBadData);
  }, written);
  if (code != kOk) return code;
  PrintSoundLength(format.sampleRate, written);
  return kOk;
}

}  // namespace

// Chooses between three paths: sounds from the unit go straight to ConvertFile, sounds to the unit
// are normally converted while being decoded, and --normalize takes the detour through a temporary
// WAV.
int CmdConvertDecoded(const std::vector<std::string>& argv) {
  int exitCode = kOk;
  const std::optional<ConvertJob> job = ConvertArgs(argv, exitCode);
  if (!job) return exitCode;
  if (job->direction == SoundDirection::FromUnit) return ConvertFile(job->from, job->to, job->direction);
  if (!job->normalize) return ConvertDecoded(job->from, job->to);
  // Made loud: measured over the whole sound first, so decoded to a file.
  ImportOptions options;
  options.normalize = true;
  // Has to live until ConvertFile has returned, since the decoded WAV read there lies in this
  // folder.
  TempFolder temp;
  const std::filesystem::path wav = temp.path() / "decoded.wav";
  const std::string reason = ImportSound(PathOf(job->from), wav, options);
  if (!reason.empty()) {
    std::fprintf(stderr, "zrtool: %s: %s\n", job->from.c_str(), reason.c_str());
    return kRefused;
  }
  return ConvertFile(wav.string(), job->to, SoundDirection::ToUnit);
}

// Puts a sound into the message folder and names it in the table's field. The table and the sound
// file are checked before anything is converted, and the base is saved last, so a refusal before
// that leaves the base file as it was.
int CmdAttach(const std::vector<std::string>& argv) {
  namespace fs = std::filesystem;
  auto args = ParseArgs(argv, {}, {"--normalize", "--replace"}, 3, 3);
  if (!args) return kUsage;
  const std::string path = args->positional[0];
  const fs::path sound = PathOf(args->positional[2]);
  // Held until the function returns, covering the whole span from loading the base to saving it.
  std::optional<FileLock> lock;
  OpenBase open;
  int exitCode = kOk;
  if (!LoadToChange(path, lock, open, exitCode)) return exitCode;
  ZR_TABLE* table = TableArg(*open.base, args->positional[1]);
  if (!table) return kUsage;
  ZR_RECORD* field = table->FindField(SoundFieldKey(*table));
  // The key may find no field, or one that does not hold a file; both mean that this table cannot
  // take a sound.
  if (!field || field->type->Kind() != TypeKind::File) {
    std::fprintf(stderr, Tr("zrtool: в таблице %s нет звука: нужна таблица сообщения (MsgTable(N)) или ящика\n"),
                 table->name.c_str());
    return kUsage;
  }
  if (const std::string problem = RegularFileProblem(sound); !problem.empty()) {
    std::fprintf(stderr, "zrtool: %s\n", problem.c_str());
    return kUsage;
  }
  ImportOptions options;
  options.normalize = args->Has("--normalize");
  // Work folder for PrepareSound, kept until PlaceSound has dealt with the prepared file.
  TempFolder temp;
  const ReadySound ready = PrepareSound(sound, temp.path(), options);
  if (!ready.error.empty()) {
    std::fprintf(stderr, "zrtool: %s\n", ready.error.c_str());
    return kRefused;
  }
  // The callback answers whether a different file already in the folder may be replaced. Here the
  // answer is simply whether --replace was given; a refusal comes back as declined, apart from
  // real errors.
  const session::PlacedSound placed = session::PlaceSound(*table, open.messageFolder, ready.file, ready.name,
                                                         [&](const fs::path&) { return args->Has("--replace"); });
  if (placed.declined) {
    std::fprintf(stderr, Tr("zrtool: в папке уже есть другой файл %s; чтобы заменить его, укажите --replace\n"),
                 TextOf(placed.target).c_str());
    return kRefused;
  }
  if (!placed.error.empty()) {
    std::fprintf(stderr, "zrtool: %s\n", placed.error.c_str());
    return kRefused;
  }
  const fs::path& target = placed.target;
  // Done only after the sound is in place, so the saved base does not name a file whose placing
  // failed.
  if (!field->SetValue(ready.name)) return kRefused;
  if (!SaveReporting(open, path)) return kRefused;
  std::printf("%s %s=%s (%s)\n", table->name.c_str(), field->key.c_str(), ready.name.c_str(), TextOf(target).c_str());
  return kOk;
}

int CmdSay(const std::vector<std::string>& argv) {
  auto args = ParseArgs(argv, {"--voice", "--rate"}, {}, 2, 2);
  if (!args) return kUsage;
  SpeechOptions options;
  options.voice = args->Get("--voice", "ru");
  if (options.voice != "ru" && options.voice != "en") return UsageError(Tr("--voice: ru или en"));
  if (args->Has("--rate")) {
    const std::string rate = args->Get("--rate");
    char* end = nullptr;
    const long value = std::strtol(rate.c_str(), &end, 10);
    // *end is nonzero when characters follow the number, so "120x" is refused though strtol reads
    // 120. The limits are inclusive: 80 and 450 pass, 79 and 451 do not. A number too large for
    // long comes back as LONG_MAX and fails the upper limit.
    if (rate.empty() || *end || value < 80 || value > 450) return UsageError(Tr("--rate: слов в минуту, от 80 до 450"));
    options.wordsPerMinute = static_cast<int>(value);
  }
  const std::string reason = SpeakToWav(args->positional[0], PathOf(args->positional[1]), options);
  if (!reason.empty()) {
    std::fprintf(stderr, "zrtool: %s\n", reason.c_str());
    return kRefused;
  }
  return kOk;
}

}  // namespace zr::cli
