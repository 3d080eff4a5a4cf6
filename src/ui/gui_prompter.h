// The link's questions answered by the program's boxes, shown modally on the GUI thread
// while the link waits on its worker.
#pragma once

#include "device/prompter.h"

class QWidget;

namespace zr::ui {

class Tfrm_editbox;
class Tfrm_msg_err_ari;
class Tfrm_msg_warn_query_all;

class GuiPrompter : public Prompter {
 public:
  GuiPrompter(Tfrm_msg_err_ari& errorBox, Tfrm_msg_warn_query_all& queryAll, Tfrm_editbox& editBox)
      : errorBox_(errorBox), queryAll_(queryAll), editBox_(editBox) {}

  Choice ErrorBox(const std::string& text, bool skipEnabled) override;
  void Message(const std::string& text) override;
  std::optional<std::string> AskPassword(const std::string& current) override;
  Answer AskForMany(const std::string& text) override;

 private:
  Tfrm_msg_err_ari& errorBox_;
  Tfrm_msg_warn_query_all& queryAll_;
  Tfrm_editbox& editBox_;
};

}  // namespace zr::ui
