// The link's thread: a failure of a posted task reaches the user instead of vanishing.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>

#include <stdexcept>

#include "ui/link_worker.h"

namespace zr {
namespace {

class Collect : public Reporter {
 public:
  void Report(const std::string& message) override { messages.push_back(message); }
  std::vector<std::string> messages;
};

TEST(LinkWorker, APostedTasksFailureIsReportedAndItsDoneStillRuns) {
  Collect shown;
  ui::LinkWorker worker;
  worker.ForwardReportsTo(&shown);
  bool done = false;
  worker.Post([] { throw std::runtime_error("порт пропал"); }, [&] { done = true; });
  EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 5000));
  EXPECT_EQ(shown.messages, std::vector<std::string>{"Ошибка в операции с устройством: порт пропал"});
  // Run still hands its task's failure back to the caller, not to the reporter.
  EXPECT_THROW(worker.Run([] { throw std::runtime_error("x"); }), std::runtime_error);
  EXPECT_EQ(shown.messages.size(), 1u);
  worker.ForwardReportsTo(nullptr);
}

}  // namespace
}  // namespace zr
