// Staging folders of reads that can no longer end are removed; those of a read that may
// still be under way (this process, another machine's reader) never are.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <set>

#include "platform/platform.h"
#include "storage/message_staging.h"
#include "temp_dir.h"

namespace zr {
namespace {

namespace fs = std::filesystem;

std::string Machine() {
  std::string name = MachineName().substr(0, 32);
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

// A process id that no process has any more.
long GonePid() {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  int status = 0;
  waitpid(child, &status, 0);
  return child;
}

std::set<std::string> Beside(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

TEST(MessageStaging, OnlyTheFoldersOfReadsThatCanNoLongerEndAreRemoved) {
  test::TempDir dir;
  const fs::path messages = dir / "office.messages";
  fs::create_directories(messages);
  const std::string me = Machine() + "-" + std::to_string(ProcessId()) + "-abc123";
  const std::string gone = Machine() + "-" + std::to_string(GonePid()) + "-abc123";
  const std::string elsewhere = "othermachine-" + std::to_string(GonePid()) + "-abc123";
  for (const std::string& owner : {me, gone, elsewhere, std::string("new123"), std::string("old123")}) {
    fs::create_directories(dir / ("office.messages.reading-" + owner) / "2000");
  }
  fs::create_directories(dir / ("other.messages.reading-" + gone));
  fs::last_write_time(dir / "office.messages.reading-old123",
                      fs::file_time_type::clock::now() - std::chrono::hours(24 * 8));

  {
    MessageStaging staging(messages);  // a read starts: it removes what nobody reads into
    const std::set<std::string> during = Beside(dir.path());
    EXPECT_TRUE(during.count(staging.path().filename().string()));
    EXPECT_EQ(staging.path().filename().string().rfind("office.messages.reading-" + Machine() + "-" +
                                                           std::to_string(ProcessId()) + "-",
                                                       0),
              0u);
  }
  EXPECT_EQ(Beside(dir.path()),
            (std::set<std::string>{"office.messages", "office.messages.reading-" + me,
                                   "office.messages.reading-" + elsewhere, "office.messages.reading-new123",
                                   "other.messages.reading-" + gone}));
  // An open does the same.
  RemoveAbandonedStaging(dir / "other.messages");
  EXPECT_FALSE(fs::exists(dir / ("other.messages.reading-" + gone)));
}

}  // namespace
}  // namespace zr
