/*
 * Keeps the user's choices in QSettings, from ports and recent files to the language and the
 * window's layout. The getters read the store afresh and the setters write straight to it, so
 * these methods hold no copy between calls and a getter sees what was set before it. A missing key
 * gives a default, an empty value or nullopt, and a remembered folder that has gone is replaced on
 * reading.
 */
#include "program_settings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <algorithm>

#ifndef Q_OS_WIN
#include "desktop_recent.h"
#endif
#include "import/sound_import.h"
#include "storage/unit_history.h"

namespace zr::ui {

namespace {

// Has to return a fresh temporary: a QSettings can be neither copied nor moved. Objects for the
// same names share their values within the program, so what is written through one is seen through
// the next.
QSettings Settings() { return QSettings("MERO", "ZRconfig"); }

}  // namespace

int ProgramSettings::ComPort() const {
  QSettings settings = Settings();
  // Although the method is const, its first call stores the default.
  if (!settings.contains("ComPort")) settings.setValue("ComPort", 1);
  return settings.value("ComPort").toInt();
}

std::string ProgramSettings::PortName() const {
#ifdef _WIN32
  // With nothing stored this gives COM1. The default is worked out even when a name is stored, so
  // ComPort() runs, and may write its key, on each call.
  return Settings().value("PortName", "COM" + QString::number(ComPort())).toString().toStdString();
#else
  // No COM numbers here: none until one is chosen (the window takes the first it finds).
  return Settings().value("PortName").toString().toStdString();
#endif
}

void ProgramSettings::SetPort(int comPort, const std::string& name) {
  QSettings settings = Settings();
  settings.setValue("ComPort", comPort);
  settings.setValue("PortName", QString::fromStdString(name));
}

std::vector<NetworkPort> ProgramSettings::NetworkPorts() const {
  QSettings settings = Settings();
  std::vector<NetworkPort> ports;
  const int count = settings.beginReadArray("NetworkPorts");
  for (int i = 0; i < count; ++i) {
    settings.setArrayIndex(i);
    ports.push_back({settings.value("Name").toString().toStdString(), settings.value("Endpoint").toString().toStdString(),
                     settings.value("CaFile").toString().toStdString()});
  }
  settings.endArray();
  return ports;
}

void ProgramSettings::KeepNetworkPort(const NetworkPort& port) {
  std::vector<NetworkPort> ports = NetworkPorts();
  // The endpoint alone identifies a port: keeping it again with a new name or CA file replaces the
  // entry in its place, while another endpoint is added at the end even under a name already used.
  auto same = std::find_if(ports.begin(), ports.end(), [&](const NetworkPort& p) { return p.endpoint == port.endpoint; });
  if (same != ports.end()) {
    *same = port;
  } else {
    ports.push_back(port);
  }
  QSettings settings = Settings();
  // The whole list is written again. It cannot get shorter here, so no old entries are left beyond
  // its end.
  settings.beginWriteArray("NetworkPorts", static_cast<int>(ports.size()));
  for (size_t i = 0; i < ports.size(); ++i) {
    settings.setArrayIndex(static_cast<int>(i));
    settings.setValue("Name", QString::fromStdString(ports[i].name));
    settings.setValue("Endpoint", QString::fromStdString(ports[i].endpoint));
    settings.setValue("CaFile", QString::fromStdString(ports[i].caFile));
  }
  settings.endArray();
}

std::optional<NetworkPort> ProgramSettings::FindNetworkPort(const std::string& endpoint) const {
  for (NetworkPort& port : NetworkPorts()) {
    if (port.endpoint == endpoint) return port;
  }
  return std::nullopt;
}

std::optional<int> ProgramSettings::ConfigId() const {
  QSettings settings = Settings();
  // Tells a type that was never stored from a stored 0.
  if (!settings.contains("ConfigID")) return std::nullopt;
  return settings.value("ConfigID").toInt();
}

void ProgramSettings::SetConfigId(int configId) { Settings().setValue("ConfigID", configId); }

QStringList ProgramSettings::RecentFiles() const { return Settings().value("RecentFiles").toStringList(); }

void ProgramSettings::AddRecentFile(const QString& file) {
  // The list holds absolute paths, so a relative and a full name of one file make one entry.
  // Adding B to A, B, C gives B, A, C: the old entry goes before the new one is put in front.
  const QString path = QFileInfo(file).absoluteFilePath();
  QStringList files = RecentFiles();
  files.removeAll(path);
  files.prepend(path);
  while (files.size() > kRecentCount) files.removeLast();
  Settings().setValue("RecentFiles", files);
  SetLastFolderOf(path);
  // The desktop's own list is a courtesy: a list it cannot update costs the user nothing here.
  // It is the free desktops' (Windows keeps its own of what Explorer opened).
#ifndef Q_OS_WIN
  AddDesktopRecent(path);
#endif
}

void ProgramSettings::RemoveRecentFile(const QString& file) {
  QStringList files = RecentFiles();
  // Made absolute as in AddRecentFile, or a relative name would match nothing.
  files.removeAll(QFileInfo(file).absoluteFilePath());
  Settings().setValue("RecentFiles", files);
}

QString ProgramSettings::FleetInventory() const { return Settings().value("FleetInventory").toString(); }

void ProgramSettings::SetFleetInventory(const QString& file) { Settings().setValue("FleetInventory", file); }

bool ProgramSettings::Verify() const { return Settings().value("Verify", true).toBool(); }

void ProgramSettings::SetVerify(bool verify) { Settings().setValue("Verify", verify); }

std::optional<Language> ProgramSettings::InterfaceLanguage() const {
  const QString code = Settings().value("Language").toString();
  if (code == "ru") return Language::Russian;
  if (code == "en") return Language::English;
  // An unknown code counts as no choice, like a missing key.
  return std::nullopt;
}

void ProgramSettings::SetInterfaceLanguage(std::optional<Language> language) {
  QSettings settings = Settings();
  if (!language) {
    // Without the key StartLanguage goes by the environment again.
    settings.remove("Language");
  } else {
    settings.setValue("Language", *language == Language::Russian ? "ru" : "en");
  }
}

Language ProgramSettings::StartLanguage() const { return InterfaceLanguage().value_or(LanguageFromEnvironment()); }

double ProgramSettings::SilenceDb() const { return Settings().value("SilenceDb", ImportOptions{}.silenceDb).toDouble(); }

int ProgramSettings::HistoryLimit() const {
  // A stored 0, a negative number or text that is no number gives 1.
  return std::max(1, Settings().value("HistoryLimit", UnitHistory::kDefaultLimit).toInt());
}

QString ProgramSettings::LastFolder(const char* key) const {
  const QString folder = Settings().value(key).toString();
  // A folder deleted since, or on a drive no longer there, is passed over: the documents folder
  // comes next, then the home folder.
  if (!folder.isEmpty() && QDir(folder).exists()) return folder;
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return !documents.isEmpty() && QDir(documents).exists() ? documents : QDir::homePath();
}

void ProgramSettings::SetLastFolderOf(const QString& file, const char* key) {
  Settings().setValue(key, QFileInfo(file).absolutePath());
}

QByteArray ProgramSettings::Geometry() const { return Settings().value("WindowGeometry").toByteArray(); }

QByteArray ProgramSettings::Divider() const { return Settings().value("WindowDivider").toByteArray(); }

void ProgramSettings::SetGeometry(const QByteArray& geometry, const QByteArray& divider) {
  QSettings settings = Settings();
  settings.setValue("WindowGeometry", geometry);
  settings.setValue("WindowDivider", divider);
}

}  // namespace zr::ui
