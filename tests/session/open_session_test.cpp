// The open base's file verbs: a refused open keeps the base, a save is the file's from then
// on, and another program's save since then is noticed.
#include <gtest/gtest.h>

#include <fstream>

#include "collect_reporter.h"
#include "session/open_session.h"
#include "storage/temp_folder.h"

namespace zr {
namespace {

TEST(OpenSession, ARefusedOpenKeepsTheBaseAndAnotherProgramsSaveIsNoticed) {
  test::CollectReporter reporter;
  TempFolder temp;
  session::OpenSession session;
  int letGo = 0;
  session.holders.Add([&] { ++letGo; });
  OpenBase fresh;
  fresh.base = BuildBase((temp.path() / "a.zrc").string(), DefaultDeviceType());
  session.Replace(std::move(fresh), false, true);
  EXPECT_TRUE(session.untitled);
  EXPECT_FALSE(session.ChangedElsewhere());  // no file of its own to be changed

  const auto file = temp.path() / "a.zrc";
  session.SaveAs(file, "test");
  EXPECT_FALSE(session.untitled);
  EXPECT_FALSE(session.ChangedElsewhere());
  ZR_BASE* saved = session.open.base.get();

  std::ofstream(temp.path() / "bad.zrc") << "[DEVICEINFO]\nConfigID=999\n";
  const session::OpenSession::Opened refused = session.Open(temp.path() / "bad.zrc", false, false);
  EXPECT_FALSE(refused.loaded);
  EXPECT_FALSE(refused.report.empty());
  EXPECT_EQ(session.open.base.get(), saved);
  EXPECT_EQ(session.open.fileName, file);
  EXPECT_EQ(letGo, 1);  // only the replace let the holders go

  // Another program's save: a byte more, later.
  std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) + std::chrono::seconds(2));
  std::ofstream(file, std::ios::app) << "\n";
  EXPECT_TRUE(session.ChangedElsewhere());
  const session::OpenSession::Opened reopened = session.Open(file, false, false);
  ASSERT_TRUE(reopened.loaded) << reopened.report;
  EXPECT_FALSE(session.ChangedElsewhere());
  EXPECT_EQ(letGo, 2);
}

}  // namespace
}  // namespace zr
