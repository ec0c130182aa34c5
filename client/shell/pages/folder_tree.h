// The message folders beside the Messages page's list: Inbox, Sent Items and Drafts, then the
// user's folders, each in bold with its pending count while it holds unhandled messages. A click
// shows the folder's messages; messages dragged onto a folder move there; the pop-up menu makes,
// renames and deletes folders (the dialogs through the window openers "new-folder" and
// "rename-folder"). The tree follows the folder list: it is built again whenever that reloads.
#pragma once

#include <QTreeWidget>
#include <vector>

#include "client/shell/lists/list_table_model.h"

class QAction;

namespace vex::client {

class ListPage;

inline constexpr std::int32_t kInboxFolder = -1;
inline constexpr std::int32_t kSentItemsFolder = -2;
inline constexpr std::int32_t kDraftsFolder = -3;

struct FolderNode {
  std::int32_t id = 0;
  QString text;  // the fixed folders' English names, the user folders' descriptions
  int pending = 0;
  bool user_folder = false;
};

// The three fixed folders, then each folder row with an id above 0 in the list's order; each
// pending count from the row of the node's id (0 without one).
std::vector<FolderNode> FolderNodes(const ListTableModel& folders);

class FolderTree : public QTreeWidget {
  Q_OBJECT

 public:
  // The Messages page outlives the tree.
  explicit FolderTree(ListPage& messages, QWidget* parent = nullptr);

  // Builds the nodes again and selects the chosen folder's.
  void LoadTree();
  // The folder's messages shown, under its name in the page's header; the toolbar's Delete deletes
  // a user folder, and the messages in a fixed one.
  void SelectFolder(std::int32_t id);
  // The drop: the selected messages moved into the folder.
  void DropMessages(std::int32_t folder);
  // After the question, which says what goes with the folder, the user folder's row deleted on
  // the server, the Inbox chosen and the lists of messages and help calls read again; a fixed
  // folder, or one no longer listed, deletes nothing.
  void DeleteFolder(std::int32_t id);

  QTreeWidgetItem* NodeOf(std::int32_t folder) const;
  static std::int32_t FolderOf(const QTreeWidgetItem* node);

 protected:
  void changeEvent(QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void PopUp(const QPoint& point);
  void Retranslate();
  QString FolderName(std::int32_t id) const;
  QString DeleteQuestion(std::int32_t id);
  bool AcceptsDrop(QDropEvent* event) const;

  ListPage& messages_;
  QAction* rename_;
  QAction* delete_;
  std::int32_t popup_folder_ = 0;  // the node the pop-up menu opened for
};

}  // namespace vex::client
