#include "run.h"

#include "message_transfer.h"
#include "model/schema.h"

namespace zr {

namespace fs = std::filesystem;

namespace {

bool IsMessageTable(const ZR_TABLE* table) { return dynamic_cast<const ZR_TABLE_MSGTABLE*>(table) != nullptr; }
bool IsMailbox(const ZR_TABLE* table) { return dynamic_cast<const ZR_TABLE_MAILBOX*>(table) != nullptr; }

bool Finishes(int outcome) { return outcome == kOutcomeStopped || outcome == kOutcomeStopRun; }

}  // namespace

template <typename Operation>
int OperationsRun::Repeat(Operation operation) {
  int outcome;
  while ((outcome = operation()) == kOutcomeRepeat) {
  }
  return outcome;
}

void OperationsRun::Enter(RunState state) {
  state_ = state;
  view_.SetState(state);
}

void OperationsRun::Show(const std::string& port) {
  std::vector<std::string> rows;
  for (const RunEntry& entry : selection) {
    std::string text = entry.text;
    if (mode == RunMode::Read) text = text.substr(0, text.find(':'));
    rows.push_back(text);
  }
  view_.ShowRows(rows);
  view_.SetPanel(0, port);
  view_.SetPanel(1, "");
  view_.SetPanel(2, "0/" + std::to_string(selection.size()));
  if (!selection.empty()) view_.SelectRow(0);
  Enter(RunState::Idle);
}

void OperationsRun::Start() {
  Enter(RunState::Busy);
  for (size_t i = 0; i < selection.size(); ++i) view_.SetStatus(static_cast<int>(i), "");
  console_.link().ClearStop();
  const size_t count = selection.size();
  try {
    if (mode == RunMode::Read) {
      const int ok = ReadRun();
      Enter(ok == 0 ? RunState::Idle : static_cast<size_t>(ok) == count ? RunState::ReadComplete : RunState::ReadPartly);
    } else {
      const int done = WriteRun();
      Enter(static_cast<size_t>(done) == count ? RunState::WriteComplete : RunState::Idle);
    }
  } catch (const std::exception& error) {
    console_.prompter().Message(error.what());
    Enter(RunState::Idle);
  }
}

void OperationsRun::Ready() {
  if (mode != RunMode::Read) return;
  for (size_t i = 0; i < selection.size() && i < readValues.size(); ++i) {
    if (!readValues[i].empty()) selection[i].table->ParseValues(readValues[i]);
  }
}

void OperationsRun::Begin(size_t i) {
  view_.SelectRow(static_cast<int>(i));
  view_.SetPanel(1, selection[i].table->GetDescription());
  view_.SetPanel(2, std::to_string(i + 1) + "/" + std::to_string(selection.size()));
}

int OperationsRun::ReadRun() {
  readValues.assign(selection.size(), std::string());
  int ok = 0;
  for (size_t i = 0; i < selection.size(); ++i) {
    Begin(i);
    ZR_TABLE& table = *selection[i].table;
    const int row = static_cast<int>(i);
    std::string values;
    int outcome = Repeat([&] { return console_.ReadObject(table, values); });
    if (Finishes(outcome)) break;
    if (outcome == kOutcomeSkip) {
      view_.SetStatus(row, "Ошибка");
      continue;
    }
    ++ok;
    // The value list already says when the unit has no file ("{}" at its place): then
    // there is nothing to download, and three refused " dl " would only cost line time.
    const bool unitHasFile = values.find("{}") == std::string::npos;
    if (loadMessages && unitHasFile && (IsMessageTable(&table) || IsMailbox(&table))) {
      const std::string suffix = IsMailbox(&table) ? "10" : "";
      const fs::path local = messageFolder / (table.value + suffix);
      std::string wavName;
      outcome = Repeat([&] { return DownloadFile(console_, table, suffix, local, tempFolder, wavName); });
      if (Finishes(outcome)) break;
      if (outcome == kOutcomeSkip) {
        view_.SetStatus(row, "Ошибка");
        continue;
      }
    }
    readValues[i] = values;
    view_.SetStatus(row, "OK");
  }
  const int count = static_cast<int>(selection.size());
  view_.SetPanel(1, ok == count ? "Настройки прочитаны успешно"
                                : "Ошибок при чтении: " + std::to_string(count - ok));
  return ok;
}

int OperationsRun::WriteRun() {
  // Tables written completely. A table skipped, or not reached after a stop or a
  // cancel, is not one of them, so that the summary never calls a cut-short write
  // successful.
  int done = 0;
  // Remembered answers to the file questions: 0 ask, 1 all yes, 2 all no.
  int replaceAll = 0, deleteAll = 0;
  for (size_t i = 0; i < selection.size(); ++i) {
    Begin(i);
    ZR_TABLE& table = *selection[i].table;
    const int row = static_cast<int>(i);
    auto skipped = [&] { view_.SetStatus(row, "Пропущено"); };
    if (!IsMessageTable(&table)) {
      const std::string values = table.ComposeValues();
      const int outcome = Repeat([&] { return console_.WriteObject(table, values); });
      if (Finishes(outcome)) break;
      if (outcome == kOutcomeSkip) {
        skipped();
        continue;
      }
      if (!IsMailbox(&table)) {
        view_.SetStatus(row, "OK");
        ++done;
        continue;
      }
    }
    const bool mailbox = IsMailbox(&table);
    const std::string suffix = mailbox ? "10" : "";
    const ZR_RECORD* fileField = table.FindField(mailbox ? "Greet" : "Desc");
    const std::string fileName = fileField ? fileField->GetValue() : "-";
    const fs::path localFile = messageFolder / (table.value + suffix) / fs::path(fileName);
    std::error_code ec;
    bool local = fileName != "-" && fs::is_regular_file(localFile, ec);
    std::string unitName;
    int outcome = Repeat([&] { return console_.GetFileName(table, suffix, unitName); });
    if (Finishes(outcome)) break;
    if (outcome == kOutcomeSkip) {
      skipped();
      continue;
    }
    if (unitName != "{}") {
      int& remembered = local ? replaceAll : deleteAll;
      bool remove = remembered == 1;
      if (remembered == 0) {
        const Answer answer = console_.prompter().AskForMany(
            table.GetDescription() + ": Файл уже существует. " + (local ? "Заменить?" : "Удалить?"));
        if (answer == Answer::Cancel) break;
        if (answer == Answer::YesToAll) remembered = 1;
        if (answer == Answer::NoToAll) remembered = 2;
        remove = answer == Answer::Yes || answer == Answer::YesToAll;
      }
      if (!remove) local = false;
      if (remove) {
        outcome = Repeat([&] { return console_.DeleteFile(table, suffix); });
        if (Finishes(outcome)) break;
        if (outcome == kOutcomeSkip) {
          skipped();
          continue;
        }
      }
    }
    if (local) {
      outcome = Repeat([&] { return UploadFile(console_, table, suffix, localFile, tempFolder); });
      if (Finishes(outcome)) break;
      if (outcome == kOutcomeSkip) {
        skipped();
        continue;
      }
    }
    view_.SetStatus(row, "OK");
    ++done;
  }
  // The device information is read back however the run ended.
  if (deviceInfo) {
    console_.link().ClearStop();
    std::string values;
    int outcome;
    while ((outcome = console_.ReadObject(*deviceInfo, values)) == kOutcomeRepeat || outcome == kOutcomeSkip) {
    }
    if (outcome == kOutcomeDone) {
      deviceInfo->ParseValues(values);
      view_.DeviceInfoChanged();
    }
  }
  const int count = static_cast<int>(selection.size());
  view_.SetPanel(1, done < count ? "Ошибок при записи: " + std::to_string(count - done) : "Настройки записаны успешно");
  return done;
}

}  // namespace zr
