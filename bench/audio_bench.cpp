// Sound conversion against sox, in the same run: a 10-minute 44.1 kHz 16-bit stereo WAV
// to the unit's format and back. Prints both times, their ratio, the real-time factor
// and peak memory; and the round-trip signal-to-noise ratio of 8 kHz speech through our
// codec beside sox's through its own. Targets: at most 0.30 of sox's time to the unit's
// format and half of it back, peak memory under 4 MiB. And an MP3 of the same sound to
// the unit's format beside ffmpeg doing the same decode, resampling and coding (target:
// no slower).
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "wav_bytes.h"

namespace {

namespace fs = std::filesystem;

struct Run {
  double seconds = 0;
  long peakKiB = 0;
};

// Runs a command with its output discarded; wall time and the child's peak memory.
Run Execute(const std::vector<std::string>& argv) {
  std::fflush(stdout);
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    std::freopen("/dev/null", "w", stdout);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  Run run;
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.peakKiB = usage.ru_maxrss;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "failed: %s\n", argv[0].c_str());
    std::exit(1);
  }
  return run;
}

// The fastest of five: on a shared machine the others measure the neighbours.
Run Best(const std::vector<std::string>& argv, int times = 5) {
  std::vector<Run> runs;
  for (int i = 0; i < times; ++i) runs.push_back(Execute(argv));
  std::sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.seconds < b.seconds; });
  return runs.front();
}

double Snr(const std::vector<int16_t>& a, const std::vector<int16_t>& b) {
  double signal = 0, noise = 0;
  for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
    signal += double(a[i]) * a[i];
    noise += (double(a[i]) - b[i]) * (double(a[i]) - b[i]);
  }
  return 10 * std::log10(signal / noise);
}

void Row(const char* what, const Run& ours, const Run& sox, double soundSeconds, double target) {
  std::printf("%-22s ours %7.3f s  sox %7.3f s  ratio %.2f (target <= %.2f)  real-time x%.0f  "
              "peak ours %.1f MiB (target < 4)  sox %.1f MiB\n",
              what, ours.seconds, sox.seconds, ours.seconds / sox.seconds, target, soundSeconds / ours.seconds,
              ours.peakKiB / 1024.0, sox.peakKiB / 1024.0);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string zrtool = argc > 1 ? argv[1] : "build/release/src/cli/zrtool";
  const fs::path dir = fs::temp_directory_path() / "zr-audio-bench";
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string wav = (dir / "long.wav").string();
  std::printf("making a 10-minute 44.1 kHz 16-bit stereo WAV with sox...\n");
  Execute({"sox", "-n", "-r", "44100", "-c", "2", "-b", "16", wav, "synth", "600", "sine", "200-3400",
           "sine", "440", "vol", "0.4"});

  const std::string ours = (dir / "ours.zrm").string();
  const std::string theirs = (dir / "sox.ima").string();
  const Run toOurs = Best({zrtool, "convert", wav, ours});
  const Run toSox = Best({"sox", wav, "-r", "8000", "-c", "1", "-t", "ima", theirs});
  const Run fromOurs = Best({zrtool, "convert", ours, (dir / "back.wav").string()});
  const Run fromSox = Best({"sox", "-t", "ima", "-r", "8000", "-c", "1", theirs, "-b", "16",
                              (dir / "sox-back.wav").string()});
  Row("to the unit's format", toOurs, toSox, 600, 0.30);
  Row("back to WAV", fromOurs, fromSox, 600, 0.50);

  // An MP3 decoded, resampled and coded: ours through libsndfile and the converter,
  // ffmpeg with its own decoder, resampler and IMA coder.
  const std::string mp3 = (dir / "long.mp3").string();
  Execute({"ffmpeg", "-y", "-loglevel", "error", "-i", wav, "-c:a", "libmp3lame", "-b:a", "128k", mp3});
  const Run mp3Ours = Best({zrtool, "convert", mp3, (dir / "mp3.zrm").string()});
  const Run mp3Ffmpeg = Best({"ffmpeg", "-y", "-loglevel", "error", "-i", mp3, "-ar", "8000", "-ac", "1", "-c:a",
                                "adpcm_ima_ssi", "-f", "u8", (dir / "mp3-ffmpeg.ima").string()});
  std::printf("%-22s ours %7.3f s  ffmpeg %7.3f s  ratio %.2f (target <= 1.00)  peak ours %.1f MiB  ffmpeg %.1f MiB\n",
              "MP3 to the unit's", mp3Ours.seconds, mp3Ffmpeg.seconds, mp3Ours.seconds / mp3Ffmpeg.seconds,
              mp3Ours.peakKiB / 1024.0, mp3Ffmpeg.peakKiB / 1024.0);

  // Speech at 8 kHz through each codec and back.
  const std::string raw = (dir / "speech.wav").string();
  const std::string speech = (dir / "speech8k.wav").string();
  Execute({"espeak-ng", "-v", "ru", "-w", raw,
           "Добрый день. Вы позвонили в нашу компанию. Наберите номер сотрудника или дождитесь ответа."});
  Execute({"sox", raw, "-r", "8000", "-b", "16", speech});
  Execute({zrtool, "convert", speech, (dir / "speech.zrm").string()});
  Execute({zrtool, "convert", (dir / "speech.zrm").string(), (dir / "speech-ours.wav").string()});
  Execute({"sox", speech, "-t", "ima", (dir / "speech.ima").string()});
  Execute({"sox", "-t", "ima", "-r", "8000", "-c", "1", (dir / "speech.ima").string(), "-b", "16",
           (dir / "speech-sox.wav").string()});
  const auto source = zr::test::PcmSamples(speech);
  std::printf("8 kHz speech round trip SNR: ours %.1f dB, sox %.1f dB (a figure to watch)\n",
              Snr(source, zr::test::PcmSamples(dir / "speech-ours.wav")), Snr(source, zr::test::PcmSamples(dir / "speech-sox.wav")));
  fs::remove_all(dir);
  return 0;
}
