// What a list page of the main window is, as data: one descriptor per page names its grids (a
// page shows one at a time: Networks has its connections and its disconnected machines), each
// grid's list, columns and texts, how a row opens, what Delete asks and does after, the report
// Print and Preview make; and the page's New command, owner and activity filter, pop-up menu and
// the steps its first load and Refresh take where they differ from loading its list. ListPage
// turns a descriptor into the page; a page with more to show adds to its descriptor.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "client/shell/lists/deskhub_lists.h"
#include "client/shell/listviews/grid_columns.h"
#include "client/shell/session/deskhub_layout.h"

namespace vex::client {

class ListPage;

// The window a row opens: the openers' item kind, fixed or read from the row ("qmDisks" for a
// disk of the spare parts; a kind it cannot name raises its error), for the id in `key_field`
// (none: the list's key). A row without that id opens nothing, or tells `missing` where given.
// `status` shows while it opens; `after` runs once it opened (a message marked read).
struct OpenDescriptor {
  const char* kind = nullptr;
  std::function<std::string(const GridRow& row)> kind_of_row = {};
  const char* status = nullptr;
  std::function<void(ListPage& page, int row)> after = {};
  const char* key_field = nullptr;
  const char* missing = nullptr;
};

// Delete of the selected rows: the question, the status text while the list applies the
// deletions, and what follows a successful apply. No question: the grid deletes nothing.
// `also_goes`, where the server deletes more with the rows, is the question's further sentence for
// the selected rows (empty when nothing more goes).
struct DeleteDescriptor {
  const char* question = nullptr;
  const char* status = nullptr;
  std::function<void(ListPage& page)> follow_up = {};
  std::function<QString(ListPage& page, const std::vector<int>& rows)> also_goes = {};
};

// A link cell's click, by the clicked field.
using LinkDescriptor = std::function<void(ListPage& page, int row, const std::string& field)>;

struct GridDescriptor {
  const char* view;        // "vwHelpcalls": also the name its layout is kept under
  const char* list;        // the desk's list, "refHelpcalls"
  const char* fetch_text;  // the status text while a page of it loads
  GridLayout layout;
  const char* report_title;  // of Print and Preview
  OpenDescriptor open = {};
  DeleteDescriptor remove = {};
  LinkDescriptor link = {};
  const char* delete_caption = nullptr;  // the Delete command's caption when not "Delete"
};

// The owner and activity boxes with their Filter button (tasks, help calls): value lists of the
// shared editors, read from and written to the desk's selections.
struct SelectionFilterDescriptor {
  const char* owner_list;
  const char* activity_list;
  std::function<std::pair<int, int>(const ListSelections& selections)> read;
  std::function<void(DeskhubLists& lists, int owner, int activity)> write;
};

struct PageDescriptor {
  DeskhubPage page;
  std::vector<GridDescriptor> grids;  // the first shows at first
  const char* new_command = nullptr;  // the main window's New command of the page
  const SelectionFilterDescriptor* filters = nullptr;
  bool preview_details = false;  // the pop-up's Preview Details, over the layout's preview field
  bool titled_by_header = false;  // Print and Preview take the header's caption as title
  bool collapse_groups = false;   // the first load shows the groups collapsed
  // The first load and Refresh when they are more than loading the shown grid's list.
  std::function<void(ListPage& page)> first_load = {};
  std::function<void(ListPage& page)> refresh = {};
  // Every visit, once the page shows.
  std::function<void(ListPage& page)> visit = {};
};

// Every list page, in the window's order.
const std::vector<const PageDescriptor*>& ListPageDescriptors();
const std::vector<PageDescriptor>& SystemPageDescriptors();
const std::vector<PageDescriptor>& InventoryPageDescriptors();
const std::vector<PageDescriptor>& CalendarPageDescriptors();
const std::vector<PageDescriptor>& HelpdeskPageDescriptors();

}  // namespace vex::client
