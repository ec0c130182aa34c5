/*
 * Shows a two-column tree of categories whose hidden second column keeps each node's key as text.
 * SetFields and SetExtraNode must come before LoadTree, which rebuilds the whole tree from a table
 * through CategoryForest. A click remembers the node's key and emits CategorySelected.
 * SelectCategory reloads the tree and selects the remembered key again.
 */
#include "client/shell/listviews/category_tree_view.h"

#include <QStyle>
#include <stdexcept>

namespace vex::client {

namespace {
enum CategoryColumn { kText = 0, kKey };
}  // namespace

CategoryTreeView::CategoryTreeView(QWidget* parent) : QTreeWidget(parent), extra_text_(tr("Unpublished")) {
  setColumnCount(2);
  setHeaderHidden(true);
  hideColumn(kKey);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  // Only a mouse click updates the remembered key; keyboard moves and the setCurrentItem in
  // SelectCategory leave it as it was.
  connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* node) {
    selected_ = NodeKey(node);
    emit CategorySelected(selected_, NodeText(node));
  });
}

void CategoryTreeView::SetExtraNode(std::int32_t key, const QString& text) {
  extra_key_ = key;
  extra_text_ = text;
}

void CategoryTreeView::SetFields(std::string key, std::string parent, std::string text) {
  key_field_ = std::move(key);
  parent_field_ = std::move(parent);
  text_field_ = std::move(text);
}

// AddNodes recurses through the children. A null parent makes top-level items, and the tree or the
// parent item owns each new item.
void CategoryTreeView::AddNodes(QTreeWidgetItem* parent, const std::vector<CategoryNode>& nodes) {
  for (const CategoryNode& node : nodes) {
    auto* item = parent == nullptr ? new QTreeWidgetItem(this) : new QTreeWidgetItem(parent);
    item->setText(kText, QString::fromStdString(node.text));
    item->setText(kKey, QString::number(node.key));
    item->setIcon(kText, style()->standardIcon(node.is_extra ? QStyle::SP_FileIcon : QStyle::SP_DirIcon));
    AddNodes(item, node.children);
  }
}

void CategoryTreeView::LoadTree(const data::ClientTable* categories) {
  // Updates stay off while the tree is rebuilt, and a null table leaves the tree empty.
  setUpdatesEnabled(false);
  clear();
  if (categories != nullptr) {
    AddNodes(nullptr, CategoryForest(CategoryRowsOf(*categories, key_field_, parent_field_, text_field_), extra_key_,
                                     extra_text_.toStdString()));
    expandAll();
  }
  setUpdatesEnabled(true);
}

void CategoryTreeView::SelectCategory(const data::ClientTable* categories) {
  LoadTree(categories);
  // The first node with the remembered key becomes current; if no node has it, nothing here
  // changes the current node.
  for (QTreeWidgetItemIterator node(this); *node != nullptr; ++node) {
    if (NodeKey(*node) == selected_) {
      setCurrentItem(*node);
      return;
    }
  }
}

std::int32_t CategoryTreeView::NodeKey(const QTreeWidgetItem* node) {
  if (node == nullptr) throw std::invalid_argument("Node not assigned");
  // A key column that holds no number reads as 0.
  return node->text(kKey).toInt();
}

QString CategoryTreeView::NodeText(const QTreeWidgetItem* node) {
  if (node == nullptr) throw std::invalid_argument("Node not assigned");
  return node->text(kText);
}

}  // namespace vex::client
