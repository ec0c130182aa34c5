// The HTML editor window driven offscreen: its commands on a small document with the HTML they
// make, a hostile document saved into an article on vexserverd (the one case with a server), fragments handed back as
// bodies, the undo keys, and the faults of failed loads, font sizes and the picture folder; a
// document naming local files (a named pipe among them) reads none of them; saved HTML is standard
// and reads back the same; Tab between table cells and Print with content, by real keys and actions.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextList>
#include <QTextTable>
#include <QToolButton>
#include <atomic>
#include <functional>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "client/helpdesk/htmleditor/html_editor_window.h"
#include "client/helpdesk/htmleditor/text_document_control.h"
#include "client/shell/session/logon_attempt.h"
#include "client/shell/session/record_item.h"
#include "client/shell/windows/tests/modal_answers.h"
#include "client/shell/windows/tests/picture_address.h"
#include "client/shell/windows/tests/served_client.h"
#include "platform/settings/tests/temp_folder.h"
#include "server/service/tests/support/test_cluster.h"

namespace vex::client::testing {
namespace {

// The article window's side of the editor: what it was handed, and how often it was told.
struct Owner : lib::IHTMLEditorImplementor {
  // Keeps every handed string in order, so a test reads its nth save as handed[n].
  void SetHTML(const std::string& html) override { handed.push_back(html); }
  void EditorClosed() override { ++closed; }
  std::vector<std::string> handed;
  int closed = 0;
};

// One temporary home folder and one ClientDesk are shared by the whole suite; each test gets a
// fresh editor window on that desk's access.
class HtmlEditorTest : public ::testing::Test {
 public:
  // HOME and XDG_CONFIG_HOME are set before any window exists, so settings and the user's folders
  // are looked up inside the temporary folder.
  static void SetUpTestSuite() {
    // The user's folders lie in a folder of the test's own.
    home_ = std::make_unique<vex::testing::TempFolder>();
    qputenv("HOME", QByteArray::fromStdString(home_->Path()));
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(home_->Path() + "/.config"));
    QDir(QString::fromStdString(home_->Path())).mkpath("Pictures");
    // A 4x4 red PNG in that Pictures folder is the file that the picture tests choose; a 1x1
    // result elsewhere then proves it was not read.
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    picture.save(PictureFile());
    // Only the help topics reach for the server; the article case has a server of its own.
    desk_ = std::make_unique<ClientDesk>("http://127.0.0.1:9");
  }
  static void TearDownTestSuite() {
    // The desk is dropped before the folder that holds its settings.
    desk_.reset();
    home_.reset();
  }

  // cleanPath keeps the path comparable with the folder that a file dialog reports.
  static QString PictureFile() { return QDir::cleanPath(QString::fromStdString(home_->Path()) + "/Pictures/red.png"); }

  HtmlEditorTest() : window_(desk_->access) {}

  HtmlEditorWindow& Window() { return window_; }
  HtmlEditingControl& Control() { return window_.Control(); }
  // The editor's view is the QTextEdit named "txtHTML"; the insert-HTML dialog's editor shares
  // that name but is a QPlainTextEdit, so the type asked of findChild tells them apart.
  QTextEdit* View() { return window_.findChild<QTextEdit*>("txtHTML"); }
  QAction* Action(const char* name) { return window_.findChild<QAction*>(name); }
  std::string Body() { return Control().Body(); }

  // Selects the first match of text in the document. A failed ASSERT returns only from this
  // helper, and the test goes on with the old cursor.
  void Select(const QString& text) {
    QTextCursor found = View()->document()->find(text);
    ASSERT_FALSE(found.isNull()) << text.toStdString();
    View()->setTextCursor(found);
  }

 protected:
  static inline std::unique_ptr<vex::testing::TempFolder> home_;
  static inline std::unique_ptr<ClientDesk> desk_;
  HtmlEditorWindow window_;
  Owner owner_;
};

// Takes the first button box found in the dialog.
void PressOk(QWidget* dialog) { dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click(); }

// Drives Qt's own file dialog through its widgets: sets the folder, types the file name into the
// child "fileNameEdit", then calls accept. A dialog still visible after accept has refused the
// name, so the test fails and rejects it to end the modal loop.
void ChooseFile(QWidget* dialog, const QString& file) {
  auto* files = qobject_cast<QFileDialog*>(dialog);
  ASSERT_NE(files, nullptr) << dialog->metaObject()->className();
  files->setDirectory(QFileInfo(file).absolutePath());
  files->findChild<QLineEdit*>("fileNameEdit")->setText(QFileInfo(file).fileName());
  QMetaObject::invokeMethod(files, "accept");
  if (files->isVisible()) {
    ADD_FAILURE() << "the file dialog refused " << file.toStdString();
    files->reject();
  }
}

// name becomes the test's suffix; apply runs the command and answers its modal dialogs through
// ModalAnswers.
struct CommandCase {
  const char* name;
  std::function<void(HtmlEditorTest&, ModalAnswers&)> apply;
  std::vector<std::string> made;  // pieces the body holds afterwards
};

class HtmlEditorCommandTest : public HtmlEditorTest, public ::testing::WithParamInterface<CommandCase> {};

// Each case starts from the same two-paragraph document (flags 0, not fragment mode). Pending() of
// 0 shows every queued answer was used, so each expected dialog really appeared.
TEST_P(HtmlEditorCommandTest, MakesItsHtml) {
  window_.Edit(&owner_, "<html><body><p>first plain words</p><p>second line</p></body></html>", 0);
  ModalAnswers answers;
  GetParam().apply(*this, answers);
  EXPECT_EQ(answers.Pending(), 0u);
  const std::string body = Body();
  for (const std::string& piece : GetParam().made)
    EXPECT_NE(body.find(piece), std::string::npos) << piece << "\n" << body;
  EXPECT_TRUE(Control().IsModified());
}

// The answer is queued before the trigger because the dialog is modal and blocks until answered.
// Only columns and rows are typed; the other fields keep the dialog's defaults.
void InsertTable(HtmlEditorTest& test, ModalAnswers& answers) {
  answers.Then([](QWidget* dialog) {
    Type(dialog, "txtColumns", "3");
    Type(dialog, "txtRows", "2");
    PressOk(dialog);
  });
  test.Action("actInsertTable")->trigger();
}

const CommandCase kCommands[] = {
    {"Bold",
     [](HtmlEditorTest& test, ModalAnswers&) {
       test.Select("plain");
       test.Action("actBold")->trigger();
     },
     {"<span style=\"font-weight:700;\">plain</span>"}},
    {"Numbers",
     [](HtmlEditorTest& test, ModalAnswers&) { test.Action("actNumbers")->trigger(); },
     {"<ol", "<li", "first plain words</li>"}},
    {"Bullets", [](HtmlEditorTest& test, ModalAnswers&) { test.Action("actBullets")->trigger(); }, {"<ul", "<li"}},
    {"Indent",
     [](HtmlEditorTest& test, ModalAnswers&) { test.Action("actIncreaseIndent")->trigger(); },
     {"margin-left:40px;"}},
    {"Heading",
     [](HtmlEditorTest& test, ModalAnswers&) {
       // The style menu is searched by its visible text, so this case depends on the entry
       // "Heading 2".
       for (QAction* style : test.Window().findChild<QMenu*>("mnuStyle")->actions())
         if (style->text() == "Heading 2") style->trigger();
     },
     {"<h2", "first plain words</span></h2>"}},
    {"TableInsert",
     InsertTable,
     {"<table border=\"1\"", "width=\"75\" cellspacing=\"1\" cellpadding=\"1\"", "<td></td>"}},
    {"CellMerge",
     [](HtmlEditorTest& test, ModalAnswers& answers) {
       // After InsertTable the caret lies inside the new table, so currentTable() is not null. The
       // selection runs from the start of cell (0,0) to the end of cell (0,1), two cells of row 0,
       // so the merge gives colspan 2.
       InsertTable(test, answers);
       QTextTable* table = test.View()->textCursor().currentTable();
       QTextCursor cells = table->cellAt(0, 0).firstCursorPosition();
       cells.setPosition(table->cellAt(0, 1).lastCursorPosition().position(), QTextCursor::KeepAnchor);
       test.View()->setTextCursor(cells);
       test.Window().UpdateState();  // as the event loop would before the user's click
       test.Action("actMergeCells")->trigger();
     },
     {"colspan=\"2\""}},
    {"Link",
     [](HtmlEditorTest& test, ModalAnswers& answers) {
       test.Select("plain");
       answers.Then([](QWidget* dialog) {
         // The dialog's defaults are checked before anything is typed.
         EXPECT_EQ(dialog->findChild<QLineEdit*>("txtURL")->text(), "http://");
         EXPECT_EQ(dialog->findChild<QComboBox*>("cboTarget")->currentText(), "_top");
         Type(dialog, "txtURL", "http://example.org/kb");
         dialog->findChild<QComboBox*>("cboTarget")->setEditText("_blank");
         PressOk(dialog);
       });
       test.Action("actInsertHyperlink")->trigger();
     },
     {"<a href=\"http://example.org/kb\" target=\"_blank\" rel=\"noopener noreferrer\">"}},
    {"Picture",
     [](HtmlEditorTest& test, ModalAnswers& answers) {
       // The picture's file dialog is answered with the fixture's PNG, which must come back
       // embedded as a PNG data address.
       answers.Then([](QWidget* dialog) { ChooseFile(dialog, HtmlEditorTest::PictureFile()); });
       test.Action("actInsertPicture")->trigger();
     },
     {"<img src=\"data:image/png;base64,iVBOR"}},
};

// Names each instance after its case, for example
// Commands/HtmlEditorCommandTest.MakesItsHtml/Bold.
INSTANTIATE_TEST_SUITE_P(Commands, HtmlEditorCommandTest, ::testing::ValuesIn(kCommands),
                         [](const auto& info) { return std::string(info.param.name); });

// The full path on a real server: log on, make an article row, edit a hostile document and save
// it. The owner writes the body into the record, the record is saved and reopened, and what is
// stored must hold no hostile piece but keep the plain link and the remote picture.
TEST_F(HtmlEditorTest, HostileDocumentSavedIntoAnArticleComesBackClean) {
  ServedServer server;
  ClientDesk desk(server.Address());
  DialogPrompts quiet(nullptr, nullptr);
  ASSERT_TRUE(LogonAttempt(desk.access, quiet, DeskhubModules())
                  .Run({QString::fromStdString(server.Address()), kAdmin, kAdminPassword, false}));
  // The article row is made directly in the catalog; its Id comes back as text and std::stoi makes
  // it the key for Open.
  const std::string id = service::testing::QueryValue(
      server.Catalog(), "INSERT INTO qmArticles (OwnerId, Subject) VALUES (1, 'Printer jams') RETURNING Id");
  const std::string hostile =
      "<html><head><script>steal()</script></head><body onload=\"steal()\">"
      "<p onclick=\"steal()\">Open the tray <a href=\"javascript:steal()\">here</a>"
      "<a href=\"http://example.org/\">or here</a></p><iframe src=\"http://evil.example/\"></iframe>"
      "<img src=\"http://example.org/x.png\" onerror=\"steal()\"><img src=\"/home/ann/local.png\">"
      "<script>steal()</script></body></html>";

  // What the article window does with what the editor hands it: the body part into the record.
  struct ArticleOwner : Owner {
    RecordItem* article = nullptr;
    // Cuts from "<body" to the end of "</body>" (7 characters), so nothing of the head reaches the
    // record.
    void SetHTML(const std::string& html) override {
      Owner::SetHTML(html);
      const std::size_t body = html.find("<body");
      article->Set("Article", html.substr(body, html.rfind("</body>") + 7 - body));
    }
  } owner;
  ResultCheck check(quiet, nullptr);
  RecordItem article("Articles", desk.access, check,
                     {[](contract::IVexService& service, const std::string& token, std::int32_t id,
                         contract::TResultCode& code) { return service.GetArticleDA(token, id, code); },
                      [](contract::IVexService& service, const std::string& token, const rpc::Binary* delta,
                         contract::TResultCode& code) { return service.UpdateArticlesDA(token, delta, code); }});
  ASSERT_TRUE(article.Open(std::stoi(id)));
  owner.article = &article;
  window_.Edit(&owner, QString::fromStdString(hostile), 0);
  // One Save hands the HTML back once and also closes the editor, hence closed is 1.
  Action("actSave")->trigger();
  ASSERT_EQ(owner.handed.size(), 1u);
  EXPECT_EQ(owner.closed, 1);
  ASSERT_TRUE(article.Save());

  ASSERT_TRUE(article.Open(std::stoi(id)));
  const std::string stored = article.Get("Article").AsString();
  // The reopened record is compared with the catalog's own value, so the checks below cover what
  // was stored.
  EXPECT_EQ(stored, service::testing::QueryValue(server.Catalog(), "SELECT Article FROM qmArticles WHERE Id = " + id));
  // "/home/" stands for the local picture path, which must be dropped along with the scripts and
  // handlers.
  for (const char* hostile_piece : {"script", "steal", "onload", "onclick", "onerror", "iframe", "javascript", "/home/"})
    EXPECT_EQ(stored.find(hostile_piece), std::string::npos) << hostile_piece << "\n" << stored;
  for (const char* kept : {"<body", "Open the tray", "<a href=\"http://example.org/\">", "<img src=\"http://example.org/x.png\">"})
    EXPECT_NE(stored.find(kept), std::string::npos) << kept << "\n" << stored;
}

TEST_F(HtmlEditorTest, PastedAndInsertedHtmlIsCleaned) {
  // A paste and an insert of raw HTML are both checked, each carrying a script link or handler.
  window_.Edit(&owner_, "<p>start</p>", 0);
  auto* pasted = new QMimeData;
  pasted->setHtml("<p>pasted <a href=\"javascript:steal()\" onmouseover=\"steal()\">link</a></p>");
  QApplication::clipboard()->setMimeData(pasted);
  // Refreshes the actions' state so that Paste sees the new clipboard content.
  window_.UpdateState();
  Action("actPaste")->trigger();
  // Checked on the view right after the paste and before any save, so cleaning happens on the way
  // in.
  EXPECT_FALSE(View()->toHtml().contains("javascript")) << "cleaned before the document takes it";
  ModalAnswers answers;
  answers.Then([](QWidget* dialog) {
    // The raw HTML uses unquoted attribute values.
    dialog->findChild<QPlainTextEdit*>("txtHTML")->setPlainText("<b>raw</b><img src=x onerror=steal()>");
    PressOk(dialog);
  });
  Action("actInsertHTML")->trigger();
  const std::string body = Body();
  EXPECT_NE(body.find("pasted"), std::string::npos) << body;
  EXPECT_NE(body.find("raw"), std::string::npos) << body;
  for (const char* hostile : {"javascript", "steal", "onmouseover", "onerror"})
    EXPECT_EQ(body.find(hostile), std::string::npos) << hostile << "\n" << body;
}

// In fragment mode, loading leaves the document unmodified and the save is wrapped in
// <body>...</body>. That body loaded again saves to the identical string. A whole document keeps
// its title and the body's text attribute.
TEST_F(HtmlEditorTest, FragmentRoundTripsAsABodyAndADocumentAsAWholeDocument) {
  window_.Edit(&owner_, "<p>Restart the <b>spooler</b>.</p><ul><li>once</li></ul>", HtmlEditorWindow::kFragmentMode);
  EXPECT_FALSE(Control().IsModified());
  window_.SaveToOwner();
  ASSERT_EQ(owner_.handed.size(), 1u);
  const std::string body = owner_.handed[0];
  EXPECT_TRUE(body.starts_with("<body>") && body.ends_with("</body>")) << body;
  EXPECT_NE(body.find("<span style=\"font-weight:700;\">spooler</span>"), std::string::npos) << body;

  window_.Edit(&owner_, QString::fromStdString(body), HtmlEditorWindow::kFragmentMode);
  window_.SaveToOwner();
  EXPECT_EQ(owner_.handed[1], body) << "a body handed back comes back unchanged";

  window_.Edit(&owner_, "<html><head><title>Spooler</title></head><body text=\"#102030\"><p>t</p></body></html>", 0);
  window_.SaveToOwner();
  EXPECT_TRUE(owner_.handed[2].starts_with("<html><head><title>Spooler</title></head><body text=\"#102030\">"))
      << owner_.handed[2];
}

// Undo and Redo share no shortcut and Ctrl+Y is Redo. The typed run "abc" undoes as one step, so
// one Ctrl+Z empties the view.
TEST_F(HtmlEditorTest, UndoAndRedoHaveKeysOfTheirOwn) {
  const QList<QKeySequence> undo = Action("actUndo")->shortcuts();
  for (const QKeySequence& keys : Action("actRedo")->shortcuts())
    EXPECT_FALSE(undo.contains(keys)) << keys.toString().toStdString();
  EXPECT_TRUE(Action("actRedo")->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Y)));

  window_.Edit(&owner_, "<p></p>", 0);
  window_.show();
  QApplication::setActiveWindow(&window_);
  View()->setFocus();
  QTest::keyClicks(View(), "abc");
  EXPECT_EQ(View()->toPlainText(), "abc");
  QTest::keyClick(View(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(View()->toPlainText(), "");
  QTest::keyClick(View(), Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(View()->toPlainText(), "abc");
  window_.UpdateState();
  EXPECT_TRUE(Action("actUndo")->isEnabled());
  EXPECT_FALSE(Action("actRedo")->isEnabled());
  // Clears the modified flag so the typed text is not left as an unsaved change when the test
  // ends.
  Control().SetModified(false);
  window_.hide();
}

TEST_F(HtmlEditorTest, ADocumentThatCannotBeLoadedIsNeverSavedOverTheArticle) {
  // The text alone is kMaxDocumentBytes characters, and the tags add seven more, so the load is
  // past the limit.
  const QString huge = "<p>" + QString(TextDocumentControl::kMaxDocumentBytes, 'x') + "</p>";
  window_.Edit(&owner_, huge, 0);
  EXPECT_FALSE(Action("actSave")->isEnabled());
  EXPECT_TRUE(View()->isReadOnly());
  auto* failure = window_.findChild<QLabel*>("lblLoadFailure");
  EXPECT_FALSE(failure->isHidden());
  EXPECT_TRUE(failure->text().contains("Saving is off")) << failure->text().toStdString();
  // Triggering the disabled Save must not reach the owner either.
  Action("actSave")->trigger();
  ModalAnswers answers;  // no question on closing either
  window_.show();
  window_.close();
  EXPECT_TRUE(owner_.handed.empty());
  EXPECT_TRUE(answers.Said().isEmpty());

  // A later load that succeeds turns Save back on and hides the failure label.
  window_.Edit(&owner_, "<p>fits</p>", 0);
  EXPECT_TRUE(Action("actSave")->isEnabled()) << "the next load that works lifts it";
  EXPECT_TRUE(failure->isHidden());
}

// The editor must read neither a local file nor a named pipe named by the document, while a
// picture carried as a data address still shows at its own size.
TEST_F(HtmlEditorTest, LocalFilesNamedByTheDocumentAreNeverReadButItsOwnPicturesShow) {
  const QString local = PictureFile();
  const std::string pipe = home_->Path() + "/pipe";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  // A reader of the pipe is let go at once, so the test ends (and says so) even when the editor
  // opens it; without a reader no write end opens.
  std::atomic<bool> stop = false;
  std::atomic<bool> opened = false;
  // A non-blocking open of a pipe's write end succeeds only while some reader holds the pipe open,
  // so opened is set only if the editor opened it. The thread polls every 5 ms until stop.
  std::thread writer([&] {
    while (!stop) {
      if (const int end = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK); end >= 0) {
        opened = true;
        ::close(end);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds{5});
    }
  });
  QImage own(6, 3, QImage::Format_RGB32);
  own.fill(Qt::green);
  // A 6x3 green picture carried inside the document as a data address.
  const QString embedded = DataAddressOf(own);
  window_.Edit(&owner_,
               "<html><body><img src=\"" + local + "\"><img src=\"" + QString::fromStdString(pipe) +
                   "\"><img src=\"" + embedded + "\"></body></html>",
               0);
  window_.show();
  View()->viewport()->grab();  // laid out and painted
  stop = true;
  writer.join();
  ::unlink(pipe.c_str());
  EXPECT_FALSE(opened) << "the named pipe was opened";
  QTextDocument* document = View()->document();
  for (const QString& named : {local, QString::fromStdString(pipe)}) {
    // Both named paths give a 1x1 image rather than the file's 4x4 picture, which shows that
    // neither was read.
    EXPECT_EQ(document->resource(QTextDocument::ImageResource, QUrl(named)).value<QImage>().size(), QSize(1, 1))
        << named.toStdString() << " left blank";
  }
  // The embedded picture keeps its 6x3 size, so data addresses are decoded.
  EXPECT_EQ(document->resource(QTextDocument::ImageResource, QUrl(embedded)).value<QImage>().size(), QSize(6, 3));
  window_.close();
}

TEST_F(HtmlEditorTest, FontSizeTakesWholeNumbersOnly) {
  window_.Edit(&owner_, "<p>sized text</p>", 0);
  Select("sized");
  auto* size = window_.findChild<QComboBox*>("cboFontSize");
  const int before = Control().FontSize();
  // Letters, an empty entry and a negative number each leave the size as it was.
  for (const char* typed : {"abc", "", "-3"}) {
    size->setEditText(typed);
    emit size->lineEdit()->returnPressed();
    EXPECT_EQ(Control().FontSize(), before) << typed;
  }
  size->setEditText("14");
  emit size->lineEdit()->returnPressed();
  EXPECT_EQ(Control().FontSize(), 14);
  // The size applies to the selected word as a span in points.
  EXPECT_NE(Body().find("font-size:14pt;\">sized</span>"), std::string::npos) << Body();
}

// With no background, Clear is off. The file dialog must start in the Pictures folder made in
// SetUpTestSuite, and the chosen file is embedded as a data address on the body. Clear then
// removes the attribute.
TEST_F(HtmlEditorTest, BackgroundPictureIsChosenFromTheUsersPicturesFolder) {
  window_.Edit(&owner_, "<p>t</p>", 0);
  window_.UpdateState();
  EXPECT_FALSE(Action("actBackgroundClear")->isEnabled());
  ModalAnswers answers;
  answers.Then([](QWidget* dialog) {
    auto* files = qobject_cast<QFileDialog*>(dialog);
    ASSERT_NE(files, nullptr);
    EXPECT_EQ(files->directory().absolutePath(), QFileInfo(HtmlEditorTest::PictureFile()).absolutePath());
    ChooseFile(dialog, HtmlEditorTest::PictureFile());
  });
  Action("actFormatBackChoose")->trigger();
  EXPECT_EQ(answers.Pending(), 0u);
  EXPECT_NE(Body().find("<body background=\"data:image/png;base64,"), std::string::npos) << Body();
  window_.UpdateState();
  EXPECT_TRUE(Action("actBackgroundClear")->isEnabled());
  Action("actBackgroundClear")->trigger();
  EXPECT_EQ(Body().find("background="), std::string::npos);
}

// Every file dialog of the editor (open, save as, pictures, a table's background) is Qt's own when
// the user chose "Old Style Dialogs", the desktop's otherwise.
TEST_F(HtmlEditorTest, ItsFileDialogsFollowOldStyleDialogs) {
  window_.Edit(&owner_, "<p>t</p>", 0);
  window_.UpdateState();
  for (const bool old_style : {false, true}) {
    desk_->access.Settings().WriteBool("Old Style Dialogs", old_style);
    QStringList seen;
    ModalAnswers answers;
    const auto look = [&seen](QWidget* modal) {
      auto* dialog = qobject_cast<QFileDialog*>(modal);
      if (dialog == nullptr) {
        // the table dialog: open its background picture's dialog, then leave it
        auto* browse = modal->findChild<QToolButton*>("btnCellPicture");
        if (browse != nullptr) browse->click();
        modal->close();
        return;
      }
      // Old style is read from DontUseNativeDialog being set on the dialog.
      seen << (dialog->testOption(QFileDialog::DontUseNativeDialog) ? "old style" : "desktop");
      dialog->reject();
    };
    answers.Then(look).Then(look).Then(look).Then(look).Then(look);
    for (const char* action : {"actOpen", "actSaveAs", "actInsertPicture", "actInsertTable"})
      Action(action)->trigger();
    const QString style = old_style ? "old style" : "desktop";
    EXPECT_EQ(seen, QStringList(4, style)) << seen.join(", ").toStdString();
  }
  // The setting is put back to desktop dialogs for the tests that follow.
  desk_->access.Settings().WriteBool("Old Style Dialogs", false);
}

TEST_F(HtmlEditorTest, ClosingWithChangesAsksWhetherToHandThemBack) {
  // Yes on the first pass and No on the second; each time the window hides after the question.
  // Only Yes hands back, so one string is handed and EditorClosed is counted once across both
  // closes.
  for (const bool save : {true, false}) {
    window_.Edit(&owner_, "<p>t</p>", 0);
    window_.show();
    QTest::keyClicks(View(), "x");
    ModalAnswers answers;
    answers.ThenAnswer(save);
    window_.close();
    EXPECT_EQ(answers.Said(), QStringList{"Save changes to \"HTML Editor\" before closing this window?"});
    EXPECT_FALSE(window_.isVisible());
  }
  EXPECT_EQ(owner_.handed.size(), 1u) << "Yes hands the HTML back, No drops it";
  EXPECT_EQ(owner_.closed, 1);
}

// The checked style entry and the pnlStatus2 label follow the caret. Comparing the action list
// with the first one proves the same actions were kept, not rebuilt.
TEST_F(HtmlEditorTest, StyleSubmenuFollowsTheCaretWithoutBeingRebuilt) {
  window_.Edit(&owner_, "<h3>Title</h3><p>text</p>", 0);
  auto* styles = window_.findChild<QMenu*>("mnuStyle");
  const QList<QAction*> entries = styles->actions();
  const auto checked = [&] {
    for (QAction* style : styles->actions())
      if (style->isChecked()) return style->text();
    return QString();
  };
  EXPECT_EQ(checked(), "Heading 3");
  EXPECT_EQ(window_.findChild<QLabel*>("pnlStatus2")->text(), "Heading 3");
  Select("text");
  window_.UpdateState();
  EXPECT_EQ(checked(), "Normal");
  for (QAction* style : entries)
    if (style->text() == "Formatted") style->trigger();
  window_.UpdateState();
  EXPECT_EQ(checked(), "Formatted");
  EXPECT_EQ(styles->actions(), entries);
  EXPECT_NE(Body().find("<pre"), std::string::npos) << Body();
}

TEST_F(HtmlEditorTest, TablePropertiesHideTheCellGroupAcrossCellsAndModifyTheTable) {
  window_.Edit(&owner_, "<table border=1><tr><td>a</td><td>b</td></tr></table>", 0);
  Select("a");
  window_.UpdateState();
  // Status text for a table of 2 columns and 1 row, as the view reports it.
  EXPECT_EQ(window_.findChild<QLabel*>("pnlStatus3")->text(), "Table (2 columns, 1 rows)");
  ModalAnswers answers;
  answers.Then([](QWidget* dialog) {
    EXPECT_FALSE(dialog->findChild<QWidget*>("grpCellAttributes")->isHidden());
    EXPECT_EQ(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->text(), "Modify");
    // txtRows opens holding "1", so the typed digit is appended to it.
    QTest::keyClicks(dialog->findChild<QLineEdit*>("txtRows"), "a3");  // the letter is dropped
    EXPECT_EQ(dialog->findChild<QLineEdit*>("txtRows")->text(), "13");
    Type(dialog, "txtRows", "3");
    PressOk(dialog);
  });
  Action("actTableProperties")->trigger();
  EXPECT_EQ(Control().Table().rows, 3);

  // After Modify the caret is still in the table, now with 3 rows, so the selection from cell
  // (0,0) to cell (1,1) spans cells and the cell group must be hidden.
  QTextTable* table = View()->textCursor().currentTable();
  QTextCursor across = table->cellAt(0, 0).firstCursorPosition();
  across.setPosition(table->cellAt(1, 1).lastCursorPosition().position(), QTextCursor::KeepAnchor);
  View()->setTextCursor(across);
  ModalAnswers again;  // the same dialog, shown a second time
  again.Then([](QWidget* dialog) {
    EXPECT_TRUE(dialog->findChild<QWidget*>("grpCellAttributes")->isHidden());
    dialog->close();
  });
  Action("actTableProperties")->trigger();
  EXPECT_EQ(again.Pending(), 0u);
}

TEST_F(HtmlEditorTest, TabMovesFromCellToCellAndAddsARowAfterTheLast) {
  window_.Edit(&owner_,
               "<p>before</p><table border=1><tr><td>one</td><td>two</td></tr>"
               "<tr><td colspan=2>three</td></tr></table>",
               0);
  window_.show();
  QApplication::setActiveWindow(&window_);
  View()->setFocus();
  // The paragraph before stays in the root frame, so the table is the root frame's first child
  // frame.
  auto* table = qobject_cast<QTextTable*>(View()->document()->rootFrame()->childFrames().value(0));
  ASSERT_NE(table, nullptr);
  const auto cell = [&] {
    const QTextTableCell at = table->cellAt(View()->textCursor());
    return std::pair{at.row(), at.column()};
  };
  View()->setTextCursor(table->cellAt(0, 0).firstCursorPosition());
  // Row 1 is a single cell spanning both columns, so one Tab from (0,1) reaches (1,0). The next
  // Tab, leaving the last cell, appends row 2, and the table has 3 rows.
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    std::pair<int, int> cell;
  } kSteps[] = {
      {Qt::Key_Backtab, Qt::ShiftModifier, {0, 0}},  // nothing before the first cell
      {Qt::Key_Tab, Qt::NoModifier, {0, 1}},
      {Qt::Key_Tab, Qt::NoModifier, {1, 0}},         // the merged cell, once
      {Qt::Key_Tab, Qt::NoModifier, {2, 0}},         // a new row
      {Qt::Key_Backtab, Qt::ShiftModifier, {1, 0}},
      {Qt::Key_Backtab, Qt::ShiftModifier, {0, 1}},
  };
  for (const auto& step : kSteps) {
    QTest::keyClick(View(), step.key, step.modifiers);
    EXPECT_EQ(cell(), step.cell) << QKeySequence(step.key | step.modifiers).toString().toStdString();
    EXPECT_EQ(QApplication::focusWidget(), View());
  }
  EXPECT_EQ(table->rows(), 3);
  QTest::keyClicks(View(), "x");
  // After the two Backtabs the caret stands at the start of cell (0,1), so the typed x comes
  // before "two".
  EXPECT_EQ(table->cellAt(0, 1).firstCursorPosition().block().text(), "xtwo");
  EXPECT_FALSE(View()->toPlainText().contains('\t')) << "no tab went into a cell";

  View()->moveCursor(QTextCursor::Start);  // outside a table Tab types a tab, as before
  QTest::keyClick(View(), Qt::Key_Tab);
  EXPECT_TRUE(View()->toPlainText().startsWith("\t")) << View()->toPlainText().toStdString();
  Control().SetModified(false);
  window_.hide();
}

TEST_F(HtmlEditorTest, PrintAndPreviewGoWithTheContentWhetherOrNotAPrinterIsSetUp) {
  window_.Edit(&owner_, "<p></p>", 0);
  // An empty paragraph counts as nothing to print.
  EXPECT_FALSE(Action("actPrint")->isEnabled()) << "nothing to print";
  EXPECT_FALSE(Action("actPreview")->isEnabled());
  window_.Edit(&owner_, "<p>Cable plan</p>", 0);
  EXPECT_TRUE(Action("actPrint")->isEnabled());
  EXPECT_TRUE(Action("actPreview")->isEnabled());

  int pages = 0;
  ModalAnswers answers;
  answers.Then([&](QWidget* modal) {
    auto* dialog = qobject_cast<QPrintPreviewDialog*>(modal);
    ASSERT_NE(dialog, nullptr) << modal->metaObject()->className();
    // The preview of the one-line document has exactly one page.
    pages = dialog->findChild<QPrintPreviewWidget*>()->pageCount();
    dialog->reject();
  });
  Action("actPreview")->trigger();
  EXPECT_EQ(answers.Pending(), 0u);
  EXPECT_EQ(pages, 1);

  Control().NewDocument();
  // Actions follow the document's change only once the queued events have run.
  QApplication::processEvents();  // the state follows the change
  EXPECT_FALSE(Action("actPreview")->isEnabled());
}

// What a document shows, block by block: text, left indent, alignment, list, table cell, bold,
// italic and pictures. A blank that stands for an empty paragraph is an empty paragraph.
QStringList Shape(const QTextDocument& document) {
  QStringList shape;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    const QTextBlockFormat format = block.blockFormat();
    // Indent adds the block's left margin to its indent level times the document's indent width; a
    // list adds its own level times the same width.
    double indent = format.leftMargin() + format.indent() * document.indentWidth();
    // A block holding only a no-break space counts as empty, matching the &nbsp; that StandardBody
    // writes for an empty paragraph's line break.
    QString line = block.text() == QString(QChar::Nbsp) ? QString() : block.text();
    if (const QTextList* list = block.textList()) {
      indent += list->format().indent() * document.indentWidth();
      line += QString(" |list %1").arg(list->format().style());
    }
    // Only the horizontal alignment bits are kept, so left alignment shows as 1.
    line += QString(" |indent %1 |align %2").arg(indent).arg(int(format.alignment() & Qt::AlignHorizontal_Mask));
    if (const QTextTable* table = QTextCursor(block).currentTable()) {
      const QTextTableCell cell = table->cellAt(block.position());
      line += QString(" |cell %1,%2").arg(cell.row()).arg(cell.column());
    }
    for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
      const QTextCharFormat chars = fragment.fragment().charFormat();
      // Records only the length of the picture's name, not the name itself.
      if (chars.isImageFormat()) line += " |picture " + QString::number(chars.toImageFormat().name().size());
      if (chars.fontWeight() >= QFont::Bold) line += " |bold " + fragment.fragment().text();
      if (chars.fontItalic()) line += " |italic " + fragment.fragment().text();
    }
    shape << line;
  }
  return shape;
}

// Loads Qt's own forms, then applies indent and numbering by command and retypes blanks. The shape
// and laid-out size are taken before saving. The saved HTML must carry none of Qt's own markers,
// and loading it again must give the same shape and size.
TEST_F(HtmlEditorTest, SavedHtmlIsStandardAndReadsBackTheSame) {
  QImage picture(6, 4, QImage::Format_RGB32);
  picture.fill(Qt::blue);
  // Qt's own forms, as an article written by an earlier editor holds them, and the editor's commands.
  window_.Edit(&owner_,
               "<html><body><p style=\"-qt-block-indent:2;\">indented twice</p>"
               "<p align=\"center\"><b>bold</b> and <i>italic</i>  with   blanks</p>"
               "<p style=\"-qt-paragraph-type:empty;\"><br /></p>"
               "<ul><li>one<ul type=\"circle\"><li>nested</li></ul></li></ul>"
               "<ol style=\"-qt-list-indent:2;\"><li>deep number</li></ol>"
               "<table border=\"1\"><tr><td>a</td><td align=\"right\">b</td></tr></table>"
               "<p>picture <img src=\"" +
                   DataAddressOf(picture) + "\"></p><p>margin by command</p><p>numbered by command</p></body></html>",
               0);
  Select("margin by command");
  Action("actIncreaseIndent")->trigger();
  Select("numbered by command");
  Action("actNumbers")->trigger();
  Select("with");
  // Inserting replaces the selected "with"; the runs of blanks must survive the save and reload.
  View()->textCursor().insertText("with  two   blanks");
  const QStringList shown = Shape(*View()->document());
  const QSizeF size = View()->document()->size();
  window_.SaveToOwner();
  ASSERT_EQ(owner_.handed.size(), 1u);
  const std::string saved = owner_.handed[0];
  for (const char* qt : {"-qt-", "qrichtext", "<meta", "<style"})
    EXPECT_EQ(saved.find(qt), std::string::npos) << qt << "\n" << saved;
  // -qt-block-indent:2 with the default indent width of 40 becomes 2 × 40 = 80 px of left margin.
  EXPECT_NE(saved.find("margin-left:80px;"), std::string::npos) << saved;

  window_.Edit(&owner_, QString::fromStdString(saved), 0);
  EXPECT_EQ(Shape(*View()->document()), shown);
  EXPECT_EQ(View()->document()->size(), size) << "laid out the same";
  EXPECT_TRUE(shown.contains("indented twice |indent 80 |align 1")) << shown.join('\n').toStdString();
  // The empty paragraph is a line with no text, no indent and left alignment.
  EXPECT_TRUE(shown.contains(" |indent 0 |align 1")) << "the empty paragraph";
  EXPECT_TRUE(shown.join('\n').contains("with  two   blanks"));
}

}  // namespace
}  // namespace vex::client::testing
