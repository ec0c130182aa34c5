// The list widgets for scripts/screenshots: the filter builder, the category tree and a reference
// list, over a private server's samples. The grids show on the main window's pages.
#pragma once

#include <QWidget>
#include <functional>

#include "client/shell/session/result_check.h"
#include "client/shell/windows/tests/served_client.h"

namespace vex::client::testing {

void SaveListScreenshots(ServedServer& server, ClientDesk& desk, const ResultCheck& check,
                         const std::function<void(QWidget&, const QString&)>& save);

}  // namespace vex::client::testing
