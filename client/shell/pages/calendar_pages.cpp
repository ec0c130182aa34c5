// The Calendar group's list pages: projects, tasks (with their owner and activity filter and the
// notes under each row) and contacts with organisations. Appointments are a calendar, not a list.
#include "client/shell/lists/duration_names.h"
#include "client/shell/pages/cell_texts.h"
#include "client/shell/pages/list_page.h"
#include "client/shell/pages/page_texts.h"

namespace vex::client {
namespace {

using U = ColumnUse;


// The owner and activity filters travel as plain ints. The first function reads them from the list
// selections, and the second applies a pair to the lists, tied to the "cxTaskOwner" and
// "cxTaskActivity" editors.
const SelectionFilterDescriptor kTaskFilters{
    "cxTaskOwner", "cxTaskActivity",
    [](const ListSelections& s) { return std::make_pair(static_cast<int>(s.task_owner), static_cast<int>(s.task_activity)); },
    [](DeskhubLists& lists, int owner, int activity) {
      // The ints are cast back to the contract enums, so they must be values those enums hold.
      lists.SetTaskFilters(static_cast<contract::TOwnerFilter>(owner), static_cast<contract::TActivityFilter>(activity));
    }};

// Users are contacts too: both open in the contact window.
std::string ContactKind(const GridRow& row) {
  // A null ItemType becomes an empty kind, which matches nothing and throws.
  const data::Value& type = row["ItemType"];
  const std::string kind = type.IsNull() ? "" : type.AsString();
  // Both kinds map to "qmContacts"; "qmOrganizations" passes through unchanged.
  if (kind == "qmContacts" || kind == "qmUsers") return "qmContacts";
  if (kind == "qmOrganizations") return kind;
  // Any other kind is rejected with a runtime_error carrying the translated message, so the row
  // opens nothing.
  throw std::runtime_error(ListPagesText(QT_TRANSLATE_NOOP("ListPages", "Unknown contact type")).toStdString());
}

// TimeRemaining holds minutes, and DurationText formats them. A null value gives an empty cell,
// not a zero duration.
QString TimeRemainingText(const GridRow& row) {
  const data::Value& minutes = row["TimeRemaining"];
  return minutes.IsNull() ? QString() : DurationText(minutes.AsInt32());
}

}  // namespace

// Built once, on the first call, as a function-local static; the returned reference stays valid
// for the rest of the program. It holds three pages, in order: projects, tasks and contacts.
const std::vector<PageDescriptor>& CalendarPageDescriptors() {
  // The captions, statuses and questions are only marked for translation by QT_TRANSLATE_NOOP;
  // each is translated where it is shown. Columns marked kOffered are listed separately from those
  // marked kShown. The tasks page adds a notes preview under each row, and its filters point at
  // the static kTaskFilters, which lives as long as this table.
  static const std::vector<PageDescriptor> pages = {
      {.page = DeskhubPage::kProjects,
       .grids = {{.view = "vwProjects",
                  .list = "refProjects",
                  .fetch_text = QT_TRANSLATE_NOOP("ListPages", "Getting projects"),
                  .layout = {.columns = {{"ProjectName", QT_TRANSLATE_NOOP("ListPages", "Project Name")},
                                         {"ActiveTasks", QT_TRANSLATE_NOOP("ListPages", "Active Tasks")},
                                         {"TimeRemaining", QT_TRANSLATE_NOOP("ListPages", "Time Remaining"), U::kShown,
                                          TimeRemainingText},
                                         {"OwnerName", QT_TRANSLATE_NOOP("ListPages", "Owner"), U::kOffered}}},
                  .report_title = QT_TRANSLATE_NOOP("ListPages", "Projects"),
                  .open = {.kind = "qmProjects", .status = QT_TRANSLATE_NOOP("ListPages", "Getting project details")},
                  .remove = {.question = QT_TRANSLATE_NOOP("ListPages", "Are you sure you want to delete the selected projects?"),
                             .status = QT_TRANSLATE_NOOP("ListPages", "Deleting projects"),
                             .follow_up = RefreshPage}}},
       .new_command = "actNewProject"},
      {.page = DeskhubPage::kTasks,
       .grids = {{.view = "vwTasks",
                  .list = "refTasks",
                  .fetch_text = QT_TRANSLATE_NOOP("ListPages", "Getting tasks"),
                  .layout = {.columns = {{"Description", QT_TRANSLATE_NOOP("ListPages", "Description")},
                                         ValueListColumn("Priority", QT_TRANSLATE_NOOP("ListPages", "Priority"), U::kShown, "cxPriority"),
                                         {"DueDate", QT_TRANSLATE_NOOP("ListPages", "Due Date")},
                                         {"ProjectName", QT_TRANSLATE_NOOP("ListPages", "Project")},
                                         {"AssignedTo", QT_TRANSLATE_NOOP("ListPages", "Assigned To")},
                                         {"Notes", QT_TRANSLATE_NOOP("ListPages", "Notes")},
                                         {"Completed", QT_TRANSLATE_NOOP("ListPages", "Completed"), U::kOffered},
                                         {"StartDate", QT_TRANSLATE_NOOP("ListPages", "Start Date"), U::kOffered},
                                         {"EndDate", QT_TRANSLATE_NOOP("ListPages", "End Date"), U::kOffered},
                                         {"OwnerName", QT_TRANSLATE_NOOP("ListPages", "Owner"), U::kOffered}},
                             .preview_field = "Notes"},
                  .report_title = QT_TRANSLATE_NOOP("ListPages", "Tasks"),
                  .open = {.kind = "qmTasks", .status = QT_TRANSLATE_NOOP("ListPages", "Getting task details")},
                  .remove = {.question = QT_TRANSLATE_NOOP("ListPages", "Are you sure you want to delete the selected tasks?"),
                             .status = QT_TRANSLATE_NOOP("ListPages", "Deleting tasks"),
                             .follow_up = RefreshPage}}},
       .new_command = "actNewTask",
       .filters = &kTaskFilters,
       .preview_details = true},
      {.page = DeskhubPage::kContacts,
       .grids = {{.view = "vwContacts",
                  .list = "refContacts",
                  .fetch_text = QT_TRANSLATE_NOOP("ListPages", "Getting contacts"),
                  .layout = {.columns = {ValueListColumn("ItemType", QT_TRANSLATE_NOOP("ListPages", "Type"), U::kShown, "cxContactType"),
                                         {"FileAs", QT_TRANSLATE_NOOP("ListPages", "File As")},
                                         {"Organization", QT_TRANSLATE_NOOP("ListPages", "Organization")},
                                         {"Email", QT_TRANSLATE_NOOP("ListPages", "Email")},
                                         {"Phone1", QT_TRANSLATE_NOOP("ListPages", "Phone")},
                                         {"Phone2", QT_TRANSLATE_NOOP("ListPages", "Phone 2"), U::kOffered},
                                         {"Phone3", QT_TRANSLATE_NOOP("ListPages", "Phone 3"), U::kOffered},
                                         {"FaxNumber", QT_TRANSLATE_NOOP("ListPages", "Fax Number"), U::kOffered}}},
                  .report_title = QT_TRANSLATE_NOOP("ListPages", "Contacts"),
                  .open = {.kind_of_row = ContactKind},
                  .remove = {.question = QT_TRANSLATE_NOOP("ListPages", "Are you sure you want to delete the selected contacts?"),
                             .status = QT_TRANSLATE_NOOP("ListPages", "Deleting contacts"),
                             .follow_up =
                                 [](ListPage& page) {
                                   // Deleting contacts also speaks "spkOrganizations", under the
                                   // same status text used when fetching, before the page
                                   // refreshes. Projects and tasks use RefreshPage alone.
                                   page.Window().SpeakWithStatus("spkOrganizations", ListPagesText(QT_TRANSLATE_NOOP("ListPages", "Getting contacts")));
                                   page.Refresh();
                                 }}}},
       .new_command = "actNewContact"},
  };
  // Callers get a reference to the same table on every call.
  return pages;
}

}  // namespace vex::client
