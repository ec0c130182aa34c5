// The HTML editor window in which technicians write articles: an editing control with menus,
// two toolbars, a four-panel status bar and five dialogs, every command's state kept in step
// with the control. It edits the HTML its owner hands it, as a whole document or as a fragment
// (handed back as the document's body), and hands the edited HTML back, in its safe form, when
// the user saves. Closing only hides it: its owner keeps it for the next edit.
#pragma once

#include <QMainWindow>
#include <QStringList>
#include <array>
#include <memory>
#include <vector>

#include "client/helpdesk/htmleditor/html_editing_control.h"
#include "client/shell/session/server_access.h"
#include "client/shell/windows/dialog_prompts.h"
#include "vex/lib/editor_owners.h"

class QActionGroup;
class QComboBox;
class QLabel;
class QPrinter;
class QTimer;

namespace vex::client {

class HtmlLinkDialog;
class HtmlPagePropertiesDialog;
class HtmlTableDialog;
class HtmlTextDialog;

class HtmlEditorWindow : public QMainWindow {
  Q_OBJECT
 public:
  // Edit's mode: the HTML is a fragment, edited inside a fresh document and handed back as
  // that document's body; without it, the HTML is a whole document.
  static constexpr int kFragmentMode = 1;

  explicit HtmlEditorWindow(ServerAccess& access, QWidget* parent = nullptr);
  ~HtmlEditorWindow() override;

  // Loads the HTML for the owner (may be null), who is told of a save. The caller shows the
  // window. A document that cannot be loaded leaves the window read-only with Save off, saying
  // why, so that a save never replaces the owner's HTML with a part of it.
  void Edit(lib::IHTMLEditorImplementor* owner, const QString& html, int mode);
  // Hands the owner the body (fragment mode) or the whole document.
  void SaveToOwner();
  // Shows the link dialog with the address and target; on OK both take its values.
  bool AskLink(QString& url, QString& target);

  HtmlEditingControl& Control() { return *control_; }
  // Brings every command's state in step with the control; runs after each change.
  void UpdateState();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  QAction* Add(const char* name, const char* text, const QKeySequence& shortcut = {});
  QAction* AddCommand(const char* name, const char* text, EditCommand command, const QKeySequence& shortcut = {});
  QMenu* AddMenu(QMenu* parent, const char* name, const char* title);
  void BuildActions();
  void BuildMenus();
  void BuildToolbars();
  void Retranslate();
  void RebuildStyleMenu(const QStringList& formats);
  void ShowLoadFailure(const QString& error);
  void ClearLoadFailure();

  void Save();
  void Cancel();
  void NewDocument();
  void OpenFile();
  void SaveAs();
  void PageSetup();
  void Print(bool preview);
  void FindText();
  void InsertPicture();
  void InsertHyperlink();
  void InsertHtml();
  void ViewSource();
  void InsertTable();
  void TableProperties();
  void PageProperties();
  void ChooseBackground();
  void ChooseColor(bool text);
  void ChooseFont();
  void ApplyFontSize();
  CellAttributes WithEmbeddedPicture(CellAttributes cells);

  ServerAccess& access_;
  DialogPrompts prompts_;
  HtmlEditingControl* control_;
  lib::IHTMLEditorImplementor* owner_ = nullptr;
  int mode_ = 0;
  bool closing_by_action_ = false;
  bool load_failed_ = false;
  std::unique_ptr<QPrinter> printer_;

  QLabel* load_failure_;
  QTimer* state_update_;
  std::vector<std::pair<QAction*, const char*>> action_texts_;
  std::vector<std::pair<QMenu*, const char*>> menu_texts_;
  std::vector<std::pair<QAction*, EditCommand>> commands_;
  QActionGroup* justification_;
  QActionGroup* text_sizes_;
  QActionGroup* styles_;
  QMenu* style_menu_ = nullptr;
  QStringList style_names_;
  QComboBox* font_name_;
  QComboBox* font_size_;
  std::array<QLabel*, 4> panels_;

  HtmlTableDialog* table_dialog_;
  HtmlPagePropertiesDialog* page_dialog_;
  HtmlTextDialog* source_dialog_;
  HtmlTextDialog* insert_dialog_;
  HtmlLinkDialog* link_dialog_ = nullptr;
};

}  // namespace vex::client
