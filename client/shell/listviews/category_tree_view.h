// The knowledge-base categories as a fully expanded tree headed by the node for items without a
// category; a click reports the category chosen.
#pragma once

#include <QTreeWidget>

#include "client/shell/lists/category_forest.h"

namespace vex::client {

class CategoryTreeView : public QTreeWidget {
  Q_OBJECT

 public:
  explicit CategoryTreeView(QWidget* parent = nullptr);

  // "Unpublished" (-1) by default; the help call window's is "Unassigned" (-2).
  void SetExtraNode(std::int32_t key, const QString& text);
  void SetFields(std::string key, std::string parent, std::string text);

  // Rebuilds every node from the category list; none (a closed list) leaves no node.
  void LoadTree(const data::ClientTable* categories);
  // Rebuilds, then focuses the node of the selected category (none when it no longer exists).
  void SelectCategory(const data::ClientTable* categories);
  std::int32_t SelectedCategory() const { return selected_; }

  // Raises std::invalid_argument "Node not assigned" for none.
  static std::int32_t NodeKey(const QTreeWidgetItem* node);
  static QString NodeText(const QTreeWidgetItem* node);

 signals:
  void CategorySelected(std::int32_t key, const QString& text);

 private:
  void AddNodes(QTreeWidgetItem* parent, const std::vector<CategoryNode>& nodes);

  std::int32_t extra_key_ = -1;
  QString extra_text_;
  std::string key_field_ = "Id", parent_field_ = "ParentId", text_field_ = "Category";
  std::int32_t selected_ = -1;
};

}  // namespace vex::client
