// What the port doctor says of a missing and a busy port, the same on every system.
#include "i18n/tr.h"
#include "port_doctor.h"

namespace zr {

PortDiagnosis MissingPort(const std::string& path, const std::vector<PortInfo>& present) {
  std::string ports;
  for (const PortInfo& port : present) ports += (ports.empty() ? "" : ", ") + port.name;
  return {PortProblem::Missing, Tr("Порт ") + path + Tr(" не найден: адаптер не подключён или называется иначе. ") +
                                    (ports.empty() ? Tr("Последовательных портов в системе нет.") : Tr("Есть порты: ") + ports + ".")};
}

PortDiagnosis BusyPort(const std::string& path, const std::string& who) {
  return {PortProblem::Busy, Tr("Порт ") + path + Tr(" занят другой программой") + (who.empty() ? "" : ": " + who) +
                                 Tr(". Закройте её (или остановите службу, которая держит порт) и подключитесь снова.")};
}

}  // namespace zr
