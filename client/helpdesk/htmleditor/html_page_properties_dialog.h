// The page properties dialog: the page's title and its default text and link colours.
#pragma once

#include <QDialog>

#include "client/helpdesk/htmleditor/html_editing_control.h"

class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace vex::client {

class ColorChoice;

class HtmlPagePropertiesDialog : public QDialog {
  Q_OBJECT
 public:
  explicit HtmlPagePropertiesDialog(QWidget* parent = nullptr);

  PageProperties Page() const;
  void SetPage(const PageProperties& page);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void Retranslate();

  QLabel* title_caption_;
  QLineEdit* title_;
  QGroupBox* colors_group_;
  ColorChoice* text_;
  ColorChoice* link_;
  ColorChoice* visited_link_;
  ColorChoice* active_link_;
  QDialogButtonBox* buttons_;
};

}  // namespace vex::client
