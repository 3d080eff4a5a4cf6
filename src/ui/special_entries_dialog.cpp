/*
 * Edits a dial string as text and as a table of tokens at once. The text in `me` is the master
 * copy: a change to it ends in Rebuild, which splits it again into tokens_ and refills grd_dst, so
 * a row number there is also an index into tokens_. Edit loads a field's rules and text, runs the
 * dialog and writes the result back on OK. Add and Insert get their characters from EntryText,
 * which opens the argument box when the entry takes a number; dstWasLast_ tells Insert and Delete
 * which view to work on.
 */
#include "special_entries_dialog.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "grids.h"
#include "model/action.h"
#include "model/device_type.h"
#include "i18n/tr.h"

namespace zr::ui {

namespace {

QString Q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<int>(text.size())); }

// A row: the characters, the caption, and what the entry does, in words (also the
// row's hint).
void SetRow(QTableWidget* grid, int row, const QString& a, const QString& b, const QString& says) {
  grid->setItem(row, 0, new QTableWidgetItem(a));
  grid->setItem(row, 1, new QTableWidgetItem(b));
  grid->setItem(row, 2, new QTableWidgetItem(says));
  for (int column = 0; column < 3; ++column) grid->item(row, column)->setToolTip(says);
}

}  // namespace

Tfrm_spec1::Tfrm_spec1(QWidget* parent) : QDialog(parent) {
  setFixedSize(209, 126);
  memo = new QPlainTextEdit(this);
  memo->setReadOnly(true);
  memo->setFrameStyle(QFrame::NoFrame);
  memo->viewport()->setAutoFillBackground(false);
  edit = new QLineEdit(this);
  up = new QToolButton(this);
  down = new QToolButton(this);
  up->setArrowType(Qt::UpArrow);
  down->setArrowType(Qt::DownArrow);
  connect(up, &QToolButton::clicked, this, [this] { Step(1); });
  connect(down, &QToolButton::clicked, this, [this] { Step(-1); });
  auto* ok = new QPushButton("OK", this);
  auto* cancel = new QPushButton(Tr("Отмена"), this);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* number = new QHBoxLayout();
  number->addWidget(edit);
  auto* arrows = new QVBoxLayout();
  arrows->setSpacing(0);
  arrows->addWidget(up);
  arrows->addWidget(down);
  number->addLayout(arrows);
  auto* buttons = new QHBoxLayout();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(memo);
  layout->addLayout(number);
  layout->addLayout(buttons);
}

// An empty box counts as 0. With a range of 1 to 8, an up step from empty gives 1, and from a
// typed 20 gives 8.
void Tfrm_spec1::Step(int by) {
  // The arrows stay within the range; a typed number is taken as it stands.
  position_ = std::clamp(edit->text().toInt() + by, minimum_, maximum_);
  edit->setText(QString::number(position_));
}

std::optional<std::string> Tfrm_spec1::Ask(const QString& prompt, int digits, int minimum, int maximum) {
  memo->setPlainText(prompt);
  minimum_ = minimum;
  // std::clamp needs its lower bound not above its upper one, so an inverted range shrinks to
  // `minimum`.
  maximum_ = std::max(minimum, maximum);
  // The box opens with the number the arrows last reached, brought into the new range; a number
  // merely typed is not remembered.
  position_ = std::clamp(position_, minimum_, maximum_);
  edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QString("\\d{0,%1}").arg(digits)), edit));
  edit->setMaxLength(digits);
  edit->setText(QString::number(position_));
  edit->setFocus();
  edit->selectAll();
  if (exec() != QDialog::Accepted) return std::nullopt;
  // With 2 digits, 7 becomes "07" and an empty box "00".
  return QString::number(edit->text().toInt()).rightJustified(digits, '0').right(digits).toStdString();
}

Tfrm_spec::Tfrm_spec(QWidget* parent) : QDialog(parent) {
  setWindowTitle(Tr("Редатирование специальных комбинаций"));
  resize(700, 460);
  me = new QLineEdit(this);
  me->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9*]*"), me));
  grd_dst = ReadOnlyGrid(this, {Tr("Знаки"), Tr("Элемент"), Tr("Что делает")}, {50, 260, 330}, 20);
  grd_src = ReadOnlyGrid(this, {Tr("Знаки"), Tr("Элемент"), Tr("Что делает")}, {50, 260, 330}, 20);
  grd_dst->setAccessibleName(Tr("Строка по элементам"));
  grd_src->setAccessibleName(Tr("Элементы, которые можно добавить"));
  argumentBox = new Tfrm_spec1(this);
  auto* add = new QPushButton(Tr("Добавить"), this);
  auto* insert = new QPushButton(Tr("Вставить"), this);
  auto* remove = new QPushButton(Tr("Удалить"), this);
  auto* ok = new QPushButton("OK", this);
  auto* cancel = new QPushButton(Tr("Отмена"), this);
  for (QPushButton* b : {add, insert, remove, ok, cancel}) {
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::NoFocus);  // "last focused" must stay the edit or the grid
  }
  connect(add, &QPushButton::clicked, this, [this] { Add(); });
  connect(grd_src, &QTableWidget::cellDoubleClicked, this, [this] { Add(); });
  connect(insert, &QPushButton::clicked, this, [this] { Insert(); });
  connect(remove, &QPushButton::clicked, this, [this] { Delete(); });
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  // textEdited comes only from the user's editing, not from setText, so Load and SetText call
  // Rebuild themselves.
  connect(me, &QLineEdit::textEdited, this, [this] { Rebuild(); });
  // grd_src is not watched, so picking an entry there leaves the choice between text and token
  // grid as it was.
  me->installEventFilter(this);
  grd_dst->installEventFilter(this);

  auto* middle = new QHBoxLayout();
  middle->addWidget(add);
  middle->addWidget(insert);
  middle->addWidget(remove);
  middle->addStretch();
  auto* bottom = new QHBoxLayout();
  bottom->addStretch();
  bottom->addWidget(ok);
  bottom->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(me);
  layout->addWidget(grd_dst, 1);
  layout->addLayout(middle);
  layout->addWidget(grd_src, 1);
  layout->addLayout(bottom);
}

bool Tfrm_spec::Edit(ZR_TYPE& type, QLineEdit* caller) {
  const ZR_CODE* code = dynamic_cast<const ZR_CODE*>(&type);
  // An action is edited through its argument. When neither cast yields a code, no dialog opens and
  // the caller's text stays.
  if (auto* action = dynamic_cast<const ZR_ACTION*>(&type)) code = action->argument.get();
  if (!code) return false;
  Load(*code, caller->text());
  me->setFocus();
  if (exec() != QDialog::Accepted) return false;
  caller->setText(me->text());
  caller->setFocus();
  return true;
}

void Tfrm_spec::Load(const ZR_CODE& code, const QString& text) {
  spec_ = code.entries;
  type_ = code.deviceType ? *code.deviceType : DefaultDeviceType();
  maxLength_ = code.maxLength;
  me->setMaxLength(maxLength_);
  me->setText(text.left(maxLength_));
  sources_ = spec_.Entries();
  grd_src->setRowCount(static_cast<int>(sources_.size()));
  for (int row = 0; row < grd_src->rowCount(); ++row) {
    SetRow(grd_src, row, Q(sources_[row]->code), Q(Tr(std::string(sources_[row]->caption))),
           Q(Tr(std::string(sources_[row]->explanation))));
  }
  if (!sources_.empty()) grd_src->selectRow(0);
  dstWasLast_ = false;
  Rebuild();
}

void Tfrm_spec::Rebuild() {
  // Read before setRowCount, which can move the current row. The selection keeps its number as far
  // as it can: row 5 with three tokens left becomes row 2, and no selection (-1) becomes row 0.
  const int selected = grd_dst->currentRow();
  tokens_ = SplitDialString(spec_, me->text().toStdString());
  grd_dst->setRowCount(static_cast<int>(tokens_.size()));
  for (int row = 0; row < grd_dst->rowCount(); ++row) {
    const DialToken& t = tokens_[row];
    // A token without an entry shows an empty first column; its text is still kept in tokens_ for
    // Insert and Delete.
    SetRow(grd_dst, row, t.entry ? Q(t.text) : QString(), Q(t.caption), Q(t.explanation));
  }
  if (!tokens_.empty()) grd_dst->selectRow(std::clamp(selected, 0, grd_dst->rowCount() - 1));
}

bool Tfrm_spec::eventFilter(QObject* watched, QEvent* event) {
  // Which of the two had the focus last decides where "Вставить" and "Удалить" work.
  if (event->type() == QEvent::FocusIn) {
    if (watched == grd_dst) dstWasLast_ = true;
    if (watched == me) dstWasLast_ = false;
  }
  if (event->type() == QEvent::FocusOut && watched == me) Rebuild();
  return QDialog::eventFilter(watched, event);
}

std::optional<std::string> Tfrm_spec::EntryText() {
  const int row = grd_src->currentRow();
  if (row < 0 || row >= static_cast<int>(sources_.size())) return std::nullopt;
  const ZR_RECORD_SPEC& entry = *sources_[row];
  const std::string pattern(entry.code);
  // The X's in a code stand for argument digits and must all be at its end, because their count is
  // cut off the tail. A code "*5XX" gives the head "*5"; with 7 as the argument the result is
  // "*507".
  const auto digits = static_cast<int>(std::count(pattern.begin(), pattern.end(), 'X'));
  const std::string head = pattern.substr(0, pattern.size() - static_cast<size_t>(digits));
  if (digits == 0) return head;
  const ArgumentRange range = EntryArgumentRange(entry, type_);
  const auto argument = argumentBox->Ask(Q(Tr(std::string(entry.caption))), digits, range.minimum, range.maximum);
  if (!argument) return std::nullopt;
  return head + *argument;
}

void Tfrm_spec::SetText(std::string text) {
  // Text over the limit loses its end, so inserting into a full line pushes out the last
  // characters.
  me->setText(QString::fromStdString(text).left(maxLength_));
  Rebuild();
}

void Tfrm_spec::Add() {
  const auto entry = EntryText();
  if (entry) SetText(me->text().toStdString() + *entry);
}

void Tfrm_spec::Insert() {
  const auto entry = EntryText();
  if (!entry) return;
  std::string text = me->text().toStdString();
  size_t at = static_cast<size_t>(me->cursorPosition());
  if (dstWasLast_) {
    // The start of the selected token: after the characters of the tokens above it.
    at = 0;
    // With "12" and "*507" above the selected token, `at` is 6. This relies on the token texts,
    // joined, giving the whole line. With no row selected the entry goes to the front.
    for (int row = 0; row < grd_dst->currentRow() && row < static_cast<int>(tokens_.size()); ++row) {
      at += tokens_[row].text.size();
    }
  }
  // std::string::insert throws when the position is past the end.
  text.insert(std::min(at, text.size()), *entry);
  SetText(text);
}

// From the token grid this drops the whole selected token and joins the rest; from the text it
// takes out one character, the one right of the cursor, and at the end of the line nothing.
void Tfrm_spec::Delete() {
  std::string text;
  if (dstWasLast_) {
    const int selected = grd_dst->currentRow();
    for (int row = 0; row < static_cast<int>(tokens_.size()); ++row) {
      if (row != selected) text += tokens_[row].text;
    }
  } else {
    text = me->text().toStdString();
    const auto at = static_cast<size_t>(me->cursorPosition());
    if (at < text.size()) text.erase(at, 1);
  }
  SetText(text);
}

}  // namespace zr::ui
