// The base of the windows that edit one row of a record window's tables in place (a machine's
// component or software installation, a product's asset or contract): nothing is read or saved
// here; what the window posts waits in the record window's tables until the record is saved, and
// what it cancels is as it was. Closing with unposted changes asks whether to keep them; Cancel
// (F10, Esc) drops them, asking first.
#pragma once

#include <QMainWindow>

#include "client/inventory/machines/paged_body.h"
#include "client/shell/lists/desk.h"
#include "client/shell/windows/captions.h"
#include "client/shell/windows/dialog_prompts.h"

class QAction;
class QToolBar;

namespace vex::client {

class InstalledItemWindow : public QMainWindow {
  Q_OBJECT
 public:
  // Edits not yet posted into the tables.
  virtual bool HasChanges() const = 0;
  // Drops them.
  virtual void CancelChanges() = 0;
  // Posts them into the tables; false after showing why a value was refused (the edit stays).
  bool PostChanges();

  QAction* Command(const char* name) const;
  PagedBody& Pages() const { return *pages_; }
  // Shown as the record window's child, on its first page.
  void Present();

 signals:
  // The window closed: the record window reads its grids again.
  void Closed();

 protected:
  // `context` is the translation context of the window's own texts (its pages, captions and
  // caption); the commands this base makes are texts of "Machines".
  InstalledItemWindow(const char* name, Desk& desk, QWidget* parent, const char* context = "Machines");

  // Posts the rows' edits; raises data::DataError for a value that does not fit.
  virtual void PostEdits() = 0;
  virtual void BeforePost() {}
  // Deletes the bound row.
  virtual void DeleteItem() = 0;
  // Save and New: a further new item in this window.
  virtual void NewAgain() {}
  // Shows the bound row in the editors.
  virtual void ShowRow() = 0;
  virtual QString Caption() const = 0;
  virtual QString Report() const = 0;
  virtual QString HelpTopic() const = 0;
  // The pages on which Delete is offered.
  virtual bool DeleteOffered(int page) const = 0;

  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void Retranslate();

  Desk& desk_;
  DialogPrompts prompts_;
  Captions captions_;
  PagedBody* pages_;
  QToolBar* toolbar_;
  bool changes_posted_ = false;
  bool is_new_item_ = false;

 private:
  void UpdateDelete();

  Captions commands_{"Machines"};
  QAction* save_and_close_;
  QAction* save_and_new_;
  QAction* cancel_;
  QAction* print_;
  QAction* preview_;
  QAction* delete_;
  QAction* help_;
};

}  // namespace vex::client
