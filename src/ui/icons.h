// The program's pictures, drawn here rather than shipped: the tree's four state images
// (an empty box for clear, a tick for ticked, a filled square for mixed, an orange box
// with a tick for changed), the tool bar glyphs and the program's own picture.
#pragma once

#include <QIcon>
#include <QImage>

#include <string>

namespace zr::ui {

QIcon MarkIcon(int mark);

enum class Glyph { New, Open, Save, Connect, Read, Write };
QIcon ToolIcon(Glyph glyph);

// A handset over a speech bubble: the program, the about box, the empty editor area.
QIcon ProgramIcon();
// The program's icon drawn at `pixels` square, for the desktop's icon theme.
QImage ProgramIconImage(int pixels);
// A base file (".zrc") in the file manager: a page with the program's picture.
QImage BaseFileIconImage(int pixels);

// The header picture of a container's list: by the container's table name (MSGTABLES,
// TIMETABLES, PROFILES, MENUS, MAILBOXES); the program's picture for the base.
QIcon ContainerIcon(const std::string& tableName);

}  // namespace zr::ui
