/*
 * Handlers for the main window's commands over a list page's selected rows: four merges described
 * by kMerges, Claim of help calls and View in Browser of articles. Each handler collects ids
 * through SelectedIds, which reads one integer field per selected row, keeps each id once and
 * counts the rows lacking one. Merges pass the ids to the desk's openers of the entry's kind,
 * Claim sends them to the server joined by commas, and View in Browser opens one portal address
 * per id.
 */
#include "client/shell/pages/page_commands.h"

#include <QStringList>
#include <algorithm>

#include "client/shell/pages/page_texts.h"
#include "vex/lib/server_url.h"

namespace vex::client {
namespace {

struct MergeCommand {
  const char* command;
  DeskhubPage page;
  const char* kind;   // of the openers that merge
  const char* field;  // the id of the item merged
  const char* none;   // told when no row holds one
  // Set only for the Contacts entry: rows of other item types are dropped there without being
  // counted as skipped.
  bool organizations_only = false;
};

// The Messages entry reads HelpcallId rather than Id, so merging selected messages merges the help
// calls they belong to.
const MergeCommand kMerges[] = {
    {"actMergeOrganizations", DeskhubPage::kContacts, "qmOrganizations", "Id",
     QT_TRANSLATE_NOOP("ListPages", "You must select at least one organization in order to merge organizations."),
     true},
    {"actMergeSoftware", DeskhubPage::kSoftwareLicensing, "qmSoftware", "Id",
     QT_TRANSLATE_NOOP("ListPages", "Please select the software product(s) to merge.")},
    {"actMergeHelpcalls", DeskhubPage::kHelpcalls, "qmHelpcalls", "Id",
     QT_TRANSLATE_NOOP("ListPages", "Please select the Helpcall(s) to merge.")},
    {"actMergeMessageHelpcalls", DeskhubPage::kMessages, "qmHelpcalls", "HelpcallId",
     QT_TRANSLATE_NOOP("ListPages", "Please select the Messages relating to Helpcall(s) that you want to merge.")},
};

void TellSkipped(ListPage& page, int skipped) {
  if (skipped > 0)
    page.WindowPrompts().ShowMessage(QCoreApplication::translate(
        "ListPages", "%n of the selected messages belong to no helpcall and were left out.", nullptr, skipped));
}

void Merge(ListPage& page, const MergeCommand& merge) {
  ServerList& list = page.Grid().List();
  int skipped = 0;
  // Every row passes unless the entry is organizations-only; then a row passes only when its
  // ItemType is non-null and equals qmOrganizations ignoring case, so QMORGANIZATIONS passes too.
  const std::vector<std::int32_t> ids = SelectedIds(page, merge.field, skipped, [&](int row) {
    if (!merge.organizations_only) return true;
    const data::Value& type = list.Model().Value(row, "ItemType");
    return !type.IsNull() &&
           QString::fromStdString(type.AsString()).compare("qmOrganizations", Qt::CaseInsensitive) == 0;
  });
  TellSkipped(page, skipped);
  if (ids.empty()) return page.WindowPrompts().ShowMessage(ListPagesText(merge.none));
  page.TheDesk().openers.Merge(merge.kind, ids);
}

// The call numbers of the selected help calls, or of the selected messages' help calls.
void Claim(MainWindow& window, const std::map<DeskhubPage, ListPage*>& pages) {
  // One handler serves both pages, so it branches on the page shown and throws with the translated
  // text on any other page.
  const DeskhubPage current = window.CurrentPage();
  if (current != DeskhubPage::kHelpcalls && current != DeskhubPage::kMessages)
    throw std::runtime_error(
        ListPagesText(QT_TRANSLATE_NOOP("ListPages", "Invalid active view. Please report this to your VEX support."))
            .toStdString());
  ListPage& page = *pages.at(current);
  int skipped = 0;
  // On the Messages page each message gives its HelpcallId, and messages without one are skipped.
  const std::vector<std::int32_t> ids =
      SelectedIds(page, current == DeskhubPage::kHelpcalls ? "Id" : "HelpcallId", skipped);
  TellSkipped(page, skipped);
  if (ids.empty()) return;
  QStringList numbers;
  // For example, ids 12 and 40 become the single argument "12,40".
  for (const std::int32_t id : ids) numbers << QString::number(id);
  Desk& desk = page.TheDesk();
  page.WithStatus(QT_TRANSLATE_NOOP("ListPages", "Claiming helpcalls"), [&] {
    // A refused claim is told by the check; the lists reload either way.
    desk.check(desk.access.Service().ClaimHelpCalls(desk.access.Token(), numbers.join(',').toStdString()));
  });
  window.SpeakWithStatus("spkHelpcalls", ListPagesText(QT_TRANSLATE_NOOP("ListPages", "Getting helpcalls")));
}

void ViewInBrowser(ListPage& articles) {
  Desk& desk = articles.TheDesk();
  // Each article opens at the server's base URL plus the portal's article path and its id; rows
  // without an integer Id are passed over without a message.
  const QString base = QString::fromStdString(lib::GetServerBaseURL(desk.access.Server()));
  int skipped = 0;
  for (const std::int32_t id : SelectedIds(articles, "Id", skipped))
    articles.WindowPrompts().OpenAddress(base + "/VexISAPI.dll/wpFAQArticle?Id=" + QString::number(id));
}

}  // namespace

std::vector<std::int32_t> SelectedIds(ListPage& page, const char* field, int& skipped,
                                      const std::function<bool(int row)>& wanted) {
  const ListTableModel& rows = page.Grid().List().Model();
  std::vector<std::int32_t> ids;
  for (const int row : page.Grid().SelectedRows()) {
    if (wanted && !wanted(row)) continue;
    const data::Value& id = rows.Value(row, field);
    // For example, selected messages with HelpcallId 7, null and 7 give ids {7} and skipped 1;
    // rows that wanted refuses change neither.
    if (!id.IsInteger())
      ++skipped;
    else if (std::find(ids.begin(), ids.end(), id.AsInt32()) == ids.end())  // two messages of one call
      ids.push_back(id.AsInt32());
  }
  return ids;
}

void AddPageCommands(MainWindow& window, const std::map<DeskhubPage, ListPage*>& pages) {
  for (const MergeCommand& merge : kMerges) {
    ListPage* page = pages.at(merge.page);
    // The lambda holds a reference into the static kMerges table, which lives as long as the
    // program; pages.at throws std::out_of_range when an entry's page is missing from the map.
    window.Handle(merge.command, [page, &merge] { Merge(*page, merge); });
  }
  // The map is copied into the handler, so the handler does not depend on the caller's map staying
  // alive.
  window.Handle("actClaim", [&window, pages] { Claim(window, pages); });
  ListPage* articles = pages.at(DeskhubPage::kArticles);
  window.Handle("actViewInBrowser", [articles] { ViewInBrowser(*articles); });
  // The articles are pages of the web portal, which an in-process server has not.
  window.Command("actViewInBrowser")->setEnabled(window.TheDesk().access.IsRemoteServer());
}

}  // namespace vex::client
