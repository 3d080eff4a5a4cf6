// The program's dialogs and windows, each made once with the main window and shown as
// needed, with the link's worker thread and the prompter that answers the link.
#pragma once

#include "choice_dialogs.h"
#include "clock_window.h"
#include "editors.h"
#include "goto_menu_dialog.h"
#include "gui_prompter.h"
#include "link_worker.h"
#include "log_window.h"
#include "message_boxes.h"
#include "network_port_dialog.h"
#include "operations_window.h"
#include "program_ports.h"
#include "service_window.h"
#include "special_entries_dialog.h"

namespace zr::ui {

struct ProgramWindows {
  explicit ProgramWindows(QWidget* main)
      : frm_spec(new Tfrm_spec(main)),
        frm_spec1(frm_spec->argumentBox),
        frm_read(new Tfrm_read(worker, main)),
        frm_editbox(new Tfrm_editbox(main)),
        frm_new(new Tfrm_new(main)),
        frm_gotomenu(new Tfrm_gotomenu(main)),
        frm_ComPort(new Tfrm_ComPort(main)),
        frm_NetworkPort(new Tfrm_NetworkPort(main)),
        frm_msg_err_ari(new Tfrm_msg_err_ari(main)),
        frm_msg_warn_query_all(new Tfrm_msg_warn_query_all(main)),
        frm_msg_warn_query(new Tfrm_msg_warn_query(main)),
        frm_check_query(new Tfrm_check_query(main)),
        frm_about(new Tfrm_about(main)),
        frm_clock(new Tfrm_clock(worker, main)),
        frm_service(new Tfrm_service(worker, main)),
        frm_log(new Tfrm_log(worker, main)),
        prompter(*frm_msg_err_ari, *frm_msg_warn_query_all, *frm_editbox) {}

  LinkWorker worker;
  // Owned by the main window as its children.
  Tfrm_spec* frm_spec;
  Tfrm_spec1* frm_spec1;
  Tfrm_read* frm_read;
  Tfrm_editbox* frm_editbox;
  Tfrm_new* frm_new;
  Tfrm_gotomenu* frm_gotomenu;
  Tfrm_ComPort* frm_ComPort;
  Tfrm_NetworkPort* frm_NetworkPort;
  Tfrm_msg_err_ari* frm_msg_err_ari;
  Tfrm_msg_warn_query_all* frm_msg_warn_query_all;
  Tfrm_msg_warn_query* frm_msg_warn_query;
  Tfrm_check_query* frm_check_query;
  Tfrm_about* frm_about;
  Tfrm_clock* frm_clock;
  // The service panel and the log panel of the operations window, as windows of their own.
  Tfrm_service* frm_service;
  Tfrm_log* frm_log;
  GuiPrompter prompter;
};

}  // namespace zr::ui
