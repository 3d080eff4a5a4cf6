#include "run.h"

#include "audio/sound_check.h"
#include "message_transfer.h"
#include "model/refusal.h"
#include "model/schema.h"
#include "storage/file_io.h"
#include "storage/message_folder.h"
#include "unit_files.h"
#include "i18n/tr.h"
#include "platform/path_text.h"

namespace zr {

namespace fs = std::filesystem;

namespace {

bool Finishes(Outcome outcome) { return outcome == Outcome::Stopped || outcome == Outcome::StopRun; }

// What an operation's outcome means for its row: "Пропустить" and "Остановить" fail the
// row (through `fail`); a skip goes on with the next row, a stop ends the run.
template <typename Fail>
RowStep Settle(Outcome outcome, Fail fail) {
  if (outcome == Outcome::Skip || outcome == Outcome::StopRun) fail();
  if (Finishes(outcome)) return RowStep::End;
  return outcome == Outcome::Skip ? RowStep::NextRow : RowStep::Go;
}

// The unit's own file name in a "getp" answer "{KEY:NAME:SIZE}".
std::string UnitFileOf(const std::string& item) {
  const std::optional<UnitFile> file = UnitFileItem(item);
  return file ? file->name : item;
}

}  // namespace

OperationsRun::OperationsRun(Console& console, RunView& view, ZR_BASE& base, RunRequest asked)
    : request(std::move(asked)), console_(console), view_(view), deviceInfo_(base.deviceInfo.get()), deviceType_(base.Type()) {}
OperationsRun::~OperationsRun() = default;

template <typename Operation>
Outcome OperationsRun::Repeat(Operation operation) {
  const Outcome outcome = RepeatAsked(operation);
  if (outcome == Outcome::Done) unanswered_ = 0;
  if (outcome == Outcome::Skip && console_.lastResult() == Code(LinkResult::NoResponse)) ++unanswered_;
  return outcome;
}

bool OperationsRun::UnitStoppedAnswering() {
  if (unanswered_ < kSilentTablesToGiveUp) return false;
  console_.prompter().Message(Tr(kUnitSilentMessage));
  return true;
}

void OperationsRun::Enter(RunState state) {
  state_ = state;
  view_.SetState(state);
}

void OperationsRun::Show(const std::string& port) {
  std::vector<std::string> rows;
  for (const RunEntry& entry : request.selection) {
    std::string text = entry.text;
    // What a read brings replaces the label after the colon.
    if (request.mode == RunMode::Read && !request.comparing) text = text.substr(0, text.find(':'));
    rows.push_back(text);
  }
  view_.ShowRows(rows);
  view_.SetPanel(RunPanel::Port, port);
  view_.SetPanel(RunPanel::Status, "");
  view_.SetPanel(RunPanel::Count, "0/" + std::to_string(request.selection.size()));
  if (!request.selection.empty()) view_.SelectRow(0);
  Enter(RunState::Idle);
}

void OperationsRun::Start() {
  Enter(RunState::Busy);
  for (size_t i = 0; i < request.selection.size(); ++i) view_.SetStatus(static_cast<int>(i), "");
  console_.link().ClearStop();
  const size_t count = request.selection.size();
  try {
    if (request.mode == RunMode::Read) {
      const int ok = ReadRun();
      Enter(ok == 0 ? RunState::Idle : static_cast<size_t>(ok) == count ? RunState::ReadComplete : RunState::ReadPartly);
    } else {
      const int done = WriteRun();
      Enter(static_cast<size_t>(done) == count && !infoMissing_ ? RunState::WriteComplete : RunState::Idle);
    }
  } catch (const std::exception& error) {
    console_.prompter().Message(error.what());
    Enter(RunState::Idle);
  }
}

void OperationsRun::ApplyValues() {
  for (size_t i = 0; i < request.selection.size() && i < readValues.size(); ++i) {
    if (!readValues[i].empty()) request.selection[i].table->ParseValues(readValues[i]);
  }
}

bool OperationsRun::CommitFiles() {
  replacedFiles_.clear();
  if (!staging_) return true;
  try {
    staging_->Commit();
    replacedFiles_ = staging_->replaced();
    staging_.reset();
    return true;
  } catch (const StorageError& error) {
    replacedFiles_ = staging_->replaced();
    Report(error.what());
    return false;
  }
}

TransferProgress OperationsRun::Progress(int row) {
  return [this, row](const std::string& text) {
    const int percent = ProgressPercent(text);
    if (percent >= 0) view_.SetProgress(row, percent);
  };
}

void OperationsRun::Begin(size_t i) {
  view_.SelectRow(static_cast<int>(i));
  view_.SetPanel(RunPanel::Status, request.selection[i].table->GetDescription());
  view_.SetPanel(RunPanel::Count, std::to_string(i + 1) + "/" + std::to_string(request.selection.size()));
}

std::string OperationsRun::Refusals(const ZR_TABLE& table, const std::string& values) {
  return Twins().Refusals(table, values, ValueList::Answered);
}

TwinTables& OperationsRun::Twins() {
  if (!twins_ || twins_->type().configId != deviceType_.configId) twins_ = std::make_unique<TwinTables>(deviceType_);
  return *twins_;
}

bool OperationsRun::Room() {
  std::vector<ZR_TABLE*> sends;
  uint64_t need = 0;
  for (const RunEntry& entry : request.selection) {
    ZR_TABLE& table = *entry.table;
    if (!IsMessageTable(&table) && !IsMailbox(&table)) continue;
    const ZR_RECORD* field = table.FindField(SoundFieldKey(table));
    if (!field || field->GetValue() == "-") continue;
    // A file that is missing or cannot be converted fails its own row.
    const std::optional<uint64_t> size = UnitSize(request.messageFolder / SoundFolderName(table) / PathOf(field->GetValue()));
    if (!size) continue;
    sends.push_back(&table);
    need += *size;
  }
  if (sends.empty()) return true;
  // The free space now, not what the login saw: another program may have written since.
  auto& info = static_cast<ZR_TABLE_DEVICEINFO&>(*Twins().base().deviceInfo);
  std::string values;
  Outcome outcome = Repeat([&] { return console_.ReadObject(info, values); });
  if (outcome == Outcome::Skip) return true;  // the user goes on without knowing
  if (outcome != Outcome::Done) return false;
  RefusalsOf([&] { info.ParseValues(values); });
  const uint64_t free = info.FreeBytes();
  std::string message;
  if (FilesFit(need, free, 0, message)) return true;
  // The files sent replace what the unit holds for the same objects.
  uint64_t replaced = 0;
  for (ZR_TABLE* send : sends) {
    std::string item;
    outcome = Repeat([&] { return console_.GetFileName(*send, SoundSuffix(*send), item); });
    if (outcome == Outcome::Skip) continue;
    if (outcome != Outcome::Done) return false;
    if (const std::optional<UnitFile> held = UnitFileItem(item)) replaced += held->size;
  }
  if (FilesFit(need, free, replaced, message)) return true;
  console_.prompter().Message(message);
  return false;
}

Outcome OperationsRun::Confirm(const ZR_TABLE& table, std::string& values) {
  std::string second;
  Outcome outcome = Repeat([&] { return console_.ReadObject(table, second); });
  if (outcome != Outcome::Done || second == values) return outcome;
  std::string third;
  outcome = Repeat([&] { return console_.ReadObject(table, third); });
  if (outcome != Outcome::Done) return outcome;
  const std::vector<std::string_view> reads[3] = {SplitValueItems(values), SplitValueItems(second),
                                                  SplitValueItems(third)};
  std::string agreed;
  for (size_t i = 0; i < reads[0].size(); ++i) {
    const std::string_view a = reads[0][i];
    const std::string_view b = i < reads[1].size() ? reads[1][i] : std::string_view();
    const std::string_view c = i < reads[2].size() ? reads[2][i] : std::string_view();
    if (a == b || a == c) {
      agreed += std::string(a) + " ";
    } else if (b == c && !b.empty()) {
      agreed += std::string(b) + " ";
    } else {
      values.clear();
      return Outcome::Done;
    }
  }
  values = agreed;
  return Outcome::Done;
}

Outcome OperationsRun::WrittenValuesHeld(const ZR_TABLE& table, bool& same) {
  std::string back;
  const Outcome outcome = Repeat([&] { return console_.ReadObject(table, back); });
  if (outcome != Outcome::Done) return outcome;
  // A value the unit should not hold is a mismatch, not a message.
  const ZR_TABLE* twin = Twins().Twin(table.name);
  same = twin && Refusals(table, back).empty() && twin->ComposeValues() == table.ComposeValues();
  return outcome;
}

void OperationsRun::Finish(int done, const std::string& success, const std::string& failure) {
  const int count = static_cast<int>(request.selection.size());
  int failed = 0, notReached = 0;
  for (RowResult result : results_) {
    if (result == RowResult::Failed) ++failed;
    if (result == RowResult::NotReached) ++notReached;
  }
  std::string summary = failure + std::to_string(failed);
  if (mismatches_ > 0) summary += Tr(", не совпадает: ") + std::to_string(mismatches_);
  if (notReached > 0) summary += Tr(", не обработано: ") + std::to_string(notReached);
  for (const std::string& lost : lostFiles_) summary += Tr(", файл удалён без замены: ") + lost;
  if (infoMissing_) summary += Tr(", данные о системе не прочитаны");
  if (console_.link().Dropped()) summary += "; " + ErrorMessage(Code(console_.link().Gone()), Direction::Read);
  // A success says how far it was checked: the line's text carries no checksum.
  std::string said = success;
  if (request.mode == RunMode::Write && request.verify) {
    said += Tr(", проверено: ") + Plural(verifiedTables_, TrLater("таблица"), TrLater("таблицы"), TrLater("таблиц")) + ", " +
            Plural(verifiedFiles_, TrLater("файл"), TrLater("файла"), TrLater("файлов"));
  }
  if (request.mode == RunMode::Read && !request.verify) said += Tr(" (без проверки: каждая таблица прочитана один раз)");
  if (const int same = request.mode == RunMode::Write ? NotMoved() : 0; same > 0) {
    const std::string note = Format(Tr("; не отправлено файлов, которые на устройстве те же: %1"), {std::to_string(same)});
    said += note;
    summary += note;
  }
  if (const std::string taken = TakenFromSnapshot(); !taken.empty()) {
    said += "; " + taken;
    summary += "; " + taken;
  }
  if (readAheadFailed_) {
    const std::string note = Tr("; ответы устройства на несколько команд сразу не сошлись с командами: остальное прочитано по одной");
    said += note;
    summary += note;
  }
  view_.SetPanel(RunPanel::Status, done == count && !infoMissing_ ? said : summary);
}

bool IsReplaceQuestion(const std::string& text) {
  const std::string replaceWord = Tr("Заменить?");
  return text.size() >= replaceWord.size() &&
         text.compare(text.size() - replaceWord.size(), replaceWord.size(), replaceWord) == 0;
}

void AddLeaves(ZR_TABLE& table, std::vector<RunEntry>& out) {
  const auto children = table.TreeChildren();
  if (children.empty()) out.push_back({table.GetDescription(), &table});
  for (ZR_TABLE* child : children) AddLeaves(*child, out);
}

std::vector<RunEntry> EveryTable(ZR_BASE& base) {
  std::vector<RunEntry> entries;
  for (ZR_TABLE* top : base.TreeChildren()) AddLeaves(*top, entries);
  return entries;
}

int OperationsRun::ReadRun() {
  readValues.assign(request.selection.size(), std::string());
  results_.assign(request.selection.size(), RowResult::NotReached);
  keptFiles_.clear();
  lostFiles_.clear();
  infoMissing_ = false;
  staging_.reset();
  // The files read wait aside until "Готово"; a folder that cannot be made stops the run
  // before anything is asked of the unit.
  if (request.loadMessages && !request.messageFolder.empty()) staging_ = std::make_unique<MessageStaging>(request.messageFolder);
  int ok = 0;
  unanswered_ = 0;
  mismatches_ = 0;
  console_.ResetReadAhead();
  fetched_.clear();
  for (size_t i = 0; i < request.selection.size(); ++i) {
    if (UnitStoppedAnswering()) break;
    Begin(i);
    ZR_TABLE& table = *request.selection[i].table;
    ReadAhead(i);
    const int row = static_cast<int>(i);
    auto failed = [&] { RowFailed(i, Tr("Ошибка")); };
    auto mismatch = [&] {
      view_.SetStatus(row, Tr("Не совпадает"));
      results_[i] = RowResult::Failed;
      ++mismatches_;
    };
    std::string values;
    std::string refused;
    Outcome outcome = Outcome::Done;
    // A list the line damaged is read again: noise seldom strikes twice in the same place.
    for (int attempt = 0; attempt < 3 && outcome == Outcome::Done; ++attempt) {
      outcome = Repeat([&] { return console_.ReadObject(table, values); });
      if (outcome == Outcome::Done && (refused = Refusals(table, values)).empty()) break;
    }
    bool agreed = true;
    if (request.verify && outcome == Outcome::Done && refused.empty()) {
      const std::string first = values;
      outcome = Confirm(table, values);
      agreed = !values.empty();
      // The list the first read gave was taken already.
      if (outcome == Outcome::Done && agreed && values != first) refused = Refusals(table, values);
    }
    RowStep step = Settle(outcome, failed);
    if (step == RowStep::End) break;
    if (step == RowStep::NextRow) continue;
    if (!agreed) {
      mismatch();
      continue;
    }
    if (!refused.empty()) {
      console_.prompter().Message(refused);
      failed();
      continue;
    }
    // The value list already says when the unit has no file ("{}" at its place): then
    // there is nothing to download, and three refused " dl " would only cost line time.
    const bool unitHasFile = values.find("{}") == std::string::npos;
    if (staging_ && unitHasFile && (IsMessageTable(&table) || IsMailbox(&table))) {
      const std::string suffix = SoundSuffix(table);
      const fs::path local = staging_->path() / SoundFolderName(table);
      const std::optional<UnitFile> held = UnitFileItem(values);
      std::string wavName;
      std::string day;
      if (!TakeKnown(table, held ? &*held : nullptr, local, wavName, day)) {
        // A recording of the folder that the unit holds as it was sent stays as it is: the
        // unit's 8 kHz copy would replace the studio's.
        const fs::path kept = request.messageFolder / SoundFolderName(table);
        outcome = Repeat(
            [&] { return DownloadFile(console_, table, suffix, local, request.tempFolder, wavName, Progress(row), kept); });
        step = Settle(outcome, failed);
        if (step == RowStep::End) break;
        if (step == RowStep::NextRow) continue;
      }
      if (held && !wavName.empty()) {
        fetched_.push_back({table.name, SoundFolderName(table) + "/" + wavName, held->name, held->size, day});
      }
    }
    ++ok;
    results_[i] = RowResult::Done;
    readValues[i] = values;
    view_.SetStatus(row, "OK");
  }
  readAheadFailed_ = console_.readAheadFailed();
  // What was read ahead and not taken is of this run only.
  console_.ResetReadAhead();
  Finish(ok, Tr("Настройки прочитаны успешно"), Tr("Ошибок при чтении: "));
  return ok;
}

int OperationsRun::NotMoved(std::string* oldest) const {
  int count = 0;
  for (const FetchedFile& file : fetched_) {
    if (file.day.empty()) continue;
    ++count;
    if (oldest && (oldest->empty() || file.day < *oldest)) *oldest = file.day;
  }
  return count;
}

std::string OperationsRun::TakenFromSnapshot() const {
  std::string oldest;
  const int taken = request.mode == RunMode::Read ? NotMoved(&oldest) : 0;
  if (taken == 0) return "";
  return Format(Tr("файлов из прошлого снимка: %1, полностью загружены не раньше %2"), {std::to_string(taken), oldest});
}

namespace {

// A file's bytes; none when it cannot be read.
std::optional<std::string> BytesOrNone(const fs::path& file) {
  try {
    return ReadFileBytes(file);
  } catch (const StorageError&) {
    return std::nullopt;
  }
}

}  // namespace

bool HoldsSame(const KnownFile& held, std::string_view unitItem, const fs::path& localFile) {
  const std::optional<UnitFile> now = UnitFileItem(unitItem);
  if (!now || now->name != held.unitName || now->size != held.unitSize) return false;
  // The copy kept then, byte for byte: its unit form is what the unit was given or gave.
  const std::optional<std::string> kept = BytesOrNone(held.wav);
  return kept && kept == BytesOrNone(localFile);
}

std::optional<std::string> OperationsRun::HeldAlready(const ZR_TABLE& table, const std::string& unitItem,
                                                      const fs::path& localFile) const {
  if (request.sendSame) return std::nullopt;
  const auto held = request.held.find(table.name);
  if (held == request.held.end() || !HoldsSame(held->second, unitItem, localFile)) return std::nullopt;
  return held->second.day;
}

bool OperationsRun::TakeKnown(const ZR_TABLE& table, const UnitFile* held, const fs::path& local,
                              std::string& wavName, std::string& day) {
  const auto known = request.known.find(table.name);
  if (known == request.known.end() || !held || held->name != known->second.unitName || held->size != known->second.unitSize) {
    return false;
  }
  std::error_code ec;
  fs::create_directories(local, ec);
  const std::string name = TextOf(PathOf(held->name).replace_extension(".wav"));
  // The folder's own recording, when the snapshot kept that very file, stays as it is, as
  // it would after a download of the same unit form.
  const fs::path own = request.messageFolder / SoundFolderName(table) / PathOf(name);
  const std::optional<std::string> kept = BytesOrNone(known->second.wav);
  if (!kept) return false;
  // A copy that cannot be made is fetched instead.
  if (BytesOrNone(own) != kept && !fs::copy_file(known->second.wav, local / PathOf(name), fs::copy_options::overwrite_existing, ec)) {
    return false;
  }
  wavName = name;
  day = known->second.day;
  return true;
}

void OperationsRun::ReadAhead(size_t i) {
  const int window = console_.Window();
  if (window <= 1 || console_.aheadFor(request.selection[i].table)) return;
  // A verified read asks for both of a table's reads together: a shifted reply makes
  // them differ. It costs no more turns of the line than a read that is not verified.
  const int copies = request.verify ? 2 : 1;
  std::vector<const ZR_TABLE*> tables;
  for (size_t j = i; j < request.selection.size() && static_cast<int>(tables.size()) < window; ++j) {
    tables.push_back(request.selection[j].table);
  }
  if (tables.size() > 1) console_.ReadAhead(tables, copies);
}

void OperationsRun::RowFailed(size_t i, const std::string& status) {
  // The row says when it was the connection that ended it.
  const bool dropped = console_.lastResult() == Code(console_.link().Gone()) && console_.link().Dropped();
  view_.SetStatus(static_cast<int>(i), dropped ? Tr("Подключение прервано") : status);
  results_[i] = RowResult::Failed;
}

RowStep OperationsRun::Checked(size_t i, Outcome outcome, bool same, int& verified) {
  const RowStep step = Settle(outcome, [&] { RowFailed(i, Tr("Пропущено")); });
  if (step == RowStep::Go && same) ++verified;
  if (step != RowStep::Go || same) return step;
  RowFailed(i, Tr("Не совпадает"));
  ++mismatches_;
  return RowStep::NextRow;
}

RowStep OperationsRun::WriteValues(size_t i) {
  ZR_TABLE& table = *request.selection[i].table;
  const std::string values = table.ComposeValues();
  RowStep step = Settle(Repeat([&] { return console_.WriteObject(table, values); }),
                        [&] { RowFailed(i, Tr("Пропущено")); });
  if (step != RowStep::Go || !request.verify) return step;
  bool same = false;
  const Outcome outcome = WrittenValuesHeld(table, same);
  return Checked(i, outcome, same, verifiedTables_);
}

RowStep OperationsRun::WriteFile(size_t i, FileAnswers& answers, std::string& kept) {
  ZR_TABLE& table = *request.selection[i].table;
  const int row = static_cast<int>(i);
  auto skipped = [&] { RowFailed(i, Tr("Пропущено")); };
  const std::string suffix = SoundSuffix(table);
  const ZR_RECORD* fileField = table.FindField(SoundFieldKey(table));
  const std::string fileName = fileField ? fileField->GetValue() : "-";
  const fs::path localFile = request.messageFolder / SoundFolderName(table) / PathOf(fileName);
  std::error_code ec;
  bool local = fileName != "-" && fs::is_regular_file(localFile, ec);
  // The base names a file that is not there: writing would leave the unit with
  // whatever it had, or with nothing, while the base says otherwise.
  if (fileName != "-" && !local) {
    RowFailed(i, Tr("нет файла: ") + fileName);
    return RowStep::NextRow;
  }
  std::string unitName;
  RowStep step = Settle(Repeat([&] { return console_.GetFileName(table, suffix, unitName); }), skipped);
  if (step != RowStep::Go) return step;
  if (local) {
    if (const std::optional<std::string> day = HeldAlready(table, unitName, localFile)) {
      // Neither sent nor asked about: the unit has it.
      const std::optional<UnitFile> heldFile = UnitFileItem(unitName);
      fetched_.push_back({table.name, SoundFolderName(table) + "/" + fileName, heldFile->name, heldFile->size, *day});
      kept = Tr("на устройстве та же запись");
      return RowStep::Go;
    }
  }
  if (unitName != "{}") {
    std::optional<bool>& remembered = local ? answers.replaceAll : answers.deleteAll;
    bool remove = remembered.value_or(false);
    if (!remembered) {
      const Answer answer = console_.prompter().AskForMany(
          table.GetDescription() + Tr(": Файл уже существует. ") + (local ? Tr("Заменить?") : Tr("Удалить?")));
      if (answer == Answer::Cancel) return RowStep::End;
      if (answer == Answer::YesToAll) remembered = true;
      if (answer == Answer::NoToAll) remembered = false;
      remove = answer == Answer::Yes || answer == Answer::YesToAll;
    }
    if (!remove) {
      kept = local ? Tr("файл не заменён") : Tr("файл не удалён");
      keptFiles_.push_back(table.name + ": " + UnitFileOf(unitName) + " (" + kept + ")");
      local = false;
    }
    // A file to replace stays on the unit until the new one is there whole: a stop, a
    // cut line or a dead unit during the transfer leaves the object its old file.
    if (remove && !local) {
      step = Settle(Repeat([&] { return console_.DeleteFile(table, suffix); }), skipped);
      if (step != RowStep::Go) return step;
    }
  }
  if (!local) return RowStep::Go;
  const bool replacing = unitName != "{}";
  bool held = false;
  UnitFile sent;
  step = Settle(Repeat([&] {
                  return UploadFile(console_, table, suffix, localFile, request.tempFolder, Progress(row),
                                    replacing ? &held : nullptr, &sent);
                }),
                skipped);
  if (step != RowStep::Go) return step;
  if (held) {
    // This unit takes no file over one it holds: the old one must go first, and from
    // then on a failure leaves the object without a file, which its row names.
    step = Settle(Repeat([&] { return console_.DeleteFile(table, suffix); }), skipped);
    if (step != RowStep::Go) return step;
    const Outcome outcome = Repeat(
        [&] { return UploadFile(console_, table, suffix, localFile, request.tempFolder, Progress(row), nullptr, &sent); });
    if (outcome != Outcome::Done) {
      const std::string lost = UnitFileOf(unitName);
      RowFailed(i, Tr("файл удалён, новый не записан: ") + lost);
      lostFiles_.push_back(table.name + ": " + lost);
      return Finishes(outcome) ? RowStep::End : RowStep::NextRow;
    }
  }
  if (!sent.name.empty()) fetched_.push_back({table.name, SoundFolderName(table) + "/" + fileName, sent.name, sent.size, ""});
  if (!request.verify) return RowStep::Go;
  bool same = false;
  const Outcome outcome = Repeat([&] { return UploadedFileHeld(console_, table, suffix, localFile, same); });
  return Checked(i, outcome, same, verifiedFiles_);
}

RowStep OperationsRun::WriteRow(size_t i, FileAnswers& answers, int& done) {
  ZR_TABLE& table = *request.selection[i].table;
  const bool values = !IsMessageTable(&table);
  if (values) {
    if (const RowStep step = WriteValues(i); step != RowStep::Go) return step;
  }
  // A mailbox has values and a greeting; a message table only its file.
  std::string kept;
  if (!values || IsMailbox(&table)) {
    if (const RowStep step = WriteFile(i, answers, kept); step != RowStep::Go) return step;
  }
  view_.SetStatus(static_cast<int>(i), kept.empty() ? "OK" : "OK, " + kept);
  results_[i] = RowResult::Done;
  ++done;
  return RowStep::Go;
}

int OperationsRun::WriteRun() {
  // Tables written completely. A table skipped, or not reached after a stop or a
  // cancel, is not one of them, so that the summary never calls a cut-short write
  // successful.
  int done = 0;
  results_.assign(request.selection.size(), RowResult::NotReached);
  keptFiles_.clear();
  lostFiles_.clear();
  fetched_.clear();
  verifiedTables_ = verifiedFiles_ = 0;
  // Remembered answers to the file questions: none yet (ask), all yes, all no.
  FileAnswers answers;
  unanswered_ = 0;
  mismatches_ = 0;
  if (!Room()) {
    Finish(0, "", Tr("Ошибок при записи: "));
    return 0;
  }
  for (size_t i = 0; i < request.selection.size(); ++i) {
    if (UnitStoppedAnswering()) break;
    Begin(i);
    if (WriteRow(i, answers, done) == RowStep::End) break;
  }
  // The device information is read back however the run ended, unless the unit has
  // stopped answering.
  // A run that could not read it back is not complete: what the unit holds now, and
  // which unit it was, are not known.
  infoMissing_ = deviceInfo_ != nullptr;
  if (deviceInfo_ && unanswered_ < kSilentTablesToGiveUp && !console_.link().Dropped()) {
    console_.link().ClearStop();
    std::string values;
    if (RepeatAsked([&] { return console_.ReadObject(*deviceInfo_, values); }, SkipMeans::Repeat) == Outcome::Done) {
      deviceInfo_->ParseValues(values);
      view_.DeviceInfoChanged();
      infoMissing_ = false;
    }
  }
  Finish(done, Tr("Настройки записаны успешно"), Tr("Ошибок при записи: "));
  return done;
}

}  // namespace zr
