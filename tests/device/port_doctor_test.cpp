// The port doctor on real things: a path that is not there, a plain file, a device that
// is no terminal, a free pseudo-terminal, one another process holds for itself, and one
// that a user without rights cannot open.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "device/port_doctor.h"
#include "temp_dir.h"

namespace zr {
namespace {

// A pseudo-terminal pair; the path of its terminal side.
struct Pty {
  Pty() {
    char name[128];
    if (::openpty(&master, &slave, name, nullptr, nullptr) == 0) path = name;
  }
  ~Pty() {
    ::close(master);
    ::close(slave);
  }
  int master = -1, slave = -1;
  std::string path;
};

const std::vector<PortInfo> kPresent = {{"/dev/ttyS0", "", ""}, {"/dev/ttyUSB1", "ME1234", "ZRxxxxUSB"}};

TEST(PortDoctor, SaysWhatIsWrongWithThePath) {
  test::TempDir dir;
  test::WriteBytes(dir / "notes.txt", "x");
  Pty free;
  ASSERT_FALSE(free.path.empty());
  const struct {
    std::string path;
    PortProblem problem;
    std::string says;
  } cases[] = {
      {(dir / "ttyUSB7").string(), PortProblem::Missing, "не найден: адаптер не подключён или называется иначе. Есть порты: /dev/ttyS0, /dev/ttyUSB1."},
      {(dir / "notes.txt").string(), PortProblem::NotSerial, "— не последовательный порт (обычный файл)"},
      {dir.path().string(), PortProblem::NotSerial, "(папка)"},
      {"/dev/null", PortProblem::NotSerial, "— не последовательный порт: "},
      {free.path, PortProblem::None, ""},
  };
  for (const auto& c : cases) {
    const PortDiagnosis d = DiagnosePort(c.path, kPresent);
    EXPECT_EQ(d.problem, c.problem) << c.path << ": " << d.text;
    EXPECT_NE(d.text.find(c.says), std::string::npos) << c.path << ": " << d.text;
  }
  EXPECT_NE(DiagnosePort((dir / "x").string(), {}).text.find("Последовательных портов в системе нет."), std::string::npos);
}

TEST(PortDoctor, NamesTheProgramThatHoldsThePort) {
  Pty pty;
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t holder = fork();
  ASSERT_GE(holder, 0);
  if (holder == 0) {
    const int fd = ::open(pty.path.c_str(), O_RDWR | O_NOCTTY);
    ::ioctl(fd, TIOCEXCL);
    char done = 1;
    if (::write(ready[1], &done, 1) != 1) _exit(1);
    ::pause();
    _exit(0);
  }
  char done = 0;
  ASSERT_EQ(::read(ready[0], &done, 1), 1);
  // Our own descriptors of the pair hold it too; only the exclusive holder is asked for.
  const PortDiagnosis d = DiagnosePort(pty.path, kPresent);
  ::kill(holder, SIGKILL);
  ::waitpid(holder, nullptr, 0);
  EXPECT_EQ(d.problem, PortProblem::Busy) << d.text;
  EXPECT_NE(d.text.find("занят другой программой: "), std::string::npos) << d.text;
  EXPECT_NE(d.text.find("(" + std::to_string(holder) + ")"), std::string::npos) << d.text;
  EXPECT_NE(d.text.find("Закройте её"), std::string::npos) << d.text;
  ::close(ready[0]);
  ::close(ready[1]);
}

TEST(PortDoctor, NamesTheGroupAUserMustJoin) {
  Pty pty;
  ASSERT_EQ(::chmod(pty.path.c_str(), 0660), 0);
  int result[2];
  ASSERT_EQ(::pipe(result), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // As a user who owns nothing here (nobody).
    if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0) _exit(2);
    const PortDiagnosis d = DiagnosePort(pty.path, kPresent);
    const std::string text = std::to_string(static_cast<int>(d.problem)) + " " + d.text;
    if (::write(result[1], text.data(), text.size()) < 0) _exit(1);
    _exit(0);
  }
  ::close(result[1]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 2) GTEST_SKIP() << "needs root to become another user";
  std::string text(1024, '\0');
  text.resize(static_cast<size_t>(std::max<ssize_t>(0, ::read(result[0], text.data(), text.size()))));
  ::close(result[0]);
  EXPECT_EQ(text.rfind(std::to_string(static_cast<int>(PortProblem::Denied)) + " ", 0), 0u) << text;
  // The terminal's group (tty where devpts gives one, else its owner's).
  struct stat st {};
  ASSERT_EQ(::stat(pty.path.c_str(), &st), 0);
  const std::string group = ::getgrgid(st.st_gid)->gr_name;
  EXPECT_NE(text.find("Нет прав на порт " + pty.path + ": он доступен группе " + group + ". Добавьте себя в неё — sudo usermod -aG " +
                      group + " $USER"),
            std::string::npos)
      << text;
}

}  // namespace
}  // namespace zr
