/*
 * Produces the article details screenshots. It registers the article openers on a logged-on desk,
 * inserts a two-level sample category tree and one article straight into the database, then opens
 * and saves the article window once in English and once in French.
 */
#include "client/helpdesk/articles/tests/article_screenshots.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include "client/helpdesk/articles/article_window.h"
#include "client/helpdesk/articles/article_windows.h"
#include "client/shell/windows/language.h"
#include "client/shell/windows/tests/picture_address.h"

namespace vex::client::testing {
namespace {

// A picture embedded as the HTML editor embeds one: the feeder with its two rollers.
std::string FeederPicture() {
  // The picture is drawn in code and embedded as a data: address, so the window and report show it
  // without any fetch.
  QImage picture(220, 90, QImage::Format_RGB32);
  picture.fill(QColor(0xf4, 0xf6, 0xfa));
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(0x44, 0x55, 0x66), 2));
  painter.setBrush(QColor(0xc8, 0xd4, 0xe4));
  painter.drawRoundedRect(10, 20, 200, 40, 8, 8);
  painter.setBrush(QColor(0x2a, 0x6f, 0xb0));
  for (const int x : {70, 150}) painter.drawEllipse(QPoint(x, 40), 14, 14);
  painter.drawText(QRect(0, 66, 220, 20), Qt::AlignCenter, "rollers");
  painter.end();
  return DataAddressOf(picture).toStdString();
}

std::int32_t AddSampleArticle(ScreenshotSession& session) {
  // The Admin user's profile owns the sample article.
  const std::string owner = session.Sql("SELECT ProfileId FROM qmUserConfigs WHERE UserName = 'Admin'");
  const std::string category = session.Sql("INSERT INTO qmCategories (Category) VALUES ('Printing') RETURNING Id");
  // "Scanners" is a child of "Printing", so the category tree has two levels; the article itself
  // is in "Printing".
  session.Sql("INSERT INTO qmCategories (ParentId, Category) VALUES (" + category + ", 'Scanners')");
  // Question and Article are stored with body tags, the form HtmlBodyContent strips for the
  // report; the returned Id is the article to open.
  return std::stoi(session.Sql(
      "INSERT INTO qmArticles (OwnerId, CategoryId, Subject, Question, Article) VALUES (" + owner + ", " + category +
      ", 'The scanner jams on every job', '<body><p>The scanner stops with <b>Feeder jam</b> although no paper is "
      "stuck. What can I do?</p></body>', '<body><p>The feeder rollers wear out after about 100,000 pages.</p>"
      "<p><img src=\"" + FeederPicture() + "\" alt=\"Feeder rollers\"></p><ol>"
      "<li>Switch the scanner off.</li><li>Open the feeder cover and clean both rollers with a damp cloth.</li>"
      "<li>If the jam comes back, order a roller kit (part <i>RK-200</i>) and call the help desk.</li></ol>"
      "</body>') RETURNING Id"));
}

void ArticleScenes(ScreenshotSession& session, Desk& desk, std::int32_t article, const QString& suffix) {
  ArticleWindow* window = ArticleWindow::Open(desk, article);
  // A null window ends the run with an error instead of saving a missing screenshot.
  if (window == nullptr) throw std::runtime_error("the sample article did not open");
  session.Save(*window, "article-details" + suffix);
  window->close();
}

}  // namespace

void ArticleScreenshots(ScreenshotSession& session) {
  Desk& desk = session.LoggedOnDesk();
  RegisterArticleWindows(desk);
  const std::int32_t article = AddSampleArticle(session);
  desk.lists.List("refCategories").Subscriber().Refresh();  // as its speaker would after a change
  ArticleScenes(session, desk, article, "");
  // The same article is shot in French, then the language is set back to English for what runs
  // after.
  SetLanguage(session.Client().settings, kFrench);
  ArticleScenes(session, desk, article, "-fr");
  SetLanguage(session.Client().settings, kEnglish);
  // Runs pending deferred deletions now, before the session goes on.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace vex::client::testing
