// The frame of the small modal dialogs the inventory windows ask with (a machine, products, the
// kind of a part, the numbers of a stock change): their texts, OK (the default button, so Enter
// anywhere presses it), Cancel and Help, and the check OK runs before the dialog closes.
#pragma once

#include <QCoreApplication>
#include <QDialog>
#include <QPointer>

#include "client/shell/lists/desk.h"
#include "client/shell/windows/captions.h"
#include "client/shell/windows/dialog_prompts.h"

class QDialogButtonBox;
class QVBoxLayout;

namespace vex::client {

class PickerDialog : public QDialog {
 public:
  // `caption` and the texts the dialog adds to captions_ are of the translation context `context`.
  PickerDialog(const char* name, const char* caption, const char* help_topic, Desk& desk,
               const char* context = "Machines");

 protected:
  // Checked when OK is pressed; false keeps the dialog open (after saying why).
  virtual bool Acceptable() { return true; }
  // The dialog's content above the buttons.
  void Finish(QWidget* content);
  void changeEvent(QEvent* event) override;
  // Loads the desk's list unless loaded, under the status text; raises RefusalTold when that
  // failed, so that no picker of no rows shows.
  void EnsureLoaded(const char* list, const char* status);

  Desk& desk_;
  DialogPrompts prompts_;
  Captions captions_;
  QDialogButtonBox* buttons_;
  QVBoxLayout* layout_;

 private:
  Captions frame_captions_{"Machines"};
};

// The desk's one dialog of the kind, kept while the desk lives (its lists are what the dialog
// shows) and freed with it, or as the application ends.
template <class Dialog>
Dialog& TheDialog(Desk& desk) {
  static QPointer<Dialog> dialog;
  if (dialog == nullptr) {
    dialog = new Dialog(desk);
    QObject::connect(&desk.lists.Lists().front()->Model(), &QObject::destroyed, dialog, [] { delete dialog.data(); });
    static const bool freed_at_end = (qAddPostRoutine([] { delete dialog.data(); }), true);
    (void)freed_at_end;
  }
  return *dialog;
}

}  // namespace vex::client
