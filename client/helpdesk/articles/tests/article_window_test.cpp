// The article window against the real server: an article written from a message saved and shown
// again, its category chosen in the tree, a subject required; its views load no resource; a part
// edited in the HTML editor is saved as its safe body; without a printer its report is previewed
// or saved as a PDF file; a picture the article carries itself shows and prints.
#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinterInfo>
#include <QProcess>
#include <QTreeWidgetItemIterator>

#include "client/helpdesk/articles/article_window.h"
#include "client/helpdesk/common/tests/served_helpdesk.h"
#include "client/helpdesk/htmleditor/html_editor_window.h"
#include "client/shell/windows/tests/modal_answers.h"
#include "client/shell/windows/tests/picture_address.h"

namespace vex::client::testing {
namespace {

// Adds nothing to ServedHelpdeskTest; the tests below use its desk_, client_, Sql and
// FreeClosedWindows against the running server.
class ArticleWindowTest : public ServedHelpdeskTest {};

// Prints the window's report into the PDF file, as a user without a printer does; what the
// window said first.
QString PrintToPdf(QWidget* window, const QString& pdf) {
  // Holds the first message box's text, so a caller can check what the user without a printer was
  // told.
  QString told;
  ModalAnswers answers;
  // The answers are used in order: the first modal must be a message box, whose text is kept
  // before "btnPdf" is clicked; the second must be a file dialog, which is given the file name and
  // accepted. A failed ASSERT_NE only leaves that lambda, so Pending() below still shows an answer
  // that was never used.
  answers
      .Then([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr) << modal->metaObject()->className();
        told = box->text();
        Click(box, "btnPdf");
      })
      .Then([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr) << modal->metaObject()->className();
        dialog->selectFile(pdf);
        QMetaObject::invokeMethod(dialog, "accept");
      });
  // Both modals open and are answered while trigger() runs, so Pending() is checked right after
  // it. Zero means the box and the file dialog both appeared.
  window->findChild<QAction*>("actPrint")->trigger();
  EXPECT_EQ(answers.Pending(), 0u);
  return told;
}


TEST_F(ArticleWindowTest, AnArticleWrittenFromAMessageIsSavedAndShownAgain) {
  // RETURNING makes Sql give back the new category's id as text, which is later compared with the
  // article's stored CategoryId.
  const std::string category = Sql("INSERT INTO qmCategories (Category) VALUES ('Printing') RETURNING Id");
  // The question comes with html, head and title around its body. The article part points its
  // picture at a local file, which the view must not read.
  QPointer<ArticleWindow> window = ArticleWindow::NewArticleFrom(
      desk_, "Printer jams", "<html><head><title>Re</title></head><body><p>Paper <b>jams</b> in tray 2</p></body></html>",
      "<html><body><p>Open the rear door.</p><img src=\"file:///etc/hostname\"></body></html>");
  ASSERT_TRUE(window);
  // A new article starts in the "Unpublished" node until a category is chosen.
  EXPECT_EQ(window->findChild<CategoryBox*>("txtCategory")->text(), "Unpublished");
  auto* box = window->findChild<CategoryBox*>("txtCategory");
  box->OpenTree();
  // Walks every node of the opened tree and emits itemClicked on the one labelled "Printing", as a
  // user's click would; the box's text follows, as the next check shows.
  for (QTreeWidgetItemIterator node(&box->Tree()); *node != nullptr; ++node)
    if ((*node)->text(0) == "Printing") emit box->Tree().itemClicked(*node, 0);
  EXPECT_EQ(box->text(), "Printing");
  // Saving closes the window. FreeClosedWindows deletes it, so the QPointer turns null only if the
  // window really closed.
  window->SaveAndCloseAction()->trigger();
  FreeClosedWindows();
  EXPECT_FALSE(window) << "saved and closed";

  const std::string id = Sql("SELECT Id FROM qmArticles WHERE Subject = 'Printer jams'");
  EXPECT_EQ(Sql("SELECT CategoryId FROM qmArticles WHERE Id = " + id), category);
  // Only the question's body element is stored; the html, head and title around it are dropped.
  EXPECT_EQ(Sql("SELECT Question FROM qmArticles WHERE Id = " + id), "<body><p>Paper <b>jams</b> in tray 2</p></body>");

  // Reopening by the stored id loads the article back from the server rather than from the closed
  // window.
  window = ArticleWindow::Open(desk_, std::stoi(id));
  ASSERT_TRUE(window);
  EXPECT_EQ(window->windowTitle(), "Printer jams");
  auto* article = window->findChild<SafeHtmlView*>("txtArticle");
  EXPECT_TRUE(article->toPlainText().contains("Open the rear door."));
  // The view's image resource for the local file address comes back as a 1×1 image, not the file's
  // contents.
  const QImage picture =
      article->document()->resource(QTextDocument::ImageResource, QUrl("file:///etc/hostname")).value<QImage>();
  EXPECT_EQ(picture.size(), QSize(1, 1)) << "the local file was never read";
  EXPECT_TRUE(window->findChild<SafeHtmlView*>("txtQuestion")->toPlainText().contains("Paper jams in tray 2"));
  // A freshly opened article counts as unchanged, so closing it would not ask to save.
  EXPECT_FALSE(window->HasChanges());
}

// The subject check fails before anything is sent, and the window stays open for the user to fill
// it in.
TEST_F(ArticleWindowTest, AnArticleWithoutASubjectIsNotSaved) {
  QPointer<ArticleWindow> window = ArticleWindow::NewArticle(desk_, ArticleWindow::kUnpublished);
  ModalAnswers answers;
  // ThenOk answers the expected message box with OK; Said() then lists every text shown.
  answers.ThenOk();
  window->SaveAndCloseAction()->trigger();
  EXPECT_EQ(answers.Said(), QStringList{"You must enter a subject for the article"});
  EXPECT_TRUE(window && window->isVisible());
}

// The article is inserted directly with a question and an old answer. The test then checks that
// the editor opens on the answer, writes back into it alone, and leaves the question untouched.
TEST_F(ArticleWindowTest, APartEditedInTheHtmlEditorIsSavedAsItsSafeBody) {
  const std::string id = Sql(
      "INSERT INTO qmArticles (OwnerId, Subject, Question, Article) VALUES (1, 'VPN drops', '<body><p>Why?</p></body>', "
      "'<body><p>Old answer</p></body>') RETURNING Id");
  QPointer<ArticleWindow> window = ArticleWindow::Open(desk_, std::stoi(id));
  ASSERT_TRUE(window);
  Click(window, "btnEditArticle");
  auto* editor = window->findChild<HtmlEditorWindow*>();
  ASSERT_NE(editor, nullptr);
  EXPECT_TRUE(editor->isVisible());
  // The editor must hold the article part; finding "Old answer" tells it apart from the question
  // "Why?".
  EXPECT_NE(editor->Control().Body().find("Old answer"), std::string::npos) << "the article part, not the question";
  QString error;
  ASSERT_TRUE(editor->Control().SetDocument(
      "<html><body><p>Renew the <b>certificate</b>.</p><script>alert(1)</script></body></html>", error));
  // Marking the document modified makes actSave hand the new body back to the window, which then
  // reports changes.
  editor->Control().SetModified(true);
  editor->findChild<QAction*>("actSave")->trigger();
  EXPECT_FALSE(editor->isVisible());
  EXPECT_TRUE(window->HasChanges());
  EXPECT_TRUE(window->findChild<SafeHtmlView*>("txtArticle")->toPlainText().contains("Renew the certificate."));

  window->SaveAndCloseAction()->trigger();
  FreeClosedWindows();
  EXPECT_FALSE(window);
  const std::string article = Sql("SELECT Article FROM qmArticles WHERE Id = " + id);
  EXPECT_TRUE(article.starts_with("<body")) << article;
  // The bold text comes back in the saved body as a span styled font-weight:700. The script
  // element must be gone, so "script" appears nowhere in it.
  EXPECT_NE(article.find("font-weight:700;\">certificate</span>"), std::string::npos) << article;
  EXPECT_EQ(article.find("script"), std::string::npos) << article;
  EXPECT_EQ(Sql("SELECT Question FROM qmArticles WHERE Id = " + id), "<body><p>Why?</p></body>");
}

TEST_F(ArticleWindowTest, WithoutAPrinterTheReportIsPreviewedOrSavedAsAPdfFile) {
  // Skipped where any printer exists, since printing would reach that printer instead of the
  // no-printer message.
  if (!QPrinterInfo::availablePrinterNames().isEmpty()) GTEST_SKIP() << "a printer is set up: it would print";
  const std::string id = Sql(
      "INSERT INTO qmArticles (OwnerId, Subject, Question, Article) VALUES (1, 'Toner low', '<body><p>Faint pages</p></body>', "
      "'<body><p>Replace the cartridge.</p></body>') RETURNING Id");
  QPointer<ArticleWindow> window = ArticleWindow::Open(desk_, std::stoi(id));
  ASSERT_TRUE(window);

  // The preview dialog is answered inside its own block, so those answers are checked before the
  // PDF answers start.
  int previewed = 0;
  {
    ModalAnswers answers;
    answers.Then([&](QWidget* modal) {
      auto* dialog = qobject_cast<QPrintPreviewDialog*>(modal);
      ASSERT_NE(dialog, nullptr) << modal->metaObject()->className();
      // Keeps the preview's page count, then rejects the dialog so the window is back in control.
      previewed = dialog->findChild<QPrintPreviewWidget*>()->pageCount();
      dialog->reject();
    });
    window->findChild<QAction*>("actPreview")->trigger();
    EXPECT_EQ(answers.Pending(), 0u);
  }
  EXPECT_EQ(previewed, 1) << "the report's page in the preview";

  // The file goes into the client's folder under the subject's name.
  const QString pdf = QString::fromStdString(client_.Folder()) + "Toner low.pdf";
  const QString told = PrintToPdf(window, pdf);
  EXPECT_EQ(told, "No printer is set up on this computer. You can preview the report, or save it as a PDF file.");
  QFile file(pdf);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "the PDF file was written";
  const QByteArray bytes = file.readAll();
  EXPECT_TRUE(bytes.startsWith("%PDF-"));
  // Counts page objects: "/Type /Page" followed by a newline, a carriage return or a space. "/Type
  // /Pages" is followed by "s", so the page tree is not counted; exactly one match means one page.
  EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "), 1)
      << "one page";
  EXPECT_TRUE(window->isVisible()) << "printing leaves the window open";
}

TEST_F(ArticleWindowTest, APictureTheArticleCarriesShowsAndPrints) {
  if (!QPrinterInfo::availablePrinterNames().isEmpty()) GTEST_SKIP() << "a printer is set up: it would print";
  // A 120×80 solid blue picture is carried in the article as a data address. A loopback address on
  // port 9 stands beside it and must stay blocked.
  QImage picture(120, 80, QImage::Format_RGB32);
  picture.fill(QColor(0, 0, 200));
  const std::string embedded = DataAddressOf(picture).toStdString();
  const char* outside = "http://127.0.0.1:9/track.png";
  const std::string id = Sql(
      "INSERT INTO qmArticles (OwnerId, Subject, Question, Article) VALUES (1, 'Cable plan', '<body><p>Where?</p></body>', "
      "'<body><p>Before the plan</p><img src=\"" + embedded + "\"><img src=\"" + outside +
      "\"><p>After the plan</p></body>') RETURNING Id");
  QPointer<ArticleWindow> window = ArticleWindow::Open(desk_, std::stoi(id));
  ASSERT_TRUE(window);
  QTextDocument* shown = window->findChild<SafeHtmlView*>("txtArticle")->document();
  // On screen the carried picture keeps its 120×80 size, while the outside address gives only a
  // 1×1 image.
  EXPECT_EQ(shown->resource(QTextDocument::ImageResource, QUrl(QString::fromStdString(embedded))).value<QImage>().size(),
            QSize(120, 80));
  EXPECT_EQ(shown->resource(QTextDocument::ImageResource, QUrl(outside)).value<QImage>().size(), QSize(1, 1))
      << "an outside address stays blocked on screen";

  const QString pdf = QString::fromStdString(client_.Folder()) + "Cable plan.pdf";
  PrintToPdf(window, pdf);
  QProcess text;
  // pdftotext with "-" writes the PDF's text to standard output. Each tool gets up to 30 seconds.
  text.start("pdftotext", {pdf, "-"});
  ASSERT_TRUE(text.waitForFinished(30000));
  const QString words = QString::fromUtf8(text.readAllStandardOutput());
  EXPECT_TRUE(words.contains("Before the plan") && words.contains("After the plan")) << words.toStdString();
  EXPECT_TRUE(words.contains("Printed ")) << "a record printout says when it was printed, as a list's does";
  QProcess render;
  // pdftoppm renders the single page at 72 dpi into one PNG named after the PDF with ".png" added,
  // which the next line reads.
  render.start("pdftoppm", {"-r", "72", "-png", "-singlefile", pdf, pdf});
  ASSERT_TRUE(render.waitForFinished(30000));
  const QImage page(pdf + ".png");
  ASSERT_FALSE(page.isNull());
  // Counts strongly blue pixels (blue above 150, red and green below 60). More than 1000 shows a
  // printed area, not an empty page or a small placeholder.
  int blue = 0;
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x)
      if (const QColor c = page.pixelColor(x, y); c.blue() > 150 && c.red() < 60 && c.green() < 60) ++blue;
  EXPECT_GT(blue, 1000) << "the picture's area is printed, not a blank or a mark";
}

}  // namespace
}  // namespace vex::client::testing
