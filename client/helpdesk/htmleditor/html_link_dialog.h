// The link dialog: a link's address and the window it opens in. An empty address starts as the
// bare web scheme, ready for the rest to be typed; an empty target as "_top".
#pragma once

#include <QDialog>

#include "client/helpdesk/htmleditor/html_editing_control.h"

class QComboBox;
class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace vex::client {

class HtmlLinkDialog : public QDialog {
  Q_OBJECT
 public:
  explicit HtmlLinkDialog(QWidget* parent = nullptr);

  // Shows the link; on OK the boxes' values replace it and the answer is true.
  bool Ask(LinkAddress& link);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void Retranslate();

  QGroupBox* group_;
  QLabel* url_caption_;
  QLineEdit* url_;
  QLabel* target_caption_;
  QComboBox* target_;
  QDialogButtonBox* buttons_;
};

}  // namespace vex::client
