/*
 * Builds the message folder tree from the "refFolders" list through FolderNodes, and rebuilds it
 * on each reset of that model. A click goes to SelectFolder, which sets the page header, the
 * toolbar's Delete binding, the list's folder and the columns. A drop moves the selected message
 * rows into the folder under the mouse. popup_folder_ is set by PopUp only while its menu is open
 * and is cleared by DeleteFolder, so the Delete action acts on the pop-up's node from the menu and
 * on the shown folder from the toolbar.
 */
#include "client/shell/pages/folder_tree.h"

#include <QAction>
#include <QDropEvent>
#include <QEvent>
#include <QHeaderView>
#include <QMenu>

#include "client/shell/pages/list_page.h"
#include "client/shell/pages/page_texts.h"
#include "client/shell/pages/row_changes.h"
#include "client/shell/windows/busy_action.h"

namespace vex::client {
namespace {

// Each node stores its folder id under this role, and FolderOf reads it back.
constexpr int kFolderRole = Qt::UserRole;

// English names are marked for translation and translated when shown; the first entry, the Inbox,
// is the fallback name in FolderName and DeleteFolder.
const struct {
  std::int32_t id;
  const char* text;
} kFixedFolders[] = {{kInboxFolder, QT_TRANSLATE_NOOP("ListPages", "Inbox")},
                     {kSentItemsFolder, QT_TRANSLATE_NOOP("ListPages", "Sent Items")},
                     {kDraftsFolder, QT_TRANSLATE_NOOP("ListPages", "Drafts")}};

// Sent Items and Drafts show whom a mail goes to and when it was sent, the other folders who sent
// it and when it came; a user who hid all four columns keeps them hidden.
void ShowFolderColumns(ListGrid& grid, std::int32_t folder) {
  QHeaderView* header = grid.View()->header();
  const ListTableModel& model = grid.List().Model();
  const bool outgoing = folder == kSentItemsFolder || folder == kDraftsFolder;
  const std::vector<std::pair<std::string, bool>> columns = {
      {"Recipients", outgoing}, {"DateSent", outgoing}, {"Sender", !outgoing}, {"DateReceived", !outgoing}};
  bool any_shown = false;
  for (const auto& [field, shown] : columns) {
    const int column = model.FieldColumn(field);
    if (column < 0) return;  // the list's fields are not known yet
    any_shown = any_shown || !header->isSectionHidden(column);
  }
  if (any_shown) grid.SetColumnsShown(columns);
}

}  // namespace

// Runs in two passes: the nodes first, then the pending counts, so a count row with a fixed
// folder's negative id, such as -1, still sets the Inbox's count. A row with a non-integer or
// non-positive id adds no node, and a null description gives empty text. With duplicate ids, every
// matching node takes the later row's count.
std::vector<FolderNode> FolderNodes(const ListTableModel& folders) {
  std::vector<FolderNode> nodes;
  for (const auto& fixed : kFixedFolders) nodes.push_back({fixed.id, fixed.text, 0, false});
  for (int row = 0; row < folders.rowCount(); ++row) {
    const data::Value& id = folders.Value(row, "Id");
    if (!id.IsInteger() || id.AsInt32() <= 0) continue;
    const data::Value& text = folders.Value(row, "Description");
    nodes.push_back({id.AsInt32(), QString::fromStdString(text.IsNull() ? std::string() : text.AsString()), 0, true});
  }
  for (int row = 0; row < folders.rowCount(); ++row) {
    const data::Value& id = folders.Value(row, "Id");
    const data::Value& pending = folders.Value(row, "Pending");
    if (!id.IsInteger() || !pending.IsInteger()) continue;
    for (FolderNode& node : nodes)
      if (node.id == id.AsInt32()) node.pending = static_cast<int>(pending.AsInt64());
  }
  return nodes;
}

FolderTree::FolderTree(ListPage& messages, QWidget* parent)
    : QTreeWidget(parent), messages_(messages), rename_(new QAction(this)), delete_(new QAction(this)) {
  setObjectName("treeFolders");
  setHeaderHidden(true);
  setRootIsDecorated(false);
  setAcceptDrops(true);
  setDropIndicatorShown(true);
  setContextMenuPolicy(Qt::CustomContextMenu);
  rename_->setObjectName("actRenameFolder");
  delete_->setObjectName("actDeleteFolder");
  EnableRowDrag(messages_.Grid());
  MainWindow& window = messages_.Window();
  Desk& desk = messages_.TheDesk();
  // Wraps an action for RunShowingErrors with the window's prompts, always reporting success once
  // the action returns.
  auto run = [this](const std::function<void()>& action) {
    RunShowingErrors(messages_.WindowPrompts(), [&] {
      action();
      return true;
    });
  };
  window.Handle("actNewFolder", [&desk] { desk.openers.Create("new-folder"); });
  // Rename reads only popup_folder_, so it acts from the pop-up menu, where it is offered for user
  // folders.
  connect(rename_, &QAction::triggered, this,
          [this, run, &desk] { run([&] { desk.openers.Open("rename-folder", popup_folder_); }); });
  // From the pop-up menu the node it opened for; from the toolbar the folder shown.
  connect(delete_, &QAction::triggered, this, [this, run] {
    run([this] {
      DeleteFolder(popup_folder_ != 0 ? popup_folder_ : messages_.TheDesk().lists.selections.message_folder);
    });
  });
  connect(this, &QWidget::customContextMenuRequested, this, &FolderTree::PopUp);
  connect(this, &QTreeWidget::itemClicked, this,
          [this, run](QTreeWidgetItem* node) { run([&] { SelectFolder(FolderOf(node)); }); });
  // The folder's columns as soon as the list's fields are known, the first folder's too.
  connect(&messages_.Grid(), &ListGrid::Reloaded, this, [this] {
    // A folder of 0 means none has been chosen yet, which shows the Inbox's columns.
    const std::int32_t folder = messages_.TheDesk().lists.selections.message_folder;
    ShowFolderColumns(messages_.Grid(), folder != 0 ? folder : kInboxFolder);
  });
  // Reloads of the folder list (new, renamed, read or moved messages) rebuild the tree.
  connect(&desk.lists.List("refFolders").Model(), &QAbstractItemModel::modelReset, this, &FolderTree::LoadTree);
  Retranslate();
}

std::int32_t FolderTree::FolderOf(const QTreeWidgetItem* node) { return node->data(0, kFolderRole).toInt(); }

QTreeWidgetItem* FolderTree::NodeOf(std::int32_t folder) const {
  for (int i = 0; i < topLevelItemCount(); ++i)
    if (FolderOf(topLevelItem(i)) == folder) return topLevelItem(i);
  return nullptr;
}

// Signals are blocked while the tree is cleared and refilled, so clearing it and choosing the
// current node send no notifications. A user folder keeps its description, and a fixed folder's
// English name is translated; with 3 pending messages a folder reads "Inbox (3)" in bold.
void FolderTree::LoadTree() {
  const QSignalBlocker quiet(this);
  clear();
  for (const FolderNode& folder : FolderNodes(messages_.TheDesk().lists.List("refFolders").Model())) {
    auto* node = new QTreeWidgetItem(this);
    const QString text = folder.user_folder ? folder.text : ListPagesText(folder.text.toLatin1().constData());
    node->setText(0, folder.pending > 0 ? QString("%1 (%2)").arg(text).arg(folder.pending) : text);
    QFont font = node->font(0);
    font.setBold(folder.pending > 0);
    node->setFont(0, font);
    node->setData(0, kFolderRole, folder.id);
  }
  const std::int32_t folder = messages_.TheDesk().lists.selections.message_folder;
  if (QTreeWidgetItem* chosen = NodeOf(folder != 0 ? folder : kInboxFolder)) {  // none chosen yet: the Inbox
    clearSelection();
    setCurrentItem(chosen);
  }
}

// Builds the nodes again on each call; an id that is not listed falls back to the translated Inbox
// name.
QString FolderTree::FolderName(std::int32_t id) const {
  for (const FolderNode& folder : FolderNodes(messages_.TheDesk().lists.List("refFolders").Model()))
    if (folder.id == id) return folder.user_folder ? folder.text : ListPagesText(folder.text.toLatin1().constData());
  return ListPagesText(kFixedFolders[0].text);
}

// User folders (ids above 0) bind the toolbar's Delete to delete_, and fixed ones to the list's
// own Delete. The list is refreshed only when SetMessageFolder returns true, while the columns
// follow the folder either way.
void FolderTree::SelectFolder(std::int32_t id) {
  DeskhubLists& lists = messages_.TheDesk().lists;
  MainWindow& window = messages_.Window();
  window.SetHeaderText(DeskhubPage::kMessages, FolderName(id));
  window.BindDelete(DeskhubPage::kMessages, id > 0 ? delete_ : messages_.Command("actDelete"));
  if (QTreeWidgetItem* node = NodeOf(id)) setCurrentItem(node);
  if (lists.SetMessageFolder(id)) messages_.RefreshShown();
  ShowFolderColumns(messages_.Grid(), id);
}

// Sets FolderId of the selected message rows to the folder, under the status text.
void FolderTree::DropMessages(std::int32_t folder) {
  MoveSelectedRows(messages_, "FolderId", folder, QT_TRANSLATE_NOOP("ListPages", "Moving messages"));
}

// The server deletes a folder's messages with it, and with them a help call whose only message is
// among them: the question says so, with the count of the messages.
QString FolderTree::DeleteQuestion(std::int32_t id) {
  // The count comes from the server under a status text; a refused call throws RefusalTold, which
  // leaves DeleteFolder before anything is deleted. Counts of 0, 1 and more pick the three
  // wordings.
  Desk& desk = messages_.TheDesk();
  std::int32_t count = 0;
  messages_.WithStatus(QT_TRANSLATE_NOOP("ListPages", "Getting messages"), [&] {
    contract::TResultCode code{};
    desk.access.Service().GetFolderMessagesDA(desk.access.Token(), id, 1, 1, "", nullptr, count, code);
    if (!desk.check(code)) throw RefusalTold("The folder's messages were not counted");
  });
  const QString name = FolderName(id);
  if (count == 0)
    return ListPagesText(QT_TRANSLATE_NOOP("ListPages", "Are you sure you want to delete the empty folder \"%1\"?")).arg(name);
  if (count == 1)
    return ListPagesText(QT_TRANSLATE_NOOP("ListPages",
                                           "Are you sure you want to delete the folder \"%1\" and the message in it? "
                                           "When it is the only message of a help call, the call is deleted too."))
        .arg(name);
  return ListPagesText(QT_TRANSLATE_NOOP("ListPages",
                                         "Are you sure you want to delete the folder \"%1\" and the %2 messages in it? "
                                         "A help call whose only message is among them is deleted too."))
      .arg(name)
      .arg(count);
}

// popup_folder_ is cleared first, so a later toolbar Delete acts on the shown folder. A fixed id,
// a folder no longer in the list, a declined question or a failed send ends it here. After a
// delete the Inbox is chosen, named and bound to the list's Delete, and the messages speaker is
// run.
void FolderTree::DeleteFolder(std::int32_t id) {
  popup_folder_ = 0;
  ServerList& folders = messages_.TheDesk().lists.List("refFolders");
  ListTableModel& rows = folders.Model();
  const std::optional<std::size_t> found = id > 0 ? rows.Table().Locate("Id", data::Value(id)) : std::nullopt;
  if (!found || !messages_.WindowPrompts().AskConfirm(DeleteQuestion(id))) return;
  bool deleted = false;
  messages_.WithStatus(QT_TRANSLATE_NOOP("ListPages", "Deleting folder"), [&] {
    deleted = SendRowChanges(folders, [&](ListTableModel& model) { model.DeleteRow(static_cast<int>(*found)); });
  });
  if (!deleted) return;
  messages_.TheDesk().lists.SetMessageFolder(kInboxFolder);
  messages_.Window().SetHeaderText(DeskhubPage::kMessages, ListPagesText(kFixedFolders[0].text));
  // The folders, the Inbox, and the help calls that went with the messages.
  messages_.Window().SpeakWithStatus("spkMessages", ListPagesText(QT_TRANSLATE_NOOP("ListPages", "Getting messages")));
  messages_.Window().BindDelete(DeskhubPage::kMessages, messages_.Command("actDelete"));
  if (QTreeWidgetItem* inbox = NodeOf(kInboxFolder)) setCurrentItem(inbox);
}

void FolderTree::PopUp(const QPoint& point) {
  QTreeWidgetItem* node = itemAt(point);
  // A click on empty space leaves 0, so only actNewFolder and actWhatsThis are offered; Rename and
  // Delete need a user folder's id above 0.
  popup_folder_ = node != nullptr ? FolderOf(node) : 0;
  const bool user_folder = popup_folder_ > 0;
  QMenu menu(this);
  menu.addAction(messages_.Window().Command("actNewFolder"));
  if (user_folder) {
    menu.addAction(rename_);
    menu.addSeparator();
    menu.addAction(delete_);
  }
  menu.addSeparator();
  menu.addAction(messages_.Window().Command("actWhatsThis"));
  menu.exec(viewport()->mapToGlobal(point));  // the chosen command ran before it returns
  popup_folder_ = 0;                          // the toolbar's Delete acts on the folder shown
}

// A drop needs a node under the mouse and a drag from this grid's own list, matched by its
// subscriber name; the fixed folders take drops like any other.
bool FolderTree::AcceptsDrop(QDropEvent* event) const {
  return itemAt(event->position().toPoint()) != nullptr &&
         DraggedList(event->mimeData()) == QString::fromStdString(messages_.Grid().List().Definition().subscriber);
}

void FolderTree::dragEnterEvent(QDragEnterEvent* event) {
  // At entry any drag that names a list is accepted; dragMoveEvent then narrows it to the drops
  // AcceptsDrop allows.
  if (DraggedList(event->mimeData()).isEmpty()) return event->ignore();
  event->acceptProposedAction();
}

void FolderTree::dragMoveEvent(QDragMoveEvent* event) {
  if (AcceptsDrop(event))
    event->acceptProposedAction();
  else
    event->ignore();
}

void FolderTree::dropEvent(QDropEvent* event) {
  if (!AcceptsDrop(event)) return event->ignore();
  // The target folder is read from the node before the drop is accepted.
  const std::int32_t folder = FolderOf(itemAt(event->position().toPoint()));
  event->acceptProposedAction();
  RunShowingErrors(messages_.WindowPrompts(), [&] {
    DropMessages(folder);
    return true;
  });
}

void FolderTree::Retranslate() {
  rename_->setText(ListPagesText(QT_TRANSLATE_NOOP("ListPages", "Rename Folder")));
  rename_->setToolTip(ListPagesText(QT_TRANSLATE_NOOP("ListPages", "Rename the selected folder")));
  delete_->setText(ListPagesText(QT_TRANSLATE_NOOP("ListPages", "Delete Folder")));
  delete_->setToolTip(ListPagesText(QT_TRANSLATE_NOOP("ListPages", "Delete the selected message folder")));
  // The tree is rebuilt only once the folder list is open, so the call from the constructor leaves
  // it empty until the first reset of that list.
  if (messages_.TheDesk().lists.List("refFolders").Model().IsOpen()) {
    LoadTree();
    // The main window put back its own title: the folder's name is the page's.
    messages_.Window().SetHeaderText(DeskhubPage::kMessages, FolderName(messages_.TheDesk().lists.selections.message_folder));
  }
}

void FolderTree::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) Retranslate();
  QTreeWidget::changeEvent(event);
}

}  // namespace vex::client
