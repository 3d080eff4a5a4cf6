// The window's settings: the device type (the open base converted to it) and the
// language of the next start.
#include <QMessageBox>

#include "main_window.h"
#include "model/base.h"
#include "i18n/tr.h"

namespace zr::ui {

void MainWindow::SwitchDeviceType(int newId) {
  const DeviceTypeInfo* type = FindDeviceType(newId);
  if (!type) return;
  if (newId == deviceType().configId) return;
  if (!SameLayout(deviceType().configId, newId) && state_ != MainState::NoBase &&
      windows_->frm_msg_warn_query->Ask(
          Tr("База настроек будет преобразована. Часть информации может быть утеряна. Продолжить?")) != mrYes) {
    return;
  }
  if (session_.open.base && SameLayout(deviceType().configId, newId)) {
    // No table comes or goes: only the base's type and its ConfigID change.
    ConvertBase(*session_.open.base, *type);
    ChooseType(newId);
  } else if (session_.open.base) {
    ChangeBase([&] { ConvertBase(*session_.open.base, *type); });
  } else {
    ChooseType(newId);
  }
  memory_.SetConfigId(newId);
  // The file names the type it was made for: saving it is now due.
  SetMainState(state_ == MainState::Saved ? MainState::Modified : state_, connected_);
}

void MainWindow::ChooseLanguage(std::optional<Language> language) {
  memory_.SetInterfaceLanguage(language);
  QMessageBox::information(this, Tr("Язык интерфейса"), Tr("Язык интерфейса сменится при следующем запуске программы."));
}

}  // namespace zr::ui
