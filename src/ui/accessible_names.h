// Screen readers on Linux hear a list box's current entry as its name: Qt names a combo
// box by its text there and leaves the caption to a relation that not every reader
// follows. A row of fifteen action lists then reads as fifteen "Действие по умолчанию".
// This names each list box by its caption (the accessible name its label gave it), keeps
// the entry as its value, and keeps what Qt gives a reader besides: the entries (children
// of its popup list) and the action that opens it.
#pragma once

namespace zr::ui {

// Installs the naming once for the application; later calls do nothing.
void InstallAccessibleNames();

}  // namespace zr::ui
