// The two dialogs around one multi-line text: the HTML source of the whole document (in its
// group "HTML Source", without word wrap) and the raw HTML to insert at the caret (which keeps
// its text from one use to the next and takes the focus each time it is shown).
#pragma once

#include <QDialog>

class QDialogButtonBox;
class QGroupBox;
class QPlainTextEdit;

namespace vex::client {

class HtmlTextDialog : public QDialog {
  Q_OBJECT
 public:
  enum class Kind { kSource, kInsertHtml };

  HtmlTextDialog(Kind kind, QWidget* parent = nullptr);

  QString Text() const;
  void SetText(const QString& text);

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void Retranslate();

  Kind kind_;
  QGroupBox* group_ = nullptr;
  QPlainTextEdit* text_;
  QDialogButtonBox* buttons_;
};

}  // namespace vex::client
