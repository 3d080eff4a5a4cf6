// Selecting a table's node until its editor is bound and painted, offscreen, for every
// editor kind built so far.
// Target: the worst selection within one frame at 60 Hz (16 ms). The first selection of
// each editor (which builds its port rows) is counted.
// Then find per keystroke (50 ms), and on a full base whose 100 menus are all reached
// and whose 500 messages have files: the consistency check (10 ms) and the call-flow
// view's trace, layout and drawing (300 ms); a key of a test call on that base (16 ms).
#include <QApplication>
#include <QPushButton>
#include <QTreeWidget>
#include <QElapsedTimer>
#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <chrono>
#include <thread>
#include <vector>

#include <filesystem>
#include <fstream>

#include "fill_base.h"
#include "model/base.h"
#include "device/unit_files.h"
#include "model/consistency.h"
#include "model/find.h"
#include "ui/call_window.h"
#include "ui/flow_window.h"
#include "storage/message_folder.h"
#include "ui/main_window.h"

namespace {

class NoDialogs : public zr::ui::MainDialogs {
 public:
  std::optional<std::string> SaveFileName(const std::string&) override { return std::nullopt; }
  std::optional<std::string> OpenFileName() override { return std::nullopt; }
  std::optional<std::string> FirmwareFileName(const std::string&) override { return std::nullopt; }
  std::optional<std::string> SoundFileName(const std::string&) override { return std::nullopt; }
  std::optional<std::string> FlowFileName() override { return std::nullopt; }
  std::optional<std::string> ReportFileName(const std::string&) override { return std::nullopt; }
  std::optional<std::string> InventoryFileName() override { return std::nullopt; }
  std::optional<std::string> ListFileName(bool, const std::string&) override { return std::nullopt; }
  void ShowError(const std::string& text) override { std::fprintf(stderr, "error: %s\n", text.c_str()); }
};

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir settingsDir;
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
  QSettings("MERO", "ZRconfig").setValue("ConfigID", 29);

  NoDialogs dialogs;
  zr::ui::MainWindow window(dialogs);
  window.show();
  QApplication::processEvents();
  zr::ZR_BASE& base = *window.base();
  // Messages 4 and 5 and the greetings of mailboxes 4 and 5 have a 30-second sound, so
  // that opening the player's file is measured too.
  const std::filesystem::path messages = zr::MessageFolderFor(base.FileName());
  const std::string wav = zr::bench::WavBytes(30, 7);
  for (const char* name : {"MsgTable(4)", "MsgTable(5)", "MAILBOX(4)", "MAILBOX(5)"}) {
    zr::ZR_TABLE& table = *base.FindTable(name);
    const auto folder = messages / zr::SoundFolderName(table);
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "sound.wav", std::ios::binary) << wav;
    if (zr::IsMailbox(&table)) table.FindField("OwnerNum")->SetValue(name[8] == '4' ? "204" : "205");
    table.FindField(zr::SoundFieldKey(table))->SetValue("sound.wav");
  }
  struct Switch {
    const char* label;
    zr::ZR_TABLE* from;  // selected before each measured selection, so that it is a change
    zr::ZR_TABLE* to;
  };
  const Switch tables[] = {{"SYSPARAM", &base, base.FindTable("SYSPARAM")},
                           {"EXTTABLE", &base, base.FindTable("EXTTABLE")},
                           {"DEVICEINFO", &base, base.deviceInfo.get()},
                           {"CLOCK", &base, base.clock.get()},
                           // one timetable to the next: 3 lists of 30, 10 of 100, 34 pickers
                           {"TIMETABLE", base.FindTable("TIMETABLE(4)"), base.FindTable("TIMETABLE(5)")},
                           // 1 list of 100, 8 of 100 and 24 action rows
                           {"PROFILE", base.FindTable("PROFILES(4)"), base.FindTable("PROFILES(5)")},
                           // 3 lists of 500, 6 of 100 and 15 action rows
                           {"MENU", base.FindTable("MENU(4)"), base.FindTable("MENU(5)")},
                           // the player opens the 30-second sound
                           {"MSGTABLE", base.FindTable("MsgTable(4)"), base.FindTable("MsgTable(5)")},
                           {"MAILBOX", base.FindTable("MAILBOX(4)"), base.FindTable("MAILBOX(5)")}};
  constexpr int kRounds = 60;
  constexpr double kFrameMs = 16.0;
  double worstOfAll = 0;
  std::printf("%-12s %10s %10s %10s\n", "table", "median ms", "worst ms", "worst/16ms");
  for (const auto& [label, from, table] : tables) {
    std::vector<double> times;
    for (int round = 0; round < kRounds; ++round) {
      window.zr_treeview->SelectTable(*from);
      QApplication::processEvents();
      QElapsedTimer timer;
      timer.start();
      window.zr_treeview->SelectTable(*table);
      window.pnl_editor->currentWidget()->repaint();
      times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::vector<double> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    const double worst = sorted.back();
    worstOfAll = std::max(worstOfAll, worst);
    std::printf("%-12s %10.2f %10.2f %10.2f\n", label, sorted[sorted.size() / 2], worst, worst / kFrameMs);
  }
  std::printf("worst selection %.2f ms = %.2f of a 60 Hz frame (target <= 1.00)\n", worstOfAll, worstOfAll / kFrameMs);

  // Find while typing: each keystroke searches the whole base.
  constexpr double kKeystrokeMs = 50.0;
  double worstFind = 0;
  for (const char* typed : {"2", "20", "201", "с", "ск", "склад", "ownernum"}) {
    for (int round = 0; round < 5; ++round) {
      QElapsedTimer timer;
      timer.start();
      const auto found = zr::FindInBase(base, typed);
      worstFind = std::max(worstFind, timer.nsecsElapsed() / 1e6);
      if (found.size() > 100000) std::printf("?");
    }
  }
  std::printf("worst find over the whole base %.2f ms = %.2f of 50 ms a keystroke (target <= 1.00)\n", worstFind,
              worstFind / kKeystrokeMs);

  // A full base: every message has a one-second file; menu i plays message 5i, its
  // digits go to the next nine menus, "*" dials and goes to menu i/2, the time-out
  // transfers.
  zr::bench::GiveEveryMessageAFile(base, messages);
  auto two = [](int n) { return std::string(n < 10 ? "0" : "") + std::to_string(n); };
  for (int m = 0; m < 100; ++m) {
    zr::ZR_TABLE& menu = *base.FindTable("MENU(" + std::to_string(m) + ")");
    menu.FindField("MsgLng1")->SetValue(std::to_string(5 * m));
    for (int d = 1; d <= 9; ++d) {
      menu.FindField("ActionDTMF[" + std::to_string(d) + "]")->SetValue("10" + two((m + d) % 100) + "00000");
    }
    menu.FindField("ActionSTAR")->SetValue("50201*94" + two(m / 2));
    menu.FindField("ActionTO")->SetValue("21" + std::to_string(200 + m));
  }
  // A user's messages were there long before a check: the checks keep what they read of a
  // file only once it is older than the file clock's coarse steps, so they look from a
  // few seconds on, with one memory as the window keeps.
  zr::FolderMemory memory([] { return std::chrono::system_clock::now() + std::chrono::seconds(3); });
  std::vector<double> checks;
  size_t findings = 0;
  for (int round = 0; round < 12; ++round) {
    QElapsedTimer timer;
    timer.start();
    findings = zr::CheckBase(base, zr::DiskMessageFolder(messages, memory)).size();
    checks.push_back(timer.nsecsElapsed() / 1e6);
  }
  // The first check of the program's life reads every folder and header.
  const double firstCheck = checks.front();
  checks.erase(checks.begin());
  std::sort(checks.begin(), checks.end());
  std::printf("check of a full base (%zu findings) %.2f ms at worst = %.2f of 10 ms (target <= 1.00); median %.2f ms; "
              "the program's first check %.2f ms\n",
              findings, checks.back(), checks.back() / 10.0, checks[checks.size() / 2], firstCheck);
  window.mn_Flow->trigger();
  QApplication::processEvents();
  double worstFlow = 0;
  for (int round = 0; round < 5; ++round) {
    QElapsedTimer timer;
    timer.start();
    window.frm_flow->Redraw();
    window.frm_flow->view->viewport()->repaint();
    worstFlow = std::max(worstFlow, timer.nsecsElapsed() / 1e6);
  }
  std::printf("call flow of a full base (%zu nodes, %zu edges): trace, layout and drawing %.2f ms = %.2f of 300 ms "
              "(target <= 1.00)\n",
              window.frm_flow->flow().nodes.size(), window.frm_flow->flow().edges.size(), worstFlow, worstFlow / 300.0);
  // A key on the test call's keypad: the call walked again, its steps listed and painted.
  window.mn_TestCall->trigger();
  QApplication::processEvents();
  double worstKey = 0;
  for (int key = 0; key < 40; ++key) {
    QElapsedTimer timer;
    timer.start();
    window.frm_call->keypad[static_cast<size_t>(key % 9)]->click();
    window.frm_call->lst_steps->viewport()->repaint();
    worstKey = std::max(worstKey, timer.nsecsElapsed() / 1e6);
  }
  std::printf("a test call's key after %zu steps: walked, listed and painted in %.2f ms = %.2f of a 60 Hz frame "
              "(target <= 1.00)\n",
              window.frm_call->walk().steps.size(), worstKey, worstKey / kFrameMs);
  return 0;
}
