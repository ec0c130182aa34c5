/*
 * Wraps the Messages and Articles pages in a splitter with the folder or category tree on the
 * left; every other page's content comes back unchanged.
 */
#include "client/shell/pages/page_trees.h"

#include <QSplitter>

#include "client/shell/pages/category_tree.h"
#include "client/shell/pages/folder_tree.h"

namespace vex::client {

MainWindow::PageContent PageWithTree(ListPage& page) {
  MainWindow::PageContent content = page.Content();
  const DeskhubPage kind = page.Descriptor().page;
  if (kind != DeskhubPage::kMessages && kind != DeskhubPage::kArticles) return content;
  auto* splitter = new QSplitter;
  splitter->setObjectName(kind == DeskhubPage::kMessages ? "splitFolders" : "splitCategories");
  QWidget* tree =
      kind == DeskhubPage::kMessages ? static_cast<QWidget*>(new FolderTree(page)) : new ArticleCategoryTree(page);
  splitter->addWidget(tree);
  splitter->addWidget(&page);
  // Only the page grows when the splitter widens; the tree starts at 180 pixels beside 800 for the
  // page.
  splitter->setStretchFactor(1, 1);
  splitter->setSizes({180, 800});
  content.view = splitter;
  return content;
}

}  // namespace vex::client
