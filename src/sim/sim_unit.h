// A simulated unit: the console, its objects validated by the model, message files
// moved by YModem, and named faults. It serves one line (a loopback end in tests, a
// pseudo-terminal in zr-sim) on its own thread.
#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <string>

#include "device/transport.h"
#include "model/base.h"
#include "model/twin_tables.h"

namespace zr::sim {

struct Faults {
  bool wrongPassword = false;  // every password is answered "ERROR"
  bool busy = false;           // every login is answered "BUSY"
  bool silent = false;         // nothing is ever answered
  std::map<std::string, std::pair<int, int>> errors;  // object code -> (error n, first k requests)
  double bitErrorRate = 0;     // chance that a byte sent is damaged
  int64_t cutAfterBytes = -1;  // the line goes dead after this many bytes sent
  int replyDelayMs = 0;        // before each answer
  int replyJitterMs = 0;       // up to this much more, drawn for each answer
  bool pace = false;           // both directions at 38400 baud, 11 bits a byte
  uint32_t seed = 1;
  int callsPerMinute = 0;      // simulated calls while the log streams
  int resetStallStage = -1;    // a reset stage (0..5) that never reports
  int resetStageMs = 50;       // how long each reset stage takes
  // Object code -> (key, text) the unit stores after a write instead of what came.
  std::map<std::string, std::pair<std::string, std::string>> alter;
  int64_t truncateFiles = 0;   // bytes the unit loses from the end of each file received
  bool keepFiles = false;      // " ul " to an object that holds a file is refused with ERR 15
  uint64_t capacityBytes = 0;  // room for sound files; 0: the type's
  size_t inputBufferBytes = 0;  // console input held unprocessed; what overflows is lost (0: no limit)
};

struct StoredFile {
  std::string name;  // as the unit names it
  std::filesystem::path path;
};

class SimUnit {
 public:
  // `storage`: where received files are kept (created when missing).
  SimUnit(int configId, std::filesystem::path storage, Faults faults = {});
  ~SimUnit();

  // Serves `line` until `stop` is set or the line hangs up.
  void Serve(Transport& line, const std::atomic<bool>& stop);

  // For tests and the simulator's own tools; lock() guards them while serving.
  std::mutex& lock() { return mutex_; }
  ZR_BASE& base() { return *base_; }
  std::map<std::string, StoredFile>& files() { return files_; }
  // Puts a unit file (the unit's sound format) for an object code plus suffix.
  void PutFile(const std::string& key, const std::string& name, const std::string& bytes);
  // What a full reset does: every object back to its default, every file gone.
  void ClearEverything();
  int loginCount() const { return logins_; }
  // Logins begun at the password prompt (each starts with "6"), answered or not.
  int loginTries() const { return loginTries_; }
  // How often each console command was given (under lock()).
  std::map<std::string, int>& commandCounts() { return commands_; }
  // Called (under lock()) after the unit's objects or files changed.
  std::function<void()> onChange;
  // Called as the unit takes a login ("login"), a logout ("quit") or a command ("geto
  // 502"), from the serving thread: what a test waits for to act in the middle of a run.
  std::function<void(const std::string&)> onEvent;
  // Takes the files kept in the storage folder (KEY/NAME) as the unit's own.
  void AdoptStoredFiles();
  // After a firmware image was loaded: SoftVer becomes the version the image carries.
  void AdoptFirmwareVersion();
  // Switches the unit off and on: the boot loader and the start-up menu run next.
  void PowerCycle() { powerCycle_ = true; }
  // The firmware image last loaded through the boot loader (empty when none).
  std::filesystem::path firmware() const { return storage_ / ".firmware"; }
  // What the unit's clock is ahead of the computer's, in seconds.
  std::atomic<long long> clockOffset{0};
  // The delay before each answer: the fault's, changeable while the unit serves (a unit
  // that becomes slow after the login).
  std::atomic<int> replyDelayMs{0};

 private:
  class Session;
  friend class Session;

  // Makes `base` the unit's objects.
  void Adopt(std::unique_ptr<ZR_BASE> base);

  int configId_;
  uint64_t capacity_ = 0;  // bytes of sound files the unit holds
  std::filesystem::path storage_;
  Faults faults_;
  std::unique_ptr<ZR_BASE> base_;
  // The base's tables of values by object code, as the console finds them a command at
  // a time.
  std::map<std::string, ZR_TABLE*> tables_;
  std::unique_ptr<TwinTables> twins_;  // what a list sent would change, asked first
  std::map<std::string, StoredFile> files_;
  std::map<std::string, int> requests_;
  std::map<std::string, int> commands_;
  std::mutex mutex_;
  int logins_ = 0;
  std::atomic<int> loginTries_{0};
  std::atomic<bool> powerCycle_{false};
};

}  // namespace zr::sim
