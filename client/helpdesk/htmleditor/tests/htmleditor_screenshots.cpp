#include "client/helpdesk/htmleditor/tests/htmleditor_screenshots.h"

#include <QAction>
#include <QApplication>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "client/helpdesk/htmleditor/html_editor_window.h"
#include "client/shell/windows/language.h"
#include "client/shell/windows/tests/modal_answers.h"

namespace vex::client::testing {
namespace {

constexpr const char* kArticle =
    "<html><head><title>Replacing a toner cartridge</title></head><body>"
    "<h2>Replacing a toner cartridge</h2>"
    "<p>When the printer reports <b>Toner low</b>, order a cartridge from the "
    "<a href=\"http://intranet.example.org/stock\" target=\"_blank\">stock page</a> and follow these steps:</p>"
    "<ol><li>Open the front cover.</li><li>Pull the old cartridge out by its handle.</li>"
    "<li>Shake the new cartridge gently and slide it in until it clicks.</li></ol>"
    "<p>Cartridges by model:</p>"
    "<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\" width=\"60%\">"
    "<tr><th>Printer</th><th>Cartridge</th><th>Pages</th></tr>"
    "<tr><td>LaserJet 4250</td><td>Q5942X</td><td>20 000</td></tr>"
    "<tr><td>OfficeJet 8600</td><td>950XL</td><td>2 300</td></tr></table>"
    "<ul><li>Keep one spare cartridge per floor.</li><li>Return empty cartridges to the IT desk.</li></ul>"
    "</body></html>";

// Opens the dialog through the editor's command, saves its picture and closes it.
void SaveDialog(ScreenshotSession& session, HtmlEditorWindow& editor, const char* command, const QString& name,
                const ModalAnswers::Step& prepare = {}) {
  editor.UpdateState();  // the commands follow the caret, as after the user's click
  ModalAnswers answers;
  answers.Then([&session, name, prepare](QWidget* dialog) {
    if (prepare) prepare(dialog);
    session.Save(*dialog, name);  // hiding the dialog ends it
  });
  editor.findChild<QAction*>(command)->trigger();
}

}  // namespace

void HtmlEditorScreenshots(ScreenshotSession& session) {
  // The article comes from the catalog as the article window would read it.
  const std::string id =
      session.Sql("INSERT INTO qmArticles (OwnerId, Subject, Article) VALUES (1, 'Replacing a toner cartridge', '" +
                  std::string(kArticle) + "') RETURNING Id");
  const QString article = QString::fromStdString(session.Sql("SELECT Article FROM qmArticles WHERE Id = " + id));

  HtmlEditorWindow editor(session.LoggedOnDesk().access);
  editor.Edit(nullptr, article, 0);
  auto* view = editor.findChild<QTextEdit*>("txtHTML");
  view->setTextCursor(view->document()->find("LaserJet 4250"));
  editor.UpdateState();
  session.Save(editor, "html-editor");
  ClientSettings& settings = session.Client().settings;
  SetLanguage(settings, kFrench);
  QApplication::processEvents();  // the toolbars lay out their new texts
  session.Save(editor, "html-editor-fr");
  SetLanguage(settings, kEnglish);

  view->setTextCursor(view->document()->find("Q5942X"));
  SaveDialog(session, editor, "actTableProperties", "html-table-dialog");
  view->setTextCursor(view->document()->find("stock page"));
  SaveDialog(session, editor, "actInsertHyperlink", "html-link-dialog");
  SaveDialog(session, editor, "actViewSource", "html-source-dialog");
  SaveDialog(session, editor, "actFormatPageProperties", "html-page-properties");
  SaveDialog(session, editor, "actInsertHTML", "html-insert-dialog", [](QWidget* dialog) {
    dialog->findChild<QPlainTextEdit*>("txtHTML")->setPlainText("<p>Call the <b>IT desk</b> on extension 4400.</p>");
  });
  SetLanguage(settings, kFrench);
  view->setTextCursor(view->document()->find("Q5942X"));
  SaveDialog(session, editor, "actTableProperties", "html-table-dialog-fr");
  SetLanguage(settings, kEnglish);
}

}  // namespace vex::client::testing
