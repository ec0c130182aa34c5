/*
 * Registers the software product window with the desk's openers under "qmSoftware". Opening by id
 * and creating a new product each run inside RunShowingErrors with the desk's prompts and report
 * success by returning true; the window pointer that Open or CreateNew hands back is not kept.
 */
#include "client/inventory/software/software_windows.h"

#include "client/inventory/software/software_window.h"
#include "client/shell/windows/busy_action.h"

namespace vex::client {

void RegisterSoftwareWindows(Desk& desk) {
  // Both lambdas capture the desk by reference, so the desk must outlive this registration.
  desk.openers.Register("qmSoftware", {.open =
                                           [&desk](std::int32_t id) {
                                             RunShowingErrors(desk.prompts, [&] {
                                               SoftwareWindow::Open(desk, id);
                                               return true;
                                             });
                                           },
                                       .create =
                                           [&desk] {
                                             RunShowingErrors(desk.prompts, [&] {
                                               SoftwareWindow::CreateNew(desk);
                                               return true;
                                             });
                                           }});
}

}  // namespace vex::client
