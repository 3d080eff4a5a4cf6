// A main window on settings of its own, with scripted file dialogs and modal boxes.
#pragma once

#include <gtest/gtest.h>

#include <QMessageBox>
#include <QSettings>
#include <QTreeWidget>

#include <deque>
#include <memory>

#include "modal_script.h"
#include "model/device_type.h"
#include "temp_dir.h"
#include "ui/main_window.h"

namespace zr::test {

class FileDialogs : public ui::MainDialogs {
 public:
  std::optional<std::string> SaveFileName(const std::string& preset) override {
    savePresets.push_back(preset);
    return Next(saveNames);
  }
  std::optional<std::string> OpenFileName() override { return Next(openNames); }
  std::optional<std::string> FirmwareFileName(const std::string& filter) override {
    firmwareFilter = filter;
    return Next(firmwareNames);
  }
  std::optional<std::string> SoundFileName(const std::string& folder) override {
    soundFolders.push_back(folder);
    return Next(soundNames);
  }
  std::optional<std::string> FlowFileName() override { return Next(flowNames); }
  std::optional<std::string> ReportFileName(const std::string& preset) override {
    reportPresets.push_back(preset);
    return Next(reportNames);
  }
  std::optional<std::string> InventoryFileName() override { return Next(inventoryNames); }
  std::optional<std::string> ListFileName(bool save, const std::string& preset) override {
    if (save) listPresets.push_back(preset);
    return Next(listNames);
  }
  void ShowError(const std::string& text) override {
    errors.push_back(text);
    if (modalErrors) {
      // A real modal box, as the user sees it; the test's script answers it.
      QMessageBox box(QMessageBox::Critical, "Ошибка", QString::fromStdString(text), QMessageBox::Ok);
      box.exec();
    }
  }
  bool modalErrors = false;

  std::deque<std::optional<std::string>> saveNames, openNames, firmwareNames, soundNames, flowNames, reportNames,
      inventoryNames, listNames;
  std::vector<std::string> soundFolders;
  std::string firmwareFilter;
  std::vector<std::string> savePresets, reportPresets, listPresets;
  std::vector<std::string> errors;

 private:
  static std::optional<std::string> Next(std::deque<std::optional<std::string>>& queue) {
    if (queue.empty()) return std::nullopt;
    auto front = queue.front();
    queue.pop_front();
    return front;
  }
};

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Settings of our own, so a developer's are never touched and tests running side by
    // side never share them. The program opens them by organization and application,
    // which always takes the native format.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(dir.path().string()));
    QSettings settings("MERO", "ZRconfig");
    settings.clear();
    settings.setValue("ConfigID", 29);
  }
  void TearDown() override {
    EXPECT_EQ(script.unexpected, std::vector<std::string>{});
  }
  std::unique_ptr<ui::MainWindow> Start(ui::StartOptions options = {}) {
    return std::make_unique<ui::MainWindow>(dialogs, options);
  }
  // Starts with "Симулятор", the unit inside the program, as the port.
  std::unique_ptr<ui::MainWindow> StartWithSimulator(sim::Faults faults = {}) {
    ui::StartOptions options;
    options.simulator = true;
    options.simulatorFaults = faults;
    return Start(options);
  }
  static QTreeWidgetItem* Root(ui::MainWindow& window) { return window.zr_treeview->topLevelItem(0); }

  TempDir dir;
  FileDialogs dialogs;
  ModalScript script;
};

}  // namespace zr::test
