// The small choice and entry dialogs: device type, port, a one-line edit, and the
// about box.
#pragma once

#include <QDialog>

#include <optional>
#include <string>
#include <vector>

#include "device/connection.h"
#include "program_settings.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;

namespace zr::ui {

// "Выберите тип устройства": the device-type names in table order, none selected.
class Tfrm_new : public QDialog {
 public:
  explicit Tfrm_new(QWidget* parent = nullptr);
  struct Result {
    bool ok;
    int row;  // -1 when nothing was selected
  };
  Result Choose();

  QListWidget* list;
};

// "Настройка" / "COM-порт": the ports to choose from, a typed device path, and
// "Симулятор". The chosen port's name; nullopt when the dialog was not closed with OK.
// The entry of the port list that asks for a new serial server's endpoint.
inline constexpr const char* kNewNetworkPort = "zrconfig:network-port";

class Tfrm_ComPort : public QDialog {
 public:
  explicit Tfrm_ComPort(QWidget* parent = nullptr);
  // The system's ports, the endpoints kept, the simulator and "Сетевой порт..." (chosen:
  // kNewNetworkPort); a typed path or endpoint stands for itself.
  std::optional<std::string> Choose(const std::vector<PortInfo>& ports, const std::vector<NetworkPort>& kept,
                                    const std::string& current);

  QComboBox* cb_port;
};

// A one-line entry; OK gives the text without leading and trailing blanks.
class Tfrm_editbox : public QDialog {
 public:
  explicit Tfrm_editbox(QWidget* parent = nullptr);
  // `secret` hides what is typed (a password).
  std::optional<std::string> Ask(const QString& caption, const QString& label, const QString& text,
                                 bool secret = false);

  QLabel* label;
  QLineEdit* edit;
};

class Tfrm_about : public QDialog {
 public:
  explicit Tfrm_about(QWidget* parent = nullptr);
};

}  // namespace zr::ui
