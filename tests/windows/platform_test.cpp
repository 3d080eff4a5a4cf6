// What the Windows build does its own way: wide file names, atomic saves by ReplaceFileW,
// the read-only attribute, the log in Windows-1251, the user's data under %LOCALAPPDATA%,
// the temporary folder, COM port names and the port doctor, passwords in the Credential
// Manager, the program's own folder.
#include <gtest/gtest.h>

#include <windows.h>
#include <wincred.h>

#include <cstdlib>

#include "device/message_transfer.h"
#include "storage/temp_folder.h"
#include "device/port_doctor.h"
#include "device/win32/serial_port.h"
#include "fleet/password.h"
#include "model/base.h"
#include "model/device_type.h"
#include "platform/path_text.h"
#include "platform/platform.h"
#include "platform/win32_text.h"
#include "service/diagnostics.h"
#include "storage/base_file.h"
#include "storage/file_io.h"
#include "storage/message_folder.h"
#include "storage/unit_history.h"
#include "temp_dir.h"

namespace zr {
namespace {

namespace fs = std::filesystem;

// Directory iteration has no specified order, so the names are sorted before being compared with a
// literal list. Subfolders are listed too, but not their contents, so a leftover temporary file
// beside the expected ones fails the comparison.
std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(TextOf(entry.path().filename()));
  std::sort(names.begin(), names.end());
  return names;
}

// One name goes out as UTF-8 text through PathOf, is looked up again through wide Win32 and CRT
// calls, and comes back through TextOf. A conversion through a narrow code page on either side
// would break one of these steps.
TEST(WindowsFiles, CyrillicNamesRoundTripThroughTheWideApi) {
  test::TempDir dir;
  const std::string name = "База №1 (офис).zrc";
  const fs::path file = dir.path() / PathOf(name);
  OpenBase open;
  open.base = BuildBase(name, *FindDeviceType(29));
  SaveBase(open, file);
  // Saving a base also makes a messages folder beside it, named after the file's stem. It sorts
  // first because 'm' comes before 'z' in the extensions.
  EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"База №1 (офис).messages", name}));
  // The system sees the name as written, not as its UTF-8 bytes in another code page.
  EXPECT_NE(GetFileAttributesW((dir.path() / L"База №1 (офис).zrc").c_str()), INVALID_FILE_ATTRIBUTES);
  OpenBase loaded;
  ASSERT_TRUE(LoadBase(loaded, file));
  EXPECT_EQ(TextOf(loaded.messageFolder.filename()), "База №1 (офис).messages");
  std::FILE* wide = _wfopen((dir.path() / L"База №1 (офис).zrc").c_str(), L"rb");
  ASSERT_NE(wide, nullptr);
  EXPECT_EQ(RegularFileSize(wide), ReadFileBytes(file)->size());
  std::fclose(wide);
  EXPECT_EQ(RegularFileProblem(dir.path() / PathOf("нет.zrc")), "Файл не найден: " + TextOf(dir.path()) + "\\нет.zrc");
}

TEST(WindowsFiles, AnAtomicSaveReplacesTheFileAndLeavesNoTemporary) {
  test::TempDir dir;
  const fs::path file = dir.path() / PathOf("сообщения.txt");
  WriteFileAtomically(file, "old");
  // The explicit length 11 (3 + 1 + 5 + 2) keeps the bytes after the embedded NUL, where a plain
  // literal would stop at "new". The CR LF pair shows that the file is not written with text-mode
  // newline translation.
  WriteFileAtomically(file, std::string("new\0bytes\r\n", 11));
  EXPECT_EQ(ReadFileBytes(file), std::string("new\0bytes\r\n", 11));
  {
    // The inner block destroys the AtomicFile without a commit. The text went to its own stream,
    // so the target must keep its earlier bytes and no second file may remain in the folder.
    AtomicFile dropped(file);
    std::fputs("never committed", dropped.file());
  }
  EXPECT_EQ(ReadFileBytes(file), std::string("new\0bytes\r\n", 11));
  EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"сообщения.txt"});
}

TEST(WindowsFiles, AReadOnlyFileIsRefusedAndKept) {
  test::TempDir dir;
  const fs::path file = dir.path() / PathOf("только.zrc");
  WriteFileAtomically(file, "kept");
  ASSERT_TRUE(SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY));
  try {
    WriteFileAtomically(file, "lost");
    ADD_FAILURE() << "a read-only file was overwritten";
  } catch (const StorageError& error) {
    EXPECT_EQ(std::string(error.what()), "Файл только для чтения: " + TextOf(file));
  }
  // DeleteFileW refuses a file with the read-only attribute, so the attribute is cleared once the
  // refusal has been checked.
  SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(ReadFileBytes(file), "kept");
  EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"только.zrc"});
}

TEST(WindowsFiles, AFolderIsNoRegularFile) {
  test::TempDir dir;
  EXPECT_THROW(ReadFileBytes(dir.path()), StorageError);
  EXPECT_EQ(OpenRegularFile(dir.path(), 100), nullptr);
  // The size limit is inclusive: 101 bytes are refused under a limit of 100 and opened under 101.
  // A refusal here is a null pointer, where ReadFileBytes throws.
  WriteFileAtomically(dir.path() / "big", std::string(101, 'x'));
  EXPECT_EQ(OpenRegularFile(dir.path() / "big", 100), nullptr);
  std::FILE* small = OpenRegularFile(dir.path() / "big", 101);
  ASSERT_NE(small, nullptr);
  EXPECT_EQ(RegularFileSize(small), 101u);
  std::fclose(small);
}

// A library that opens files by a narrow name (espeak-ng's voices) finds them in a
// Cyrillic folder by the name it is given.
TEST(WindowsFiles, ACyrillicFolderHasANarrowNameThatOpens) {
  test::TempDir dir;
  const fs::path folder = dir.path() / PathOf("Программы");
  fs::create_directories(folder);
  WriteFileAtomically(folder / "voice", "данные");
  const std::optional<std::string> narrow = NarrowPathName(folder);
  ASSERT_TRUE(narrow.has_value());
  std::FILE* file = std::fopen((*narrow + "\\voice").c_str(), "rb");
  ASSERT_NE(file, nullptr) << *narrow;
  // The buffer is zero-filled and larger than the 12 UTF-8 bytes of the six letters, so the text
  // stays terminated after fread.
  char text[32] = {};
  EXPECT_EQ(std::fread(text, 1, sizeof text, file), std::string("данные").size());
  std::fclose(file);
  EXPECT_EQ(std::string(text), "данные");
}

TEST(WindowsFiles, TheDiagnosticsLogIsSavedInWindows1251) {
  test::TempDir dir;
  LogTable table(4);
  // The six Cyrillic letters must become six bytes in the file, one each, against twelve in UTF-8.
  // The rows end in CR LF.
  table.rows.push_back({"2", ">>>", "15.12.26 10:00:00", "Звонок"});
  table.rows.push_back({"*", "INF", "15.12.26 10:00:01", "start"});
  table.Save(dir.path() / PathOf("журнал.txt"));
  EXPECT_EQ(ReadFileBytes(dir.path() / PathOf("журнал.txt")),
            "2 | >>> | 15.12.26 10:00:00  | \xc7\xe2\xee\xed\xee\xea\r\n* | INF | 15.12.26 10:00:01  | start\r\n");
}

TEST(WindowsPlaces, TheHistoryLivesUnderLocalAppData) {
  test::TempDir dir;
  const std::string local = TextOf(dir.path() / PathOf("Пользователь"));
  // The wide setter keeps the Cyrillic folder name out of the narrow code page. The variable stays
  // changed for the rest of the process.
  ASSERT_EQ(_wputenv_s(L"LOCALAPPDATA", PathOf(local).c_str()), 0);
  EXPECT_EQ(UnitHistory::DefaultRoot(), PathOf(local) / "ZRConfig" / "history");
}

TEST(WindowsPlaces, TheTemporaryFolderIsThisProgramsAndAnAbandonedOneGoes) {
  const fs::path root = fs::temp_directory_path();
  // A folder a program left that no longer runs (Windows gives processes multiples of four).
  const fs::path abandoned = root / "zrconfig-999999993-abcdef";
  // The subfolder makes the abandoned folder non-empty, so removing it takes a recursive delete.
  // Its number, 999999993, leaves 1 when divided by 4, so no running process can have it.
  fs::create_directories(abandoned / "inside");
  fs::path made;
  {
    TempFolder folder;
    made = folder.path();
    EXPECT_TRUE(fs::is_directory(made));
    // A result of 0 from rfind with position 0 means "starts with". The process number in the name
    // ties the folder to its owner.
    EXPECT_EQ(TextOf(made.filename()).rfind("zrconfig-" + std::to_string(ProcessId()) + "-", 0), 0u);
    // Checked while the new folder is still alive: the sweep happens on construction, not on
    // destruction.
    EXPECT_FALSE(fs::exists(abandoned));
  }
  EXPECT_FALSE(fs::exists(made));
  // A running process must not count as gone, or its folder would pass for an abandoned one.
  EXPECT_FALSE(ProcessGone(ProcessId()));
}

TEST(WindowsPorts, ComNamesTakeTheFormForEveryNumber) {
  const struct {
    const char* given;
    const wchar_t* device;
  } cases[] = {{"COM3", L"\\\\.\\COM3"}, {"com12", L"\\\\.\\COM12"}, {"\\\\.\\COM7", L"\\\\.\\COM7"}};
  for (const auto& c : cases) EXPECT_EQ(ComDeviceName(c.given), c.device) << c.given;
}

TEST(WindowsPorts, TheDoctorNamesAMissingPortAndThePortsThereAre) {
  // The list of ports is passed in, so the diagnosis text does not depend on the machine's own
  // ports.
  const PortDiagnosis none = DiagnosePort("COM199", {});
  EXPECT_EQ(none.problem, PortProblem::Missing);
  EXPECT_EQ(none.text, "Порт COM199 не найден: адаптер не подключён или называется иначе. Последовательных портов в системе нет.");
  const PortDiagnosis some = DiagnosePort("COM199", {{"COM3", "", ""}, {"COM4", "", ""}});
  EXPECT_EQ(some.text, "Порт COM199 не найден: адаптер не подключён или называется иначе. Есть порты: COM3, COM4.");
  std::string error;
  EXPECT_EQ(Win32SerialTransport::Open("COM199", &error), nullptr);
  EXPECT_FALSE(error.empty());
}

TEST(WindowsPorts, TheListComesFromTheRegistryInNumberOrder) {
  const std::vector<PortInfo> ports = Win32PortDiscovery().Ports();
  for (size_t i = 0; i < ports.size(); ++i) {
    EXPECT_EQ(ports[i].name.rfind("COM", 0), 0u) << ports[i].name;
    // The numbers after "COM" are compared as integers, since as text COM10 would come before
    // COM9. The strict comparison also rules out duplicates, and an empty list passes.
    if (i > 0) {
      EXPECT_LT(std::atoi(ports[i - 1].name.c_str() + 3), std::atoi(ports[i].name.c_str() + 3));
    }
  }
}

// The fleet's "keyring:" passwords: stored once, found again as they were (Cyrillic too),
// and a unit with none named in the error.
TEST(WindowsKeyring, APasswordStoredIsFoundAndAUnitWithoutOneIsNamed) {
  // The process number keeps this entry apart from those of other runs, as the Credential Manager
  // outlives the process.
  const std::string unit = "офис-" + std::to_string(ProcessId());
  std::string error;
  ASSERT_TRUE(KeyringStore(unit, "8051пароль", error)) << error;
  EXPECT_EQ(KeyringLookup(unit, error).value_or("-"), "8051пароль") << error;
  // Storing again under the same unit replaces the password instead of failing.
  EXPECT_TRUE(KeyringStore(unit, "8052", error)) << error;
  EXPECT_EQ(KeyringLookup(unit, error).value_or("-"), "8052") << error;
  // Deleting through the system call confirms the target name "ZRConfig/" plus the unit, removes
  // the test's entry, and sets up the failed lookup that follows.
  EXPECT_TRUE(CredDeleteW(WideOf("ZRConfig/" + unit).c_str(), CRED_TYPE_GENERIC, 0));
  EXPECT_FALSE(KeyringLookup(unit, error));
  EXPECT_NE(error.find(unit), std::string::npos) << error;
}

TEST(WindowsPlatform, TheProgramsFolderIsWhereItsFileIs) {
  wchar_t self[MAX_PATH] = {};
  // A null module means the running executable, and a return of 0 means the call failed.
  ASSERT_GT(GetModuleFileNameW(nullptr, self, MAX_PATH), 0u);
  EXPECT_EQ(ProgramFolder(), fs::path(self).parent_path());
  EXPECT_TRUE(fs::exists(ProgramFolder() / fs::path(self).filename()));
}

}  // namespace
}  // namespace zr
