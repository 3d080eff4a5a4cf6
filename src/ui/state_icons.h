// The tree's four state images, drawn here so they are distinct at a glance: an empty
// box (clear), a tick (ticked), a filled square (mixed), a pencil-orange box (changed).
#pragma once

#include <QIcon>

namespace zr::ui {

QIcon MarkIcon(int mark);

}  // namespace zr::ui
