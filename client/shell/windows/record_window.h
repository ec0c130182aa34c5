// The base of every record window: one item opened by id (a window already showing it comes
// forward instead) or created new, edited, and left through Save and Close, Save and New or
// Cancel, with a question before unsaved changes are lost; print and preview of its report;
// placement kept per window name.
//
// A window shows once everything it shows is fetched: its item and what its boxes offer (a desk's
// list, a team, rights). Whichever of these calls fails, the window does not open (the failure is
// told once); meanwhile the hourglass and the status text of each call show in the window the
// user opened it from.
#pragma once

#include <QApplication>
#include <QMainWindow>
#include <memory>

#include "client/shell/session/record_item.h"
#include "client/shell/windows/dialog_prompts.h"

class QAction;
class QTextDocument;

namespace vex::client {

class ServerList;

// Whether the user lets his changes go (Cancel): the assistant asks unless he chose before not to
// be asked again.
bool AgreesToCancel(Prompts& prompts, ClientSettings& settings);

class RecordWindow : public QMainWindow {
  Q_OBJECT
 public:
  ~RecordWindow() override;

  std::int32_t ItemId() const { return item_.ItemId(); }
  // The item's changes, and those a window keeps beside its item (a user's rights).
  virtual bool HasChanges() const { return item_.HasChanges(); }
  // The changes closing would lose: a new item as its window prepared it holds none of the user's.
  bool HasUserChanges() const;
  RecordItem& Item() { return item_; }
  const RecordItem& Item() const { return item_; }

  // Brings the window to the front with the focus.
  void ShowYourself();

  // The window of class W for the item: a visible window of that class already showing it comes
  // forward and nothing is answered; else `fetch` goes out at once and `make` builds the window
  // while the item is out, the window then showing it. `fetch` runs on a worker thread, so it
  // reads nothing of the window. The window frees itself when closed. None when a call was
  // refused (told); what a failed call raises goes on to the caller, no window open.
  template <class W, class Make>
  static W* OpenItem(ServerAccess& access, std::int32_t id, const FetchCall& fetch, Make make);

  // A window of class W for a new item, never fetched, Delete hidden; `start` puts in the item's
  // defaults (it may call the server) before the window shows. None and raises as OpenItem.
  template <class W, class Make, class Start>
  static W* CreateNew(Make make, Start start);
  template <class W, class Make>
  static W* CreateNew(Make make) {
    return CreateNew<W>(make, [](W&) {});
  }

  QAction* SaveAndCloseAction() const { return save_and_close_; }
  QAction* SaveAndNewAction() const { return save_and_new_; }
  QAction* CancelAction() const { return cancel_; }
  // Hidden until a kind of item that can be deleted shows it and handles it.
  QAction* DeleteAction() const { return delete_; }

 protected:
  RecordWindow(const char* name, ServerAccess& access, const ResultCheck& check, std::string dataset,
               RecordOperations operations, QWidget* parent = nullptr);

  // The window caption for the item.
  virtual QString Caption() const = 0;
  // Whether the fetched item shows in this window; a window that hands the item elsewhere (a
  // stored draft to the composer) answers false and is freed unshown.
  virtual bool CanShow() { return true; }
  // The fields of a new item.
  virtual data::Fields NewItemFields() const = 0;
  // Puts the item's values into the editors.
  virtual void ShowItem() = 0;
  // Whether the item may be saved as it is; a kind that refuses says why (HasText).
  virtual bool CanSave() { return true; }
  // Sends the changes; false when the result check refused them. A window that keeps changes
  // beside its item sends them here too.
  virtual bool SaveItem() { return item_.Save(); }
  // Opens a window for a further new item (Save and New).
  virtual void OpenNewItem() {}
  // The printed report of the item, as HTML.
  virtual QString ItemReport() const = 0;
  // The report as the document that prints: by default ItemReport in a document that reads no
  // file or address by itself (a record may hold HTML from outside).
  virtual std::unique_ptr<QTextDocument> ReportDocument();
  virtual QString HelpTopic() const = 0;
  virtual void Retranslate();

  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

  // Saves the changes once CanSave lets them go; false when it did not or the save failed (the
  // window keeps its changes).
  bool ApplyChanges();
  void CancelChanges();
  // After an action of the window that the server answered by changing its record: the editor
  // being typed in committed, the item read again as RecordItem::Reread says and shown. False
  // when the editor refused what it held or the read was refused; what the read raises goes on.
  bool RereadItem(const std::vector<std::string>& taken = {});
  // Asks the question; on Yes deletes the item on the server under the status text and closes
  // the window. True when the item was deleted.
  bool DeleteItem(const QString& question, const QString& status);
  // A command of this kind of item, in the toolbar and the File menu before Help.
  void AddCommand(QAction* action);
  // A command of this kind of item on a toolbar row of their own under the common commands (for a
  // kind with too many to fit one row), and in the File menu.
  void AddRowCommand(QAction* action);

  // For CanSave: whether the item's text field holds more than blanks; if not, says `needed`
  // and puts the focus into its editor (the window's child of that name).
  bool HasText(const std::string& field, const char* editor, const QString& needed);

  ServerAccess& Access() const { return access_; }
  DialogPrompts& Prompts() { return prompts_; }
  // Shows the item in the editors and the caption; called once the item is loaded.
  void Present();

  // A call for what the window shows beside its item, under its status text. Before the window
  // first shows, a failure keeps it from opening: false (a refusal the check told) raises
  // RefusalTold, and what the call raises goes on; the status shows in the window the user
  // opened it from. Once shown, a failure is told in the window and it goes on as it was.
  bool Fetch(const QString& status, const std::function<bool()>& call);
  // The same for one of the desk's lists the window's boxes offer (ServerList::Require).
  void FetchList(const QString& status, ServerList& list);

 private:
  // A window is at least as wide as its commands, so that none hides behind its toolbar's extension
  // button, whatever the language's texts; narrower is the user's own doing.
  void WidenForCommands();
  // Shows the window once its item and all it shows are in; none when a call was refused.
  template <class W, class Prepare>
  static W* ShowOnceFetched(std::unique_ptr<W> window, Prepare prepare);

  void SaveAndClose();
  void SaveAndNew();
  void CancelAndClose();
  void Print(bool preview);

  ServerAccess& access_;
  DialogPrompts prompts_;
  // The window the user opened this one from (none: no status shows while it opens).
  DialogPrompts opener_prompts_;
  RecordItem item_;
  QAction* save_and_close_;
  QAction* save_and_new_;
  QAction* cancel_;
  QAction* print_;
  QAction* preview_;
  QAction* delete_;
  QAction* help_;
  QAction* commands_end_;
  QMenu* file_menu_;
  QMenu* help_menu_;
  bool closing_by_action_ = false;
  bool saving_ = false;
  bool shown_ = false;  // opened: what it shows is in
};

template <class W, class Make>
W* RecordWindow::OpenItem(ServerAccess& access, std::int32_t id, const FetchCall& fetch, Make make) {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->metaObject() != &W::staticMetaObject || !widget->isVisible()) continue;
    auto* open = static_cast<W*>(widget);
    if (open->ItemId() == id) {
      open->ShowYourself();
      return nullptr;
    }
  }
  ItemFetch item(access, fetch, id);
  try {
    std::unique_ptr<W> window(make());
    if (!window->Item().Open(std::move(item)) || !static_cast<RecordWindow*>(window.get())->CanShow()) return nullptr;
    return ShowOnceFetched(std::move(window), [](W&) {});
  } catch (const RefusalTold&) {
    return nullptr;
  }
}

template <class W, class Make, class Start>
W* RecordWindow::CreateNew(Make make, Start start) {
  try {
    std::unique_ptr<W> window(make());
    RecordWindow& base = *window;
    base.item_.OpenNew(base.NewItemFields());
    base.delete_->setVisible(false);
    return ShowOnceFetched(std::move(window), start);
  } catch (const RefusalTold&) {
    return nullptr;
  }
}

template <class W, class Prepare>
W* RecordWindow::ShowOnceFetched(std::unique_ptr<W> window, Prepare prepare) {
  prepare(*window);
  static_cast<RecordWindow*>(window.get())->Present();
  if (window->Item().IsNew()) window->Item().KeepPrepared();
  W* shown = window.release();
  static_cast<RecordWindow*>(shown)->shown_ = true;
  shown->ShowYourself();
  return shown;
}

}  // namespace vex::client
