/*
 * Builds and drives the record window for one knowledge-base article. The record is fetched with
 * GetArticleDA and saved with UpdateData, and ShowItem fills the subject editor, the category box
 * and the two read-only HTML views from the item. The question and article parts are edited one at
 * a time in a shared HtmlEditorWindow: EditPart records which field is the target, the editor
 * hands its result back through SetHTML, and EditorClosed clears the target. HTML that the window
 * puts into the item goes through SetHtml's allow-list filter, and a successful save or delete
 * refreshes the article list when it is loaded.
 */
#include "client/helpdesk/articles/article_window.h"

#include <QDateTime>
#include <QFormLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "client/helpdesk/articles/article_html.h"
#include "client/helpdesk/articles/report_pictures.h"
#include "client/helpdesk/htmleditor/html_editor_window.h"
#include "client/shell/lists/desk_lookups.h"
#include "client/shell/lists/list_table_model.h"
#include "client/shell/windows/guarded_document.h"
#include "vex/lib/safe_html.h"

namespace vex::client {
namespace {

// The pair RecordWindow uses to fetch one article by id and to send its changes; Open reuses the
// fetch half.
RecordOperations ArticleOperations() {
  return {[](contract::IVexService& service, const std::string& token, std::int32_t id, contract::TResultCode& code) {
            return service.GetArticleDA(token, id, code);
          },
          [](contract::IVexService& service, const std::string& token, const rpc::Binary* delta,
             contract::TResultCode& code) { return service.UpdateData(token, delta, code); }};
}

// A field as text, empty when it is null or not a string, so a new article's unset question shows
// as an empty view.
QString FieldString(const RecordItem& item, const char* field) {
  const data::Value& value = item.Get(field);
  return value.Holds<std::string>() ? QString::fromStdString(value.AsString()) : QString();
}

}  // namespace

ArticleWindow::ArticleWindow(Desk& desk)
    : RecordWindow("frmArticleDetails", desk.access, desk.check, "Articles", ArticleOperations()),
      desk_(desk),
      fields_(new FieldEditors(Item().Table(), "ArticleWindow", this)),
      category_caption_(new QLabel),
      category_(new CategoryBox(desk.lists.List("refCategories"))),
      question_caption_(new QLabel),
      edit_question_(new QPushButton),
      question_(new SafeHtmlView(Prompts())),
      article_caption_(new QLabel),
      edit_article_(new QPushButton),
      article_(new SafeHtmlView(Prompts())) {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  auto* form = new QFormLayout;
  fields_->Line(*form, "txtSubject", "Subject", QT_TRANSLATE_NOOP("ArticleWindow", "Subject"), 255,
                QT_TRANSLATE_NOOP("ArticleWindow", "The subject of the article, as the FAQ lists it"));
  category_->setObjectName("txtCategory");
  category_caption_->setBuddy(category_);
  form->addRow(category_caption_, category_);
  layout->addLayout(form);
  question_->setObjectName("txtQuestion");
  article_->setObjectName("txtArticle");
  // Each heading is a caption, stretched to fill the row, to the left of its Edit button.
  const auto heading = [layout](QLabel* caption, QPushButton* edit) {
    auto* row = new QHBoxLayout;
    row->addWidget(caption, 1);
    row->addWidget(edit);
    layout->addLayout(row);
  };
  edit_question_->setObjectName("btnEditQuestion");
  edit_article_->setObjectName("btnEditArticle");
  heading(question_caption_, edit_question_);
  // Stretch 1 here and 2 for the article view give the article twice the question's share of the
  // spare height.
  layout->addWidget(question_, 1);
  heading(article_caption_, edit_article_);
  layout->addWidget(article_, 2);
  connect(edit_question_, &QPushButton::clicked, this, [this] { EditPart("Question"); });
  connect(edit_article_, &QPushButton::clicked, this, [this] { EditPart("Article"); });
  setCentralWidget(page);
  resize(760, 640);
  // Visible at first; ShowItem hides it again while the item is new.
  DeleteAction()->setVisible(true);
  connect(DeleteAction(), &QAction::triggered, this, &ArticleWindow::DeleteArticle);
  connect(category_, &CategoryBox::CategoryChosen, this, [this](std::int32_t key) { ChooseCategory(key); });
}

ArticleWindow* ArticleWindow::Open(Desk& desk, std::int32_t id) {
  return OpenItem<ArticleWindow>(desk.access, id, ArticleOperations().fetch, [&] { return new ArticleWindow(desk); });
}

ArticleWindow* ArticleWindow::CreateArticle(Desk& desk, std::int32_t category,
                                            const std::function<void(ArticleWindow&)>& fill) {
  return CreateNew<ArticleWindow>([&] { return new ArticleWindow(desk); },
                                  [&](ArticleWindow& window) {
                                    // The category and a display order of 0 are set before fill
                                    // runs, so fill may overwrite them.
                                    window.Item().Set("CategoryId", category);
                                    window.Item().Set("DisplayOrder", 0);
                                    if (fill) fill(window);
                                  });
}

ArticleWindow* ArticleWindow::NewArticle(Desk& desk, std::int32_t category) { return CreateArticle(desk, category); }

ArticleWindow* ArticleWindow::NewArticleFrom(Desk& desk, const QString& subject, const QString& question,
                                             const QString& article) {
  // An article made from a message starts as kUnpublished, shown as "Unpublished" until a category
  // is chosen.
  return CreateArticle(desk, kUnpublished, [&](ArticleWindow& window) {
    window.Item().Set("Subject", subject.toStdString());
    window.SetHtml("Question", question.toStdString());
    window.SetHtml("Article", article.toStdString());
  });
}

void ArticleWindow::SetHtml(const char* field, std::string_view html) {
  // Whatever becomes part of an article (a received mail, a reply, an editor's save) keeps only
  // what the allow-list admits, as the body part an article stores.
  Item().Set(field, lib::SafeHtml(html, lib::HtmlPart::kBody));
}

void ArticleWindow::EditPart(const char* field) {
  // One editor serves both parts; it is made on the first edit and reused after that.
  if (editor_ == nullptr) editor_ = new HtmlEditorWindow(Access(), this);
  // The target is set before Edit, since SetHTML writes to whichever field it names.
  edit_target_ = field;
  editor_->Edit(this, FieldString(Item(), field), 0);
  editor_->show();
  editor_->raise();
  editor_->activateWindow();
}

void ArticleWindow::SetHTML(const std::string& html) {
  // A save arriving after EditorClosed has no target and is dropped.
  if (edit_target_ == nullptr) return;
  SetHtml(edit_target_, html);
  (edit_target_ == std::string_view("Question") ? question_ : article_)->ShowHtml(FieldString(Item(), edit_target_));
}

void ArticleWindow::EditorClosed() {
  edit_target_ = nullptr;
  raise();
  activateWindow();
}

QString ArticleWindow::QuestionHtml() const { return FieldString(Item(), "Question"); }
QString ArticleWindow::ArticleHtml() const { return FieldString(Item(), "Article"); }

QString ArticleWindow::Caption() const {
  // A table with no row yet has no subject to read; an empty subject falls back to the generic
  // title.
  const QString subject = Item().Table().RowCount() > 0 ? FieldString(Item(), "Subject") : QString();
  return subject.isEmpty() ? tr("Article Details") : subject;
}

data::Fields ArticleWindow::NewItemFields() const {
  using data::FieldType;
  // Id is the key; CategoryId, Subject and DisplayOrder are required, which is why CreateArticle
  // sets the category and order, and Subject's 255 matches the subject editor's limit.
  return {{"Id", FieldType::kInt32, 0, data::kFieldKey},
          {"OwnerId", FieldType::kInt32},
          {"CategoryId", FieldType::kInt32, 0, data::kFieldRequired},
          {"DatePosted", FieldType::kDateTime},
          {"Subject", FieldType::kString, 255, data::kFieldRequired},
          {"Question", FieldType::kMemo},
          {"Article", FieldType::kMemo},
          {"DisplayOrder", FieldType::kInt32, 0, data::kFieldRequired}};
}

void ArticleWindow::ShowItem() {
  fields_->Show();
  ShowCategory();
  question_->ShowHtml(QuestionHtml());
  article_->ShowHtml(ArticleHtml());
  DeleteAction()->setVisible(!Item().IsNew());
}

void ArticleWindow::ShowCategory() {
  const data::Value& id = Item().Get("CategoryId");
  // A null category shows as Unpublished just as kUnpublished does, matching how OpenNewItem
  // treats a null category.
  if (id.IsNull() || id.AsInt32() == kUnpublished) {
    category_->setText(tr("Unpublished"));
    return;
  }
  category_->setText(QString::fromStdString(DeskLookups(desk_.lists).CategoryName(id)));
}

void ArticleWindow::ChooseCategory(std::int32_t key) {
  Item().Set("CategoryId", key);
  ShowCategory();
}

bool ArticleWindow::CanSave() { return HasText("Subject", "txtSubject", tr("You must enter a subject for the article")); }

bool ArticleWindow::SaveItem() {
  // The list is refreshed only after a successful save; a failed save returns false and leaves it
  // alone.
  if (!Item().Save()) return false;
  ArticlesChanged();
  return true;
}

void ArticleWindow::ArticlesChanged() {
  lib::RefreshSubscriber& articles = desk_.lists.List("refArticles").Subscriber();
  // Only a list that is already loaded is refreshed.
  if (articles.Loaded()) articles.Refresh();
}

void ArticleWindow::OpenNewItem() {
  const data::Value& category = Item().Get("CategoryId");
  // The new article takes the current one's category, or kUnpublished when it has none.
  NewArticle(desk_, category.IsNull() ? kUnpublished : category.AsInt32());
}

void ArticleWindow::DeleteArticle() {
  if (DeleteItem(tr("Are you sure you want to delete this article?"), tr("Deleting article"))) ArticlesChanged();
}

QString ArticleWindow::ItemReport() const {
  // The "Last updated" paragraph is written only when DatePosted converts to a valid date and
  // time.
  const QDateTime posted = ToQVariant(Item().Get("DatePosted")).toDateTime();
  // Subject and date are escaped as text, while question and article go in as HTML, only their
  // body content, so the report is one document without nested html and body elements.
  QString html = "<h2>" + FieldString(Item(), "Subject").toHtmlEscaped() + "</h2>";
  if (posted.isValid())
    html += "<p>" + tr("Last updated") + ": " +
            // The server's wall time, which names no zone.
            (QLocale().toString(posted.date(), QLocale::LongFormat) + " " +
             QLocale().toString(posted.time(), QLocale::ShortFormat))
                .toHtmlEscaped() +
            "</p>";
  html += QString::fromStdString(HtmlBodyContent(QuestionHtml().toStdString()));
  html += "<h3>" + tr("Article Details").toHtmlEscaped() + "</h3>";
  html += QString::fromStdString(HtmlBodyContent(ArticleHtml().toStdString()));
  return html;
}

std::unique_ptr<QTextDocument> ArticleWindow::ReportDocument() {
  // ReportPictures is the document's loader, so picture sources resolve against the portal's
  // article page and are fetched when the document asks for them.
  auto report = std::make_unique<GuardedDocument>(
      nullptr, ReportPictures(ArticlePageAddress(Access().Server()), Prompts()));
  report->setHtml(ItemReport());
  return report;
}

void ArticleWindow::Retranslate() {
  fields_->Retranslate();
  category_caption_->setText(tr("Category"));
  category_->setToolTip(tr("The category the article is published under"));
  category_->SetExtraNode(kUnpublished, tr("Unpublished"));
  question_caption_->setText(tr("Question"));
  edit_question_->setText(tr("Edit Question"));
  article_caption_->setText(tr("Article"));
  edit_article_->setText(tr("Edit Article"));
  // The category name is read again in the new language only when there is a row to read it from.
  if (Item().Table().RowCount() > 0) ShowCategory();
  RecordWindow::Retranslate();
}

}  // namespace vex::client
