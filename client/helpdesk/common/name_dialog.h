// The small modal dialog that asks for one name (a new message folder, a new category, a new
// name for either): a caption over a field, OK and Cancel, and Help where the dialog has a topic.
// A blank name is refused with "You must enter a value" and the dialog stays open; a name the
// dialog's own step refuses keeps it open too.
#pragma once

#include <QDialog>
#include <functional>

#include "client/shell/session/server_access.h"
#include "client/shell/windows/dialog_prompts.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace vex::client {

class NameDialog : public QDialog {
  Q_OBJECT

 public:
  // `step` runs on OK with the name as typed and answers whether the dialog may close; none
  // closes it. An empty help topic shows no Help button.
  NameDialog(const char* name, ServerAccess& access, QString help_topic, QWidget* parent = nullptr);

  void SetCaptions(const QString& title, const QString& field);
  void SetStep(std::function<bool(const QString&)> step) { step_ = std::move(step); }

  QString Name() const;
  void SetName(const QString& name);
  DialogPrompts& Prompts() { return prompts_; }

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void Ok();
  void Retranslate();

  ServerAccess& access_;
  QString help_topic_;
  DialogPrompts prompts_;
  QLabel* caption_;
  QLineEdit* field_;
  QPushButton* ok_;
  QPushButton* cancel_;
  QPushButton* help_ = nullptr;
  std::function<bool(const QString&)> step_;
};

}  // namespace vex::client
