// The commands every list page shares: open a row, delete the selected rows, print the grid.
#include <QHeaderView>

#include "client/shell/pages/grid_report.h"
#include "client/shell/pages/list_page.h"
#include "client/shell/pages/page_texts.h"
#include "client/shell/pages/row_changes.h"
#include "client/shell/windows/busy_action.h"
#include "client/shell/windows/html_printout.h"

namespace vex::client {
// Translates the status in the "ListPages" context before handing it with the action to
// WithBusyStatus, so callers pass the untranslated source text.
void ListPage::WithStatus(const char* status, const std::function<void()>& action) {
  WithBusyStatus(WindowPrompts(), ListPagesText(status), action);
}

// A null status opens the window directly, with no hourglass or status text; any other status
// wraps the opener in WithStatus.
void ListPage::OpenItem(const std::string& kind, std::int32_t id, const char* status) {
  if (status == nullptr)
    TheDesk().openers.Open(kind, id);
  else
    WithStatus(status, [&] { TheDesk().openers.Open(kind, id); });
}

void ListPage::Open(int row) {
  const OpenDescriptor& open = ShownDescriptor().open;
  ServerList& list = Grid().List();
  // A grid whose open descriptor gives neither a fixed kind nor kind_of_row ignores double clicks.
  if (open.kind == nullptr && !open.kind_of_row) return;
  // The id is read from open.key_field when the descriptor names one, else from the list
  // definition's key field.
  const data::Value& key = list.Model().Value(row, open.key_field != nullptr ? open.key_field : list.Definition().key_field);
  if (key.IsNull()) {
    if (open.missing != nullptr) WindowPrompts().ShowMessage(ListPagesText(open.missing));
    return;
  }
  // kind_of_row wins over the fixed kind when a descriptor sets both.
  const std::string kind = open.kind_of_row ? open.kind_of_row(GridRow{list.Model(), row}) : open.kind;
  OpenItem(kind, key.AsInt32(), open.status);
  // The after hook runs only once OpenItem has returned; a row with a null key returned earlier,
  // so after never runs for it.
  if (open.after) open.after(*this, row);
}

// One algorithm for every list: confirm, apply the deletions of the selected rows under the
// status text, then the list's own follow-up.
void ListPage::DeleteSelected() {
  const DeleteDescriptor& remove = ShownDescriptor().remove;
  ListGrid& grid = Grid();
  const std::vector<int> rows = grid.SelectedRows();
  // Without a question the grid deletes nothing, and an empty selection returns before anything is
  // asked.
  if (remove.question == nullptr || rows.empty()) return;
  QString question = ListPagesText(remove.question);
  if (remove.also_goes) {
    // The extra sentence is appended after a space only when also_goes gives non-empty text.
    if (const QString more = remove.also_goes(*this, rows); !more.isEmpty()) question += " " + more;
  }
  if (!WindowPrompts().AskConfirm(question)) return;
  bool applied = false;
  WithBusyStatus(WindowPrompts(), ListPagesText(remove.status), [&] { applied = DeleteRows(grid.List(), rows); });
  // follow_up runs only when DeleteRows reported success; the paging status is updated after any
  // confirmed delete.
  if (applied && remove.follow_up) remove.follow_up(*this);
  paging_->UpdateStatus();
}

QString ListPage::Report() const {
  // titled_by_header pages take the main window's header caption; the others take the shown grid's
  // report_title.
  const QString title = descriptor_.titled_by_header ? window_.HeaderText(descriptor_.page) : ListPagesText(ShownDescriptor().report_title);
  return GridReport(title, Grid());
}

void ListPage::Print(bool preview) { PrintHtml(&window_, Report(), preview, ListPagesText(ShownDescriptor().report_title)); }

void ListPage::PrintTo(QPrinter& printer) const { PrintHtmlTo(Report(), printer); }

}  // namespace vex::client
