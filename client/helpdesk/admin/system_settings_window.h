// The System Settings window: the server's mail, alert, call-tracking and currency settings,
// loaded afresh at each opening, and the server's self-test. One window at a time. OK reads the
// settings again and writes back only those its user changed, over what it read, so another
// administrator's change meanwhile stays; one that changed a setting this user changed too is
// told and nothing is saved. The mail passwords arrive as the server's placeholder and go back
// unchanged unless retyped.
#pragma once

#include <QMainWindow>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/shell/windows/captions.h"
#include "client/shell/lists/desk.h"
#include "client/shell/windows/dialog_prompts.h"

class QCheckBox;
class QFormLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

namespace vex::client {

class KeptPassword;
class NavigatedPages;

class SystemSettingsWindow : public QMainWindow {
  Q_OBJECT
 public:
  // The open window, else a new one, with the settings loaded afresh and its first page shown;
  // null when a new window could not load them (nothing is shown then). Opened from a modal
  // dialog, the window is application modal: the dialog would otherwise keep every input.
  static SystemSettingsWindow* ShowSettings(Desk& desk, Qt::WindowModality modality = Qt::NonModal);

  explicit SystemSettingsWindow(Desk& desk);

  // The server's settings into the controls; false when the check refused them, and the
  // controls keep what they held.
  bool Reload();
  // The controls as a settings object.
  std::unique_ptr<contract::TSystemSettings> Shown() const;
  NavigatedPages* Pages() const { return pages_; }

 protected:
  void changeEvent(QEvent* event) override;

 private:
  QWidget* OutgoingPage();
  QWidget* PersonalityPage();
  QWidget* HelpcallPage();
  QWidget* MiscPage();
  // An editor of one setting; `caption` is the source text (context "Admin") that names it.
  template <typename Editor, typename Value>
  struct Bound {
    Editor* editor;
    Value contract::TSystemSettings::*field;
    const char* caption;
  };

  // `Text` is std::string, or std::optional<std::string> for a setting appended to the contract;
  // `Of` the settings or the class they derive from.
  template <typename Text, typename Of>
  QLineEdit* Line(QFormLayout& form, const char* editor, Text Of::*field, const char* caption,
                  const char* hint = nullptr);
  // A password field, which shows the server's placeholder for a stored password.
  template <typename Text>
  KeptPassword* Password(QFormLayout& form, const char* editor, Text contract::TSystemSettings::*field,
                         const char* caption);
  QSpinBox* Number(const char* editor, std::int32_t contract::TSystemSettings::*field, int minimum, int maximum,
                   const char* caption);
  QCheckBox* Flag(const char* editor, bool contract::TSystemSettings::*field, const char* caption);
  // Calls `visit` with every Bound of the window.
  template <typename Visit>
  void EachSetting(Visit visit) const;
  // The values into the editors; with `keep_edits`, an editor whose value differs from the one
  // loaded keeps it.
  void Show(const contract::TSystemSettings& values, bool keep_edits);
  // Saves the settings the user changed over those read again now; false when the check refused
  // or another administrator changed one of them meanwhile (told, and the window then holds the
  // settings read, the user's changes kept).
  bool Save();
  bool PopPasswordGiven();
  void Ok();
  void RunDiagnostics();
  void Retranslate();

  Desk& desk_;
  DialogPrompts prompts_;
  Captions captions_{"Admin"};
  NavigatedPages* pages_;
  std::vector<Bound<QLineEdit, std::string>> texts_;
  std::vector<Bound<QLineEdit, std::optional<std::string>>> appended_texts_;
  std::vector<Bound<QSpinBox, std::int32_t>> numbers_;
  std::vector<Bound<QCheckBox, bool>> flags_;
  Bound<QPlainTextEdit, std::string> tag_message_;
  // The settings as last read from the server.
  std::unique_ptr<contract::TSystemSettings> loaded_;
  QPlainTextEdit* diagnosis_;
  QPushButton* ok_;
  QPushButton* cancel_;
  QPushButton* help_;
  KeptPassword* pop_password_ = nullptr;
  QCheckBox* check_mail_ = nullptr;
  bool loading_ = false;  // the server's settings going into the controls
};

// What the diagnostics memo shows for the server's answer, line by line.
QStringList DiagnosisReport(bool working_folder_writable);

}  // namespace vex::client
