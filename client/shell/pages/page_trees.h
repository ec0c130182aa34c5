// The Messages and Articles pages with their trees on the left: the message folders and the
// article categories. Other pages stand alone.
#pragma once

#include "client/shell/pages/list_page.h"

namespace vex::client {

// What the main window binds for the page, its view holding the page's tree where it has one.
MainWindow::PageContent PageWithTree(ListPage& page);

}  // namespace vex::client
