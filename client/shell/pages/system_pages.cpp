// The System group's pages: the users and the groups of the server.
#include "client/shell/pages/list_page.h"

namespace vex::client {
namespace {

using U = ColumnUse;

}  // namespace

// Builds the System group's two page descriptors, Users then Groups, once in a function-local
// static and returns the same vector to every caller. The captions, status texts and questions are
// marked with QT_TRANSLATE_NOOP, so the vector holds the English source texts of the "ListPages"
// context and each is translated where it is shown; a change of language needs no new descriptors.
// Columns marked kOffered are among those a user can add, not among the captions the page shows
// when it opens.
const std::vector<PageDescriptor>& SystemPageDescriptors() {
  static const std::vector<PageDescriptor> pages = {
      {.page = DeskhubPage::kUsers,
       .grids = {{.view = "vwUsers",
                  .list = "refUsers",
                  .fetch_text = QT_TRANSLATE_NOOP("ListPages", "Getting system users"),
                  .layout = {.columns = {{"UserName", QT_TRANSLATE_NOOP("ListPages", "User Name")},
                                         {"FileAs", QT_TRANSLATE_NOOP("ListPages", "File As")},
                                         {"FirstName", QT_TRANSLATE_NOOP("ListPages", "First Name")},
                                         {"LastName", QT_TRANSLATE_NOOP("ListPages", "Last Name")},
                                         {"Email", QT_TRANSLATE_NOOP("ListPages", "Email"), U::kOffered},
                                         {"WorkPhone", QT_TRANSLATE_NOOP("ListPages", "Work Phone"), U::kOffered},
                                         {"HomePhone", QT_TRANSLATE_NOOP("ListPages", "Home Phone"), U::kOffered},
                                         {"MobilePhone", QT_TRANSLATE_NOOP("ListPages", "Mobile Phone"), U::kOffered},
                                         {"FaxNumber", QT_TRANSLATE_NOOP("ListPages", "Fax Number"), U::kOffered}}},
                  .report_title = QT_TRANSLATE_NOOP("ListPages", "System Users"),
                  .open = {.kind = "qmUsers"},
                  .remove = {.question = QT_TRANSLATE_NOOP("ListPages", "Are you sure you want to delete the selected system users?"),
                             .status = QT_TRANSLATE_NOOP("ListPages", "Deleting system users"),
                             .follow_up =
                                 [](ListPage& page) {
                                   // Deleting users is followed by speaking "spkContacts" under a
                                   // status text, so lists that listen to that speaker reload (the
                                   // Contacts page lists VEX users among its rows). The Groups
                                   // page only refreshes the shown list. This text is translated
                                   // at call time with QCoreApplication::translate because it is
                                   // read when the follow-up runs, not stored.
                                   page.Window().SpeakWithStatus("spkContacts", QCoreApplication::translate("ListPages", "Getting system users"));
                                 }}}},
       .new_command = "actNewUser"},
      {.page = DeskhubPage::kGroups,
       .grids = {{.view = "vwGroups",
                  .list = "refGroups",
                  .fetch_text = QT_TRANSLATE_NOOP("ListPages", "Getting system groups"),
                  .layout = {.columns = {{"GroupName", QT_TRANSLATE_NOOP("ListPages", "Group Name")},
                                         {"CountUsers", QT_TRANSLATE_NOOP("ListPages", "Users")}}},
                  .report_title = QT_TRANSLATE_NOOP("ListPages", "System Groups"),
                  .open = {.kind = "qmGroups"},
                  .remove = {.question = QT_TRANSLATE_NOOP("ListPages", "Are you sure you want to delete the selected system groups?"),
                             .status = QT_TRANSLATE_NOOP("ListPages", "Deleting system groups"),
                             .follow_up = [](ListPage& page) { page.RefreshShown(); }}}},
       .new_command = "actNewGroup"},
  };
  // The reference stays valid for the program's life because the vector is a static.
  return pages;
}

}  // namespace vex::client
