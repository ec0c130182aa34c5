/*
 * Keeps a tree of article categories beside the Articles list. It builds its nodes from the table
 * of the "refCategories" list plus an extra "Unpublished" node, and rebuilds whenever that list's
 * model resets. Choosing a node sets the page header and rebinds the window's Delete to either the
 * article delete or the tree's own category delete. The pop-up menu stores the clicked node in
 * popup_category_; rename and delete read it while menu.exec runs, and it is cleared afterwards. A
 * drop is taken only when the dragged list is the article grid's own, and it moves the selected
 * rows by writing their CategoryId.
 */
#include "client/shell/pages/category_tree.h"

#include <QAction>
#include <QDropEvent>
#include <QEvent>
#include <QMenu>

#include "client/shell/pages/list_page.h"
#include "client/shell/pages/page_texts.h"
#include "client/shell/pages/row_changes.h"
#include "client/shell/windows/busy_action.h"

namespace vex::client {
namespace {

// Null while the category list's model is not open; LoadTree is then handed null rather than a
// table.
const data::ClientTable* Categories(Desk& desk) {
  const ListTableModel& model = desk.lists.List("refCategories").Model();
  return model.IsOpen() ? &model.Table() : nullptr;
}

}  // namespace

ArticleCategoryTree::ArticleCategoryTree(ListPage& articles, QWidget* parent)
    : CategoryTreeView(parent), articles_(articles), rename_(new QAction(this)), delete_(new QAction(this)) {
  setObjectName("treeArticles");
  setAcceptDrops(true);
  setContextMenuPolicy(Qt::CustomContextMenu);
  rename_->setObjectName("actRenameCategory");
  delete_->setObjectName("actDeleteCategory");
  // Lets the article grid's rows be dragged, so they can be dropped onto this tree.
  EnableRowDrag(articles_.Grid());
  Desk& desk = articles_.TheDesk();
  // Every tree action runs inside RunShowingErrors with the window's prompts; the action itself
  // returns nothing, so the wrapper returns true once it finishes.
  auto run = [this](const std::function<void()>& action) {
    RunShowingErrors(articles_.WindowPrompts(), [&] {
      action();
      return true;
    });
  };
  // The new category is created under the category currently chosen in the selections. desk is
  // captured by reference, so it must outlive this window handler.
  articles_.Window().Handle("actNewCategory", [&desk] {
    desk.openers.CreateFor("new-category", {"qmCategories", desk.lists.selections.article_category, {}});
  });
  // rename_ is added only to the pop-up menu, so popup_category_ holds the clicked node when this
  // fires.
  connect(rename_, &QAction::triggered, this,
          [this, run, &desk] { run([&] { desk.openers.Open("rename-category", popup_category_); }); });
  // From the pop-up menu the node it opened for; from the toolbar the category shown.
  connect(delete_, &QAction::triggered, this, [this, run] {
    run([this] {
      DeleteCategory(popup_category_ != 0 ? popup_category_ : articles_.TheDesk().lists.selections.article_category);
    });
  });
  connect(this, &QWidget::customContextMenuRequested, this, &ArticleCategoryTree::PopUp);
  connect(this, &CategoryTreeView::CategorySelected, this,
          [this, run](std::int32_t id, const QString& text) { run([&] { ChooseCategory(id, text); }); });
  // Any reset of the category model, such as a reload, rebuilds the nodes.
  connect(&desk.lists.List("refCategories").Model(), &QAbstractItemModel::modelReset, this,
          &ArticleCategoryTree::Rebuild);
  Retranslate();
}

QTreeWidgetItem* ArticleCategoryTree::NodeOf(std::int32_t category) const {
  // Walks every node in the tree and returns the first whose key matches, or null. The const_cast
  // is needed because the iterator takes a non-const tree.
  for (QTreeWidgetItemIterator node(const_cast<ArticleCategoryTree*>(this)); *node != nullptr; ++node)
    if (NodeKey(*node) == category) return *node;
  return nullptr;
}

void ArticleCategoryTree::Rebuild() {
  // Blocks the tree's signals, CategorySelected among them, until Rebuild returns. Rebuilding and
  // setting the current node therefore do not run ChooseCategory again or refresh the articles.
  const QSignalBlocker quiet(this);
  LoadTree(Categories(articles_.TheDesk()));
  const std::int32_t category = articles_.TheDesk().lists.selections.article_category;
  // A selection of 0 means none, so "Unpublished" is focused. If no node has the key, the current
  // item is left as LoadTree set it.
  if (QTreeWidgetItem* chosen = NodeOf(category != 0 ? category : kUnpublishedCategory)) setCurrentItem(chosen);
}

void ArticleCategoryTree::ChooseCategory(std::int32_t id, const QString& text) {
  MainWindow& window = articles_.Window();
  window.SetHeaderText(DeskhubPage::kArticles, text);
  window.BindDelete(DeskhubPage::kArticles, id == kUnpublishedCategory ? articles_.Command("actDelete") : delete_);
  if (QTreeWidgetItem* node = NodeOf(id)) setCurrentItem(node);
  // The article list is refreshed only when SetArticleCategory returns true.
  if (articles_.TheDesk().lists.SetArticleCategory(id)) articles_.RefreshShown();
}

void ArticleCategoryTree::DropArticles(std::int32_t category) {
  MoveSelectedRows(articles_, "CategoryId", category, QT_TRANSLATE_NOOP("ListPages", "Moving articles"));
}

void ArticleCategoryTree::DeleteCategory(std::int32_t id) {
  // Cleared first, so a later toolbar Delete acts on the shown category even when this returns
  // early.
  popup_category_ = 0;
  ServerList& categories = articles_.TheDesk().lists.List("refCategories");
  ListTableModel& rows = categories.Model();
  // "Unpublished" is never looked up, so it leaves found empty, just as an id missing from the
  // table does.
  const std::optional<std::size_t> found =
      id != kUnpublishedCategory ? rows.Table().Locate("Id", data::Value(id)) : std::nullopt;
  if (!found) return;
  if (!articles_.WindowPrompts().AskConfirm(
          ListPagesText(QT_TRANSLATE_NOOP("ListPages", "Are you sure you want to delete the selected category?"))))
    return;
  // Stays false unless SendRowChanges reports success; in that case nothing after this runs.
  bool deleted = false;
  articles_.WithStatus(QT_TRANSLATE_NOOP("ListPages", "Deleting category"), [&] {
    deleted = SendRowChanges(categories, [&](ListTableModel& model) { model.DeleteRow(static_cast<int>(*found)); });
  });
  if (!deleted) return;
  // The Unpublished category is set before Rebuild, so Rebuild focuses that node. The refresh that
  // follows does not depend on SetArticleCategory's result.
  articles_.TheDesk().lists.SetArticleCategory(kUnpublishedCategory);
  Rebuild();
  articles_.Window().SetHeaderText(DeskhubPage::kArticles, ListPagesText(QT_TRANSLATE_NOOP("ListPages", "Unpublished")));
  articles_.WithStatus(QT_TRANSLATE_NOOP("ListPages", "Getting articles"), [this] { articles_.RefreshShown(); });
  articles_.Window().BindDelete(DeskhubPage::kArticles, articles_.Command("actDelete"));
}

void ArticleCategoryTree::PopUp(const QPoint& point) {
  QTreeWidgetItem* node = itemAt(point);
  // 0 when the click was on empty space; "Unpublished" keeps its key of -1.
  popup_category_ = node != nullptr ? NodeKey(node) : 0;
  QMenu menu(this);
  menu.addAction(articles_.Window().Command("actNewCategory"));
  // New Category and What's This are always offered; Rename and Delete appear only for a real
  // category node.
  if (node != nullptr && popup_category_ != kUnpublishedCategory) {
    menu.addAction(rename_);
    menu.addSeparator();
    menu.addAction(delete_);
  }
  menu.addSeparator();
  menu.addAction(articles_.Window().Command("actWhatsThis"));
  menu.exec(viewport()->mapToGlobal(point));  // the chosen command ran before it returns
  popup_category_ = 0;                        // the toolbar's Delete acts on the category shown
}

bool ArticleCategoryTree::AcceptsDrop(QDropEvent* event) const {
  // Entering accepts any list drag, but a move or a drop needs a node under the cursor and the
  // dragged list must be the article grid's subscriber. Drags from other lists are therefore
  // refused here.
  return itemAt(event->position().toPoint()) != nullptr &&
         DraggedList(event->mimeData()) == QString::fromStdString(articles_.Grid().List().Definition().subscriber);
}

void ArticleCategoryTree::dragEnterEvent(QDragEnterEvent* event) {
  if (DraggedList(event->mimeData()).isEmpty()) return event->ignore();
  event->acceptProposedAction();
}

void ArticleCategoryTree::dragMoveEvent(QDragMoveEvent* event) {
  if (AcceptsDrop(event))
    event->acceptProposedAction();
  else
    event->ignore();
}

void ArticleCategoryTree::dropEvent(QDropEvent* event) {
  if (!AcceptsDrop(event)) return event->ignore();
  // itemAt is non-null here because AcceptsDrop checked it.
  const std::int32_t category = NodeKey(itemAt(event->position().toPoint()));
  event->acceptProposedAction();
  RunShowingErrors(articles_.WindowPrompts(), [&] {
    DropArticles(category);
    return true;
  });
}

void ArticleCategoryTree::Retranslate() {
  // The constructor also calls this, so the first build of the nodes and the "Unpublished" text
  // both come from here.
  SetExtraNode(kUnpublishedCategory, ListPagesText(QT_TRANSLATE_NOOP("ListPages", "Unpublished")));
  rename_->setText(ListPagesText(QT_TRANSLATE_NOOP("ListPages", "Rename Category")));
  rename_->setToolTip(ListPagesText(QT_TRANSLATE_NOOP("ListPages", "Rename the selected category")));
  delete_->setText(ListPagesText(QT_TRANSLATE_NOOP("ListPages", "Delete Category")));
  delete_->setToolTip(ListPagesText(QT_TRANSLATE_NOOP("ListPages", "Delete the selected category")));
  Rebuild();
  // The main window put back its own title: the category's name is the page's.
  if (currentItem() != nullptr) articles_.Window().SetHeaderText(DeskhubPage::kArticles, currentItem()->text(0));
}

void ArticleCategoryTree::changeEvent(QEvent* event) {
  // Every event, including a language change, is also passed on to the base class.
  if (event->type() == QEvent::LanguageChange) Retranslate();
  CategoryTreeView::changeEvent(event);
}

}  // namespace vex::client
