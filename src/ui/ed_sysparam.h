// The system parameters: access codes, the line interface, the codes and commands of the
// PBX, the timetable of each port and the pass-through between ports. The fixed controls
// are named by field code and bound by it; the port pages follow the device type's
// number of ports.
#pragma once

#include "editors.h"

class QTabWidget;

namespace zr::ui {

class Ted_sysparam : public TZR_EDITOR {
 public:
  Ted_sysparam(QWidget* parent, const EditorContext& context);
  void ShowTable(ZR_TABLE& table) override;

  QTabWidget* pages;
  QWidget* pg_ports;    // "Расписания для портов"
  QWidget* pg_pass;     // "Сквозной режим"

 private:
  void BuildPorts(int portCount);
  void BuildPassthrough(int portCount);
  // Each row's port boxes and label are enabled while its main box is ticked.
  void AllowPassthrough();
  int builtPorts_ = -1;
};

}  // namespace zr::ui
