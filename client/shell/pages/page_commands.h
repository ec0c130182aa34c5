// The main window's commands over the selected rows of a list page: the four merges (each asks
// the window openers of its kind to merge the chosen items), Claim of help calls on the Helpcalls
// and Messages pages, and View in Browser of articles on the server's portal.
#pragma once

#include <map>
#include <vector>

#include "client/shell/pages/list_page.h"

namespace vex::client {

void AddPageCommands(MainWindow& window, const std::map<DeskhubPage, ListPage*>& pages);

// The ids the selected rows hold in the field, in the rows' order and each once; `skipped` counts the rows
// without one (a message of no help call). `wanted` leaves other rows out silently.
std::vector<std::int32_t> SelectedIds(ListPage& page, const char* field, int& skipped,
                                      const std::function<bool(int row)>& wanted = {});

}  // namespace vex::client
