/*
 * Steps that the family's windows run around a save, an open or a delete. Each routes its work
 * through RunWithStatus, which shows a status text while the step runs and hands failures to
 * RunShowingErrors.
 */
#include "client/helpdesk/people/window_steps.h"

#include "client/shell/windows/busy_action.h"
#include "client/shell/windows/record_window.h"
#include "vex/lib/module_rights.h"

namespace vex::client {

bool HasHelpDesk(Desk& desk) {
  return lib::HasModule(*desk.access.CurrentUser().Access, contract::TModuleCode::modHelpDesk);
}

void RunWithStatus(Prompts& prompts, const QString& status, const std::function<void()>& step) {
  RunShowingErrors(prompts, [&] {
    prompts.SetStatus(status);
    // The status is cleared by this guard's destructor, so it also goes away when the step throws
    // and the stack unwinds.
    struct Clear {
      Prompts& prompts;
      ~Clear() { prompts.SetStatus({}); }
    } clear{prompts};
    step();
    return true;
  });
}

void SpeakWithStatus(Desk& desk, Prompts& prompts, const char* speaker, const QString& status) {
  RunWithStatus(prompts, status, [&] { desk.lists.Speaker(speaker).Speak(); });
}

void DeleteFromWindow(Desk& desk, RecordWindow& window, Prompts& prompts, const UpdateCall& update,
                      const QString& question, const QString& status, const std::function<void()>& deleted) {
  if (!prompts.AskConfirm(question)) return;
  const data::ClientTable& shown = window.Item().Table();
  // The deletion goes on a table of its own, so the window's table keeps the user's edits.
  data::ClientTable doomed(shown.Name());
  // The copy holds the shown table's row 0 under the same name and fields. Deleting that row is
  // then the only change SendChanges finds on it.
  doomed.Load({shown.Name(), shown.GetFields(), {shown.RowValues(0)}});
  doomed.Delete(0);
  bool sent = false;
  RunWithStatus(prompts, status, [&] { sent = SendChanges({&doomed}, desk.access, desk.check, update); });
  // `sent` stays false when SendChanges fails or throws, so nothing after this line runs.
  if (!sent) return;
  window.Item().CancelChanges();
  window.close();
  deleted();
}

}  // namespace vex::client
