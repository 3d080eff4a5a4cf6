// Qt's own texts (standard buttons, file dialogs, context menus) in Russian when the
// program speaks Russian, whatever the system's language.
#pragma once

namespace zr::ui {

// Installs Qt's Russian translations on the running application; false when they are not
// installed on this system (the texts then stay as Qt has them).
bool LoadQtTranslations();

}  // namespace zr::ui
