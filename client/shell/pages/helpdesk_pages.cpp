// The Helpdesk group's pages: messages of the chosen folder, help calls with their owner and
// status filter, and the articles of the chosen category. A message's or help call's call number
// is a link to the help call.
#include "client/shell/lists/desk_services.h"
#include "client/shell/lists/message_deletion.h"
#include "client/shell/pages/cell_texts.h"
#include "client/shell/pages/list_page.h"
#include "client/shell/pages/page_texts.h"

namespace vex::client {
namespace {

using U = ColumnUse;


// Fixed message folder ids, with the same values as the folder tree's Inbox and Sent Items;
// kUnpublished is the article category chosen on the first load.
constexpr std::int32_t kInbox = -1;
constexpr std::int32_t kSentItems = -2;
constexpr std::int32_t kUnpublished = -1;

// Binds the help call page's two combos, named here, to the owner and activity filters held in the
// selections.
const SelectionFilterDescriptor kHelpcallFilters{
    "cxCallOwner", "cxCallStatus",
    [](const ListSelections& s) {
      // Both filters are read from the selections and handed to the combos as plain ints.
      return std::make_pair(static_cast<int>(s.helpcall_owner), static_cast<int>(s.helpcall_activity));
    },
    [](DeskhubLists& lists, int owner, int activity) {
      // The ints from the combos are cast back to the contract's owner and activity filter types.
      lists.SetHelpcallFilters(static_cast<contract::TOwnerFilter>(owner), static_cast<contract::TActivityFilter>(activity));
    }};

// The call number is a link only on rows whose HelpcallId is set and is not blank once trimmed.
bool HasHelpcall(const GridRow& row) {
  const data::Value& call = row["HelpcallId"];
  return !call.IsNull() && !ValueText(call).trimmed().isEmpty();
}

// Only a click on the id field opens anything, and then the help call whose id the row holds.
void OpenHelpcallLink(ListPage& page, int row, const std::string& field, const char* id_field) {
  if (field != id_field) return;
  const data::Value& call = page.Grid().List().Model().Value(row, id_field);
  // A row without a help call opens nothing.
  if (call.IsNull()) return;
  page.OpenItem("qmHelpcalls", call.AsInt32(), QT_TRANSLATE_NOOP("ListPages", "Getting helpcall details"));
}

// Unread, queued and draft messages stand out.
bool Unhandled(const GridRow& row) {
  const data::Value& status = row["Status"];
  // A non-integer status is never bold.
  if (!status.IsInteger()) return false;
  const std::int64_t code = status.AsInt64();
  return code == 0 || code == 3 || code == 7;
}

// The message was opened: its row shows it read (locally; the window told the server), and
// the folders' unread counts are fetched again.
void MarkRead(ListPage& page, int row) {
  ListTableModel& messages = page.Grid().List().Model();
  const data::Value& status = messages.Value(row, "Status");
  // Only a status of 0 is changed locally, to 1; any other status is left alone.
  if (status.IsInteger() && status.AsInt64() == 0) messages.SetLocalValue(row, "Status", data::Value(1));
  // The folder list is read again on every open, so the counts follow.
  page.Window().RefreshWithStatus("refFolders", ListPagesText(QT_TRANSLATE_NOOP("ListPages", "Getting Folders")));
}

// The first load of a page beside a tree: the tree's list loaded and, while no node is chosen, the
// first node chosen and named in the header. The tree's list may have been loaded before (a
// help call's category picker), and the page's own list too, for no node (a speaker heard after a
// mail sent from a call): it is asked again for the node chosen.
void FirstNodeLoad(ListPage& page, const std::string& tree_list, const char* fetch_text, bool chosen,
                   const std::function<void()>& choose_first, const char* first_name) {
  // The tree's list is loaded first, so the first node exists before it is chosen.
  page.Window().EnsureLoadedWithStatus(tree_list, ListPagesText(fetch_text));
  if (!chosen) {
    choose_first();
    page.Window().SetHeaderText(page.Descriptor().page, ListPagesText(first_name));
    // If the page's list was already loaded for no node, it is read again for the chosen one and
    // LoadShown is skipped.
    if (page.Grid().List().Subscriber().Loaded()) return page.RefreshShown();
  }
  // A node that was already chosen, or a list not loaded yet, loads once here.
  page.LoadShown();
}

void FirstMessagesLoad(ListPage& page) {
  DeskhubLists& lists = page.TheDesk().lists;
  // Messages start in the Inbox when no folder (0) has been chosen.
  FirstNodeLoad(page, "refFolders", QT_TRANSLATE_NOOP("ListPages", "Getting folders"), lists.selections.message_folder != 0,
                [&lists] { lists.SetMessageFolder(kInbox); }, QT_TRANSLATE_NOOP("ListPages", "Inbox"));
}

// The help calls that go with the selected messages, told in the question.
QString CallsGoingWithRows(ListPage& page, const std::vector<int>& rows) {
  const ListTableModel& messages = page.Grid().List().Model();
  std::vector<DeletedMessage> deleted;
  // Adds one entry per selected row, in row order: the message id, and its help call id only when
  // HelpcallId is an integer.
  for (const int row : rows) {
    const data::Value& call = messages.Value(row, "HelpcallId");
    deleted.push_back({messages.Value(row, "Id").AsInt32(),
                       call.IsInteger() ? std::optional<std::int32_t>(call.AsInt32()) : std::nullopt});
  }
  Desk& desk = page.TheDesk();
  std::vector<CallGoing> going;
  // CallsGoingWith runs under a status text, and its result becomes text for the question.
  page.WithStatus(QT_TRANSLATE_NOOP("ListPages", "Getting helpcall activity"),
                  [&] { going = CallsGoingWith(desk.access, desk.check, deleted); });
  return CallsGoingText(going);
}

// Messages gone: the folders' counts, the message and help call lists and the calls' activity.
void SpeakMessages(ListPage& page) {
  // One speaker call covers all of these lists.
  page.Window().SpeakWithStatus("spkMessages", ListPagesText(QT_TRANSLATE_NOOP("ListPages", "Getting messages")));
}

void RefreshMessages(ListPage& page) {
  // The folder list is read first so the counts are current, then the shown messages.
  page.Window().RefreshWithStatus("refFolders", ListPagesText(QT_TRANSLATE_NOOP("ListPages", "Getting folders")));
  page.RefreshShown();
}

void FirstArticlesLoad(ListPage& page) {
  DeskhubLists& lists = page.TheDesk().lists;
  // Articles start in the Unpublished category when none (0) has been chosen.
  FirstNodeLoad(page, "refCategories", QT_TRANSLATE_NOOP("ListPages", "Getting categories"),
                lists.selections.article_category != 0, [&lists] { lists.SetArticleCategory(kUnpublished); },
                QT_TRANSLATE_NOOP("ListPages", "Unpublished"));
}

void RefreshArticles(ListPage& page) {
  // As for messages: the categories are read first, then the shown articles.
  page.Window().RefreshWithStatus("refCategories", ListPagesText(QT_TRANSLATE_NOOP("ListPages", "Getting categories")));
  page.RefreshShown();
}

}  // namespace

const std::vector<PageDescriptor>& HelpdeskPageDescriptors() {
  // Built once on the first call and kept for the program's life, so the returned reference stays
  // valid. Messages and Articles start beside their trees through first_load and refresh their
  // tree's list with the page. Help calls carry the owner and status filters instead and, like
  // Articles, refresh the page after a delete. Opening a message runs MarkRead after it, and
  // deleting messages runs the messages speaker and asks CallsGoingWithRows which help calls go
  // too. On both Messages and Help calls, the call number links to the help call.
  static const std::vector<PageDescriptor> pages = {
      {.page = DeskhubPage::kMessages,
       .grids = {{.view = "vwMessages",
                  .list = "refMessages",
                  .fetch_text = QT_TRANSLATE_NOOP("ListPages", "Getting messages"),
                  .layout = {.columns = {{"HelpcallId", QT_TRANSLATE_NOOP("ListPages", "Call ID"), U::kShown, {}, HasHelpcall},
                                         {"Subject", QT_TRANSLATE_NOOP("ListPages", "Subject")},
                                         {"Sender", QT_TRANSLATE_NOOP("ListPages", "Sender"), U::kShown,
                                          [](const GridRow& row) {
                                            // Only rows in Sent Items (-2) show Recipients in the
                                            // Sender column; every other folder, Drafts included,
                                            // shows the sender.
                                            const data::Value& folder = row["FolderId"];
                                            const bool sent = folder.IsInteger() && folder.AsInt64() == kSentItems;
                                            return ValueText(row[sent ? "Recipients" : "Sender"]);
                                          }},
                                         // The Inbox, shown first, tells when a mail came; Sent Items and Drafts when it went.
                                         {"DateReceived", QT_TRANSLATE_NOOP("ListPages", "Date Received"), U::kShown, ListDate("DateReceived")},
                                         ValueListColumn("CallStatus", QT_TRANSLATE_NOOP("ListPages", "Call Status"), U::kShown, "cxHelpcallStatus"),
                                         {"AssignedTo", QT_TRANSLATE_NOOP("ListPages", "Assigned To")},
                                         ValueListColumn("Status", QT_TRANSLATE_NOOP("ListPages", "Status"), U::kOffered, "cxMessageStatus"),
                                         {"Organization", QT_TRANSLATE_NOOP("ListPages", "Organization"), U::kOffered},
                                         ValueListColumn("CallPriority", QT_TRANSLATE_NOOP("ListPages", "Call Priority"), U::kOffered, "cxPriority"),
                                         {"CustomerName", QT_TRANSLATE_NOOP("ListPages", "Customer"), U::kOffered},
                                         {"DateSent", QT_TRANSLATE_NOOP("ListPages", "Date Sent"), U::kOffered, ListDate("DateSent")},
                                         // Shown in place of Sender in Sent Items and Drafts.
                                         {"Recipients", QT_TRANSLATE_NOOP("ListPages", "Recipients"), U::kNever}},
                             .bold = Unhandled},
                  .report_title = QT_TRANSLATE_NOOP("ListPages", "Messages"),
                  .open = {.kind = "qmMessages", .status = QT_TRANSLATE_NOOP("ListPages", "Getting message details"), .after = MarkRead},
                  .remove = {.question = QT_TRANSLATE_NOOP("ListPages", "Are you sure you want to delete the selected messages?"),
                             .status = QT_TRANSLATE_NOOP("ListPages", "Deleting messages"),
                             .follow_up = SpeakMessages,
                             .also_goes = CallsGoingWithRows},
                  .link = [](ListPage& page, int row, const std::string& field) { OpenHelpcallLink(page, row, field, "HelpcallId"); }}},
       .new_command = "actNewMessage",
       .titled_by_header = true,
       .first_load = FirstMessagesLoad,
       .refresh = RefreshMessages},
      {.page = DeskhubPage::kHelpcalls,
       .grids = {{.view = "vwHelpcalls",
                  .list = "refHelpcalls",
                  .fetch_text = QT_TRANSLATE_NOOP("ListPages", "Getting helpcalls"),
                  .layout = {.columns = {{"Id", QT_TRANSLATE_NOOP("ListPages", "Call No"), U::kShown, {},
                                          [](const GridRow& row) { return !row["Id"].IsNull(); }},
                                         {"Subject", QT_TRANSLATE_NOOP("ListPages", "Subject")},
                                         {"AssignedTo", QT_TRANSLATE_NOOP("ListPages", "Assigned To")},
                                         ValueListColumn("Status", QT_TRANSLATE_NOOP("ListPages", "Status"), U::kShown, "cxHelpcallStatus"),
                                         ValueListColumn("Priority", QT_TRANSLATE_NOOP("ListPages", "Priority"), U::kShown, "cxPriority"),
                                         {"CustomerName", QT_TRANSLATE_NOOP("ListPages", "Customer")},
                                         {"DateOpened", QT_TRANSLATE_NOOP("ListPages", "Opened"), U::kOffered, ListDate("DateOpened")},
                                         {"DateClosed", QT_TRANSLATE_NOOP("ListPages", "Date Closed"), U::kOffered, ListDate("DateClosed")},
                                         {"CustomerCompany", QT_TRANSLATE_NOOP("ListPages", "Organization"), U::kOffered},
                                         {"CustomerEmail", QT_TRANSLATE_NOOP("ListPages", "Customer Email"), U::kOffered},
                                         {"CustomerPhone", QT_TRANSLATE_NOOP("ListPages", "Customer Phone"), U::kOffered},
                                         {"CustomerTimezoneOffset", QT_TRANSLATE_NOOP("ListPages", "Timezone"), U::kOffered,
                                          [](const GridRow& row) {
                                            // A null offset is passed as no value, leaving the
                                            // text to TimeZoneText.
                                            const data::Value& offset = row["CustomerTimezoneOffset"];
                                            return QString::fromStdString(
                                                TimeZoneText(offset.IsNull() ? std::nullopt : std::optional<std::int32_t>(offset.AsInt32())));
                                          }},
                                         {"ResponseRequired", QT_TRANSLATE_NOOP("ListPages", "Response Required"), U::kOffered},
                                         ValueListColumn("PreferedResponseMethod", QT_TRANSLATE_NOOP("ListPages", "Respond By"), U::kOffered, "cxHelpcallResponseMethod")}},
                  .report_title = QT_TRANSLATE_NOOP("ListPages", "Helpcalls"),
                  .open = {.kind = "qmHelpcalls", .status = QT_TRANSLATE_NOOP("ListPages", "Getting helpcall details")},
                  .remove = {.question = QT_TRANSLATE_NOOP("ListPages", "Are you sure you want to delete the selected helpcalls?"),
                             .status = QT_TRANSLATE_NOOP("ListPages", "Deleting helpcalls"),
                             .follow_up = RefreshPage},
                  .link = [](ListPage& page, int row, const std::string& field) { OpenHelpcallLink(page, row, field, "Id"); }}},
       .new_command = "actNewHelpcall",
       .filters = &kHelpcallFilters},
      {.page = DeskhubPage::kArticles,
       .grids = {{.view = "vwArticles",
                  .list = "refArticles",
                  .fetch_text = QT_TRANSLATE_NOOP("ListPages", "Getting articles"),
                  .layout = {.columns = {{"Subject", QT_TRANSLATE_NOOP("ListPages", "Subject")},
                                         {"DatePosted", QT_TRANSLATE_NOOP("ListPages", "Date Posted"), U::kShown, ListDate("DatePosted")},
                                         {"Id", QT_TRANSLATE_NOOP("ListPages", "Article No"), U::kOffered}}},
                  .report_title = QT_TRANSLATE_NOOP("ListPages", "Articles"),
                  .open = {.kind = "qmArticles", .status = QT_TRANSLATE_NOOP("ListPages", "Getting article details")},
                  .remove = {.question = QT_TRANSLATE_NOOP("ListPages", "Are you sure you want to delete the selected articles?"),
                             .status = QT_TRANSLATE_NOOP("ListPages", "Deleting articles"),
                             .follow_up = RefreshPage},
                  .delete_caption = QT_TRANSLATE_NOOP("ListPages", "Delete Article")}},
       .new_command = "actNewArticle",
       .titled_by_header = true,
       .first_load = FirstArticlesLoad,
       .refresh = RefreshArticles},
  };
  return pages;
}

}  // namespace vex::client
