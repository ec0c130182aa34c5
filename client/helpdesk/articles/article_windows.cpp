#include "client/helpdesk/articles/article_windows.h"

#include "client/helpdesk/articles/article_window.h"

namespace vex::client {

void RegisterArticleWindows(Desk& desk) {
  desk.openers.Register(
      "qmArticles",
      {.open = [&desk](std::int32_t id) { ArticleWindow::Open(desk, id); },
       // In the category the main window shows; none chosen yet is "Unpublished".
       .create = [&desk] {
         const std::int32_t category = desk.lists.selections.article_category;
         ArticleWindow::NewArticle(desk, category > 0 ? category : ArticleWindow::kUnpublished);
       }});
}

}  // namespace vex::client
