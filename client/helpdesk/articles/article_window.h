// The record window of one knowledge-base article: its subject, its category (the tree headed by
// "Unpublished") and its question and answer, both HTML shown read-only in views that load
// nothing from outside and edited, one at a time, in the HTML editor window. Saved through
// UpdateData; printed with the article's pictures fetched over http or https only.
#pragma once

#include <functional>

#include "client/helpdesk/common/category_box.h"
#include "client/helpdesk/common/safe_html_view.h"
#include "client/shell/lists/desk.h"
#include "client/shell/windows/field_editors.h"
#include "client/shell/windows/record_window.h"
#include "vex/lib/editor_owners.h"

class QLabel;
class QPushButton;

namespace vex::client {

class HtmlEditorWindow;

class ArticleWindow : public RecordWindow, public lib::IHTMLEditorImplementor {
  Q_OBJECT

 public:
  // The category of articles without one.
  static constexpr std::int32_t kUnpublished = -1;

  static ArticleWindow* Open(Desk& desk, std::int32_t id);
  // A new article in the category.
  static ArticleWindow* NewArticle(Desk& desk, std::int32_t category);
  // A new unpublished article written from a message: its subject, the answered message as the
  // question and the reply as the article.
  static ArticleWindow* NewArticleFrom(Desk& desk, const QString& subject, const QString& question,
                                       const QString& article);

  QString QuestionHtml() const;
  QString ArticleHtml() const;

  // Hands the part ("Question" or "Article") to the HTML editor, shown beside this window.
  void EditPart(const char* field);
  // The editor's save: the edited document's body part becomes the part being edited.
  void SetHTML(const std::string& html) override;
  void EditorClosed() override;

 protected:
  QString Caption() const override;
  data::Fields NewItemFields() const override;
  void ShowItem() override;
  bool CanSave() override;
  bool SaveItem() override;
  void OpenNewItem() override;
  QString ItemReport() const override;
  std::unique_ptr<QTextDocument> ReportDocument() override;
  QString HelpTopic() const override { return "ArticleDetails"; }
  void Retranslate() override;

 private:
  explicit ArticleWindow(Desk& desk);
  // A new article of the category, `fill` putting in what it starts with.
  static ArticleWindow* CreateArticle(Desk& desk, std::int32_t category,
                                      const std::function<void(ArticleWindow&)>& fill = {});

  void ChooseCategory(std::int32_t key);
  void ShowCategory();
  void DeleteArticle();
  void ArticlesChanged();
  void SetHtml(const char* field, std::string_view html);

  Desk& desk_;
  FieldEditors* fields_;
  QLabel* category_caption_;
  CategoryBox* category_;
  QLabel* question_caption_;
  QPushButton* edit_question_;
  SafeHtmlView* question_;
  QLabel* article_caption_;
  QPushButton* edit_article_;
  SafeHtmlView* article_;
  // Made on first use, a child of this window; the part it edits, none between edits.
  HtmlEditorWindow* editor_ = nullptr;
  const char* edit_target_ = nullptr;
};

}  // namespace vex::client
