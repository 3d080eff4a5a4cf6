// YModem against an independent peer: lrzsz's rb and sb on pipes, our side on the
// pseudo-terminal that socat makes for them.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

#include "device/qt/serial_port.h"
#include "device/ymodem.h"
#include "run_tool.h"
#include "temp_dir.h"

namespace zr {
namespace {

namespace fs = std::filesystem;

// socat with a peer command on pipes, in `cwd`; the pseudo-terminal appears at `link`.
class Socat {
 public:
  Socat(const fs::path& cwd, const fs::path& link, const std::string& command) {
    pid_ = fork();
    if (pid_ == 0) {
      if (chdir(cwd.c_str()) != 0) _exit(126);
      const std::string pty = "pty,raw,echo=0,link=" + link.string();
      const std::string exec = "EXEC:" + command + ",pipes";
      execlp("socat", "socat", pty.c_str(), exec.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    for (int i = 0; i < 100 && !fs::exists(link); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // The exit status of socat (which passes the peer's on), after at most `seconds`.
  int Wait(int seconds = 20) {
    for (int i = 0; i < seconds * 50; ++i) {
      int status;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return -2;
  }
  ~Socat() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      int status;
      waitpid(pid_, &status, 0);
    }
  }

 private:
  pid_t pid_ = -1;
};

std::string Pattern(size_t size) {
  std::string bytes;
  for (size_t i = 0; i < size; ++i) bytes += static_cast<char>((i * 167 + i / 251) & 0xFF);
  return bytes;
}

const size_t kSizes[] = {1, 128, 1000, 1024, 1030, 1031, 6000};

TEST(Lrzsz, RbReceivesWhatWeSend) {
  for (size_t size : kSizes) {
    test::TempDir dir;
    fs::create_directories(dir / "recv");
    const fs::path source = dir / ("msg" + std::to_string(size) + ".zrm");
    test::WriteBytes(source, Pattern(size));
    Socat socat(dir / "recv", dir / "pty", "rb --ymodem -y");
    auto port = SerialTransport::Open((dir / "pty").string());
    ASSERT_NE(port, nullptr);
    Link link(port.get());
    ASSERT_EQ(link.WaitForText("C", 10000), LinkResult::Done);
    link.PurgeRead();
    link.ClearBuffer();
    EXPECT_EQ(SendFile(link, source, {}), LinkResult::Done) << size;
    EXPECT_EQ(socat.Wait(), 0) << size;
    EXPECT_EQ(test::ReadWhole(dir / "recv" / source.filename()), Pattern(size)) << size;
  }
}

TEST(Lrzsz, SbSendsWhatWeReceive) {
  for (size_t size : kSizes) {
    test::TempDir dir;
    fs::create_directories(dir / "recv");
    const fs::path source = dir / ("greet" + std::to_string(size) + ".zrm");
    test::WriteBytes(source, Pattern(size));
    Socat socat(dir.path(), dir / "pty", "sb --ymodem -k " + source.filename().string());
    auto port = SerialTransport::Open((dir / "pty").string());
    ASSERT_NE(port, nullptr);
    Link link(port.get());
    std::string name;
    EXPECT_EQ(ReceiveFile(link, dir / "recv", name, {}), LinkResult::Done) << size;
    EXPECT_EQ(name, source.filename().string());
    // The receiver keeps whole 16-bit samples: an odd last byte is dropped.
    EXPECT_EQ(test::ReadWhole(dir / "recv" / name), Pattern(size).substr(0, size & ~size_t{1})) << size;
    EXPECT_EQ(socat.Wait(), 0) << size;
  }
}

}  // namespace
}  // namespace zr
