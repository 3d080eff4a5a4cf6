// Everything the program keeps in the user's settings (MERO/ZRconfig), read and written
// only here: the port and the device type as the program has always kept them, and what
// it remembers of how the user works (the recent base files, the folder last used in a
// file dialog, the main window's size, place and divider).
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <string>
#include <vector>

#include "i18n/tr.h"

namespace zr::ui {

// A serial server's endpoint the user named and kept ("NetworkPorts").
struct NetworkPort {
  std::string name;      // optional: what the port list shows before the endpoint
  std::string endpoint;  // "rfc2217://site-12:7001"
  std::string caFile;    // the authority of a TLS server; the system's store when empty
};

class ProgramSettings {
 public:
  static constexpr int kRecentCount = 8;

  // "ComPort": the COM number, 1 (and written) the first time.
  int ComPort() const;
  // "PortName": the port chosen, "COMn" of the number where none was kept.
  std::string PortName() const;
  void SetPort(int comPort, const std::string& name);
  // The endpoints kept, in the order they were added.
  std::vector<NetworkPort> NetworkPorts() const;
  // Keeps `port`, in place of one with the same endpoint.
  void KeepNetworkPort(const NetworkPort& port);
  // The kept endpoint `endpoint`, if any.
  std::optional<NetworkPort> FindNetworkPort(const std::string& endpoint) const;
  // "ConfigID": the device type chosen; none before the first choice.
  std::optional<int> ConfigId() const;
  void SetConfigId(int configId);

  // Newest first; a file is listed once.
  QStringList RecentFiles() const;
  void AddRecentFile(const QString& file);
  void RemoveRecentFile(const QString& file);

  // Where file dialogs start: the folder last used, the user's documents folder the first
  // time (never the program's temporary folder). Sounds keep a folder of their own
  // (kSoundFolder): they come from elsewhere than bases.
  static constexpr const char* kSoundFolder = "LastSoundFolder";
  QString LastFolder(const char* key = "LastFolder") const;
  void SetLastFolderOf(const QString& file, const char* key = "LastFolder");

  QByteArray Geometry() const;
  QByteArray Divider() const;
  void SetGeometry(const QByteArray& geometry, const QByteArray& divider);
  // "проверить после записи" in the operations window: on unless turned off.
  bool Verify() const;
  void SetVerify(bool verify);
  // The inventory "Устройства" showed last ("FleetInventory"; empty for none).
  QString FleetInventory() const;
  void SetFleetInventory(const QString& file);
  // Snapshots kept of each unit ("HistoryLimit"; 50 unless set).
  int HistoryLimit() const;
  // Quieter than this is silence when a sound is made loud ("SilenceDb", dBFS; -50).
  double SilenceDb() const;
  // "Language": "ru" or "en" when the user chose one, nothing to follow the system.
  std::optional<Language> InterfaceLanguage() const;
  void SetInterfaceLanguage(std::optional<Language> language);
  // The language the program starts in: the user's choice, else the system's.
  Language StartLanguage() const;
};

}  // namespace zr::ui
