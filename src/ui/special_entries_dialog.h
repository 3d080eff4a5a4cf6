// The special-combination editor for dial strings and its argument box: a dial string
// shown as its tokens, and the admitted special entries to add, insert or delete.
#pragma once

#include <QDialog>

#include <optional>
#include <string>

#include "model/dial_entries.h"
#include "model/device_type.h"
#include "model/field_types.h"

class QLineEdit;
class QPlainTextEdit;
class QTableWidget;
class QToolButton;

namespace zr::ui {

// The argument of one special entry: a number of at most `digits` digits.
class Tfrm_spec1 : public QDialog {
 public:
  explicit Tfrm_spec1(QWidget* parent = nullptr);
  // The number with leading zeros to `digits` digits; nullopt on "Отмена".
  std::optional<std::string> Ask(const QString& prompt, int digits, int minimum, int maximum);

  QPlainTextEdit* memo;
  QLineEdit* edit;
  QToolButton* up;
  QToolButton* down;

 private:
  void Step(int by);
  int position_ = 0;  // the up-down's position, kept between openings
  int minimum_ = 0, maximum_ = 0;
};

class Tfrm_spec : public QDialog {
 public:
  explicit Tfrm_spec(QWidget* parent = nullptr);
  // Edits the caller's text for `type` (a ZR_CODE, or a ZR_ACTION's argument). On OK the
  // caller gets the new text and the focus; true then.
  bool Edit(ZR_TYPE& type, QLineEdit* caller);

  QLineEdit* me;
  QTableWidget* grd_dst;
  QTableWidget* grd_src;
  Tfrm_spec1* argumentBox;

  // The buttons' steps, also for tests.
  void Add();
  void Insert();
  void Delete();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Load(const ZR_CODE& code, const QString& text);
  void Rebuild();
  // The selected source entry with its argument asked for; nullopt when cancelled.
  std::optional<std::string> EntryText();
  void SetText(std::string text);

  ZR_SPEC spec_;
  DeviceTypeInfo type_ = DefaultDeviceType();  // the edited field's base's
  std::vector<const ZR_RECORD_SPEC*> sources_;
  std::vector<DialToken> tokens_;
  int maxLength_ = 32;
  bool dstWasLast_ = false;  // the token grid, not the edit, had the focus last
};

}  // namespace zr::ui
