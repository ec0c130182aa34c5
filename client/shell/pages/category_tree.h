// The knowledge-base categories beside the Articles page's list, headed by "Unpublished" (-1). A
// click shows the category's articles; articles dragged onto a category move there; the pop-up
// menu makes, renames and deletes categories (the dialogs through the window openers
// "new-category" and "rename-category"). The tree follows the category list's reloads.
#pragma once

#include "client/shell/listviews/category_tree_view.h"

class QAction;

namespace vex::client {

class ListPage;

inline constexpr std::int32_t kUnpublishedCategory = -1;

class ArticleCategoryTree : public CategoryTreeView {
  Q_OBJECT

 public:
  // The Articles page outlives the tree.
  explicit ArticleCategoryTree(ListPage& articles, QWidget* parent = nullptr);

  // Builds the nodes again and focuses the chosen category's.
  void Rebuild();
  // The category's articles shown, under its name in the page's header; the toolbar's Delete
  // deletes the category, or the articles among the unpublished ones.
  void ChooseCategory(std::int32_t id, const QString& text);
  // The drop: the selected articles moved into the category.
  void DropArticles(std::int32_t category);
  // After the question, the category deleted on the server and "Unpublished" chosen; the
  // unpublished node, or a category no longer listed, deletes nothing.
  void DeleteCategory(std::int32_t id);

  QTreeWidgetItem* NodeOf(std::int32_t category) const;

 protected:
  void changeEvent(QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void PopUp(const QPoint& point);
  void Retranslate();
  bool AcceptsDrop(QDropEvent* event) const;

  ListPage& articles_;
  QAction* rename_;
  QAction* delete_;
  std::int32_t popup_category_ = 0;  // the node the pop-up menu opened for; 0 for none
};

}  // namespace vex::client
