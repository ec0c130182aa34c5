// The knowledge-base category of an item as a read-only box whose drop-down is the category tree,
// headed by the node for items without a category: a click opens the tree as wide as the box,
// and choosing a node reports its key (the extra node's too).
#pragma once

#include <QLineEdit>

#include "client/shell/lists/server_list.h"
#include "client/shell/listviews/category_tree_view.h"

class QFrame;

namespace vex::client {

class CategoryBox : public QLineEdit {
  Q_OBJECT

 public:
  // The list of categories outlives the box; it is loaded when the tree first opens.
  explicit CategoryBox(ServerList& categories, QWidget* parent = nullptr);

  // The node for items without a category ("Unassigned" -2, "Unpublished" -1).
  void SetExtraNode(std::int32_t key, const QString& text);
  CategoryTreeView& Tree() { return *tree_; }

  void OpenTree();

 signals:
  void CategoryChosen(std::int32_t key, const QString& text);

 protected:
  void mousePressEvent(QMouseEvent* event) override;

 private:
  ServerList& categories_;
  QFrame* popup_;
  CategoryTreeView* tree_;
};

}  // namespace vex::client
