// The clock dialog, the firmware update, the full reset and the diagnostics log from
// the main window, against the simulated unit inside the program.
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimeEdit>

#include <chrono>
#include <ctime>

#include "model/base.h"
#include "run_tool.h"
#include "window_fixture.h"
#include "ui/link_controller.h"
#include "ui/service_controller.h"

namespace zr {
namespace {

using test::Click;
using ui::MainState;
using ui::MainWindow;

// Seconds since the epoch of a local date and time.
long long LocalTime(int year, int month, int day, int hour, int minute, int second) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  t.tm_isdst = -1;
  return static_cast<long long>(std::mktime(&t));
}

long long Now() { return static_cast<long long>(std::time(nullptr)); }

class ServiceCommandsTest : public test::WindowTest {
 protected:
  // The message of the box that ends an operation.
  void ExpectBox(const std::string& text) {
    script.Then([text](QDialog* d) {
      EXPECT_EQ(static_cast<QMessageBox*>(d)->text().toStdString(), text);
      d->accept();
    });
  }
  // Presses "Далее" once it is offered, and switches the simulated unit off and on
  // once it is asked for.
  void PowerCycleStep() {
    script.Then([](QDialog* d) {
      auto& panel = static_cast<ui::Tfrm_service&>(*d);
      ASSERT_TRUE(QTest::qWaitFor([&] { return panel.bt_ULProgramNext->isEnabled(); }, 10000));
      EXPECT_TRUE(panel.bt_PowerCycle->isVisible());
      Click(d, "Далее");
      ASSERT_TRUE(QTest::qWaitFor([&] { return panel.st_ULProgram->text().startsWith("Выключите"); }, 10000));
      panel.bt_PowerCycle->click();
    });
  }
};

TEST_F(ServiceCommandsTest, ClockShowsTheUnitsTimeAndWritesAnEditedOne) {
  auto window = StartWithSimulator();
  window->link->connectButton->trigger();
  ASSERT_TRUE(window->connected());
  sim::SimUnit& unit = window->ports().simulator();
  unit.clockOffset = LocalTime(2024, 6, 15, 9, 30, 5) - Now();
  script.Then([&](QDialog* d) {
    auto& clock = static_cast<ui::Tfrm_clock&>(*d);
    EXPECT_EQ(d->windowTitle().toStdString(), "Время и дата");
    EXPECT_FALSE(clock.btn_Ok->isEnabled());
    ASSERT_TRUE(QTest::qWaitFor([&] { return clock.dtDate->isEnabled(); }, 10000));
    EXPECT_EQ(clock.dtDate->date(), QDate(2024, 6, 15));
    EXPECT_GE(clock.dtTime->time(), QTime(9, 30, 5));
    EXPECT_LT(clock.dtTime->time(), QTime(9, 30, 35));
    clock.dtTime->setTime(QTime(7, 4, 9));  // the date goes on following the unit
    EXPECT_TRUE(clock.btn_Ok->isEnabled());
    EXPECT_FALSE(clock.logic().followTime);
    EXPECT_TRUE(clock.logic().followDate);
    Click(d, "OK");
  });
  window->service->dateTime->trigger();
  EXPECT_TRUE(script.done());
  const long long unitNow = Now() + unit.clockOffset.load();
  EXPECT_LE(std::llabs(unitNow - LocalTime(2024, 6, 15, 7, 4, 9)), 5);
  EXPECT_EQ(window->base()->clock->FindField("Date")->GetValue(), "150624");
  EXPECT_EQ(window->base()->clock->FindField("Time")->GetValue(), "0704");

  // "Отмена" writes nothing.
  const long long offset = unit.clockOffset.load();
  script.Then([](QDialog* d) {
    static_cast<ui::Tfrm_clock*>(d)->dtTime->setTime(QTime(1, 2, 3));
    Click(d, "Отмена");
  });
  window->service->dateTime->trigger();
  EXPECT_EQ(unit.clockOffset.load(), offset);
}

TEST_F(ServiceCommandsTest, FirmwareUpdateLoadsTheImageIntoTheUnit) {
  // The COM type keeps its port open over the power cycle; the USB type waits for the
  // adapter to go and come back.
  struct Case {
    int configId;
    const char* filter;
    const char* name;
  };
  for (const auto& [configId, filter, name] : {Case{29, "Файл прошивки ZR44xx|zr44e*.bin", "zr44e-2.bin"},
                                               Case{28, "Файл прошивки ZR44xxUSB|zr44usbe*.bin", "ZR44USBE-2.BIN"}}) {
    QSettings("MERO", "ZRconfig").setValue("ConfigID", configId);
    auto window = StartWithSimulator();
    std::string image(5000, '\0');
    for (size_t i = 0; i < image.size(); ++i) image[i] = static_cast<char>(i * 31 % 251 + configId);
    test::WriteBytes(dir / name, image);
    dialogs.firmwareNames = {(dir / name).string()};
    PowerCycleStep();
    ExpectBox("Прошивка загружена успешно. Устройство перезапущено.");
    window->service->firmware->trigger();
    EXPECT_TRUE(script.done());
    EXPECT_EQ(dialogs.firmwareFilter, filter);
    EXPECT_EQ(test::ReadWhole(window->ports().simulator().firmware()), image) << configId;
    EXPECT_FALSE(window->connected());
    EXPECT_EQ(window->state(), MainState::Saved);
  }
}

TEST_F(ServiceCommandsTest, FirmwareUpdateRefusesAMissingFileAndCanBeCancelled) {
  auto window = StartWithSimulator();
  // Refused before the power-cycle question: a missing file, an empty one.
  dialogs.firmwareNames = {(dir / "missing.bin").string()};
  ExpectBox("Файл не найден: " + (dir / "missing.bin").string());
  window->service->firmware->trigger();
  EXPECT_TRUE(script.done());
  test::WriteBytes(dir / "zr44e0.bin", "");
  dialogs.firmwareNames = {(dir / "zr44e0.bin").string()};
  ExpectBox("Файл прошивки пуст: " + (dir / "zr44e0.bin").string());
  window->service->firmware->trigger();
  EXPECT_TRUE(script.done());
  // A name that does not fit the device type's pattern asks first; "Нет" is its default.
  test::WriteBytes(dir / "other.bin", "image");
  dialogs.firmwareNames = {(dir / "other.bin").string()};
  script.Then([](QDialog* d) {
    EXPECT_EQ(d->windowTitle().toStdString(), "Предупреждение");
    EXPECT_EQ(static_cast<ui::ButtonBox*>(d)->text->text().toStdString(),
              "Имя файла other.bin не похоже на прошивку этого типа устройства (zr44e*.bin). Всё равно загрузить?");
    Click(d, "Нет");
  });
  window->service->firmware->trigger();
  EXPECT_TRUE(script.done());
  EXPECT_EQ(script.seen.size(), 3u);  // no service panel opened

  test::WriteBytes(dir / "zr44e.bin", "image");
  dialogs.firmwareNames = {(dir / "zr44e.bin").string()};
  script.Then([](QDialog* d) {
    auto& panel = static_cast<ui::Tfrm_service&>(*d);
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel.bt_ULProgramCancel->isEnabled(); }, 10000));
    Click(d, "Отмена");
  });
  ExpectBox("Загрузка отменена.");
  window->service->firmware->trigger();
  EXPECT_TRUE(script.done());
  EXPECT_FALSE(std::filesystem::exists(window->ports().simulator().firmware()));
}

TEST_F(ServiceCommandsTest, ResetClearsTheUnitAfterTheQuestion) {
  auto window = StartWithSimulator();
  sim::SimUnit& unit = window->ports().simulator();
  {
    std::lock_guard lock(unit.lock());
    unit.base().FindTable("MENU(3)")->FindField("Desc")->SetValue("Склад");
  }
  script.Then([](QDialog* d) {
    EXPECT_EQ(static_cast<QMessageBox*>(d)->text().toStdString(),
              "Все настройки устройства будут сброшены. Продолжить?");
    // Qt's own buttons speak Russian, and the answer that loses nothing is the default.
    auto* box = static_cast<QMessageBox*>(d);
    EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));
    Click(d, "&Нет");
  });
  window->service->reset->trigger();
  script.Then([](QDialog* d) { Click(d, "&Да"); });
  PowerCycleStep();
  ExpectBox("Настройки сброшены.");
  window->service->reset->trigger();
  EXPECT_TRUE(script.done());
  std::lock_guard lock(unit.lock());
  EXPECT_EQ(unit.base().FindTable("MENU(3)")->FindField("Desc")->GetValue(), "''");
}

TEST_F(ServiceCommandsTest, DiagnosticsShowsRecordsThroughTheFilterAndSavesThem) {
  sim::Faults calls;
  calls.callsPerMinute = 1200;  // a call every 50 ms, each on the next line port
  auto window = StartWithSimulator(calls);
  const std::string saved = (dir / "log.txt").string();
  script.Then([&](QDialog* d) {
    auto& log = static_cast<ui::Tfrm_log&>(*d);
    log.saveFileName = [&] { return std::optional<std::string>(saved); };
    EXPECT_EQ(d->windowTitle().toStdString(), "Диагностика");
    ASSERT_EQ(log.portBoxes.size(), 6u);
    EXPECT_EQ(log.portBoxes[1]->text().toStdString(), "Порт 2");
    log.portBoxes[1]->setChecked(false);  // before the start: no record of port 2 at all
    Click(d, "Старт");
    EXPECT_FALSE(log.bt_LogStart->isEnabled());
    // A call is several records: wait for four of them begun.
    auto calls = [&] {
      int begun = 0;
      for (int row = 0; row < log.grd_Log->rowCount(); ++row) begun += log.grd_Log->item(row, 1)->text() == ">>>" ? 1 : 0;
      return begun;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return calls() >= 4; }, 20000));
    Click(d, "Стоп");
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.bt_LogStart->isEnabled(); }, 10000));
    const int rows = log.grd_Log->rowCount();
    for (int row = 0; row < rows; ++row) EXPECT_NE(log.grd_Log->item(row, 0)->text().toStdString(), "2");
    // What came with the menu's prompt may be gone; every call after it is there whole.
    int incoming = 0;
    for (int row = 0; row < rows; ++row) {
      if (log.grd_Log->item(row, 1)->text() != ">>>") continue;
      ++incoming;
      EXPECT_EQ(log.grd_Log->item(row, 3)->text().toStdString(), " Входящий вызов");  // as the unit wrote it
    }
    EXPECT_GE(incoming, 3);
    EXPECT_EQ(static_cast<int>(log.shown().rows.size()), rows);
    // The short columns are as wide as their headers and texts.
    const QFontMetrics metrics(log.grd_Log->font());
    for (int column = 0; column < 3; ++column) {
      int widest = metrics.horizontalAdvance(log.grd_Log->horizontalHeaderItem(column)->text());
      for (int row = 0; row < rows; ++row) {
        widest = std::max(widest, metrics.horizontalAdvance(log.grd_Log->item(row, column)->text()));
      }
      EXPECT_GE(log.grd_Log->columnWidth(column), widest) << column;
    }
    Click(d, "Записать в файл");
    // The table stays for the next opening; "Закрыть" with no capture closes.
    Click(d, "Закрыть");
  });
  window->service->diagnostics->trigger();
  EXPECT_TRUE(script.done());
  const std::string text = test::ReadWhole(saved);
  size_t lines = 0;
  for (size_t at = 0; (at = text.find("\r\n", at)) != std::string::npos; at += 2) ++lines;
  EXPECT_EQ(lines, window->windows().frm_log->shown().rows.size());
  EXPECT_NE(text.find(" | >>> | "), std::string::npos);
  EXPECT_NE(text.find(" | <<< | "), std::string::npos);
  EXPECT_NE(text.find("  |  DTMF "), std::string::npos) << text.substr(0, 200);
  EXPECT_EQ(window->state(), MainState::Saved);
  EXPECT_FALSE(window->connected());
}

}  // namespace
}  // namespace zr
