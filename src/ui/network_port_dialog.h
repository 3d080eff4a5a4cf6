// "Сетевой порт": a unit's serial port behind a serial server, entered as the user knows
// it (host, port, kind of server), with an optional name to find it by in the port list
// and, for TLS, the authority that vouches for the server.
#pragma once

#include <QDialog>

#include <optional>

#include "program_settings.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace zr::ui {

class Tfrm_NetworkPort : public QDialog {
 public:
  explicit Tfrm_NetworkPort(QWidget* parent = nullptr);
  // Starts from `start` (its endpoint, if it is one); nullopt on cancel. OK with an entry
  // that cannot be used says what is wrong and keeps the dialog open.
  std::optional<NetworkPort> Ask(const NetworkPort& start);

  QLineEdit* ed_name;
  QLineEdit* ed_host;
  QSpinBox* sp_port;
  QComboBox* cb_kind;
  QLineEdit* ed_ca;
  QPushButton* bt_ca;

  void accept() override;

 private:
  NetworkPort result_;
};

}  // namespace zr::ui
