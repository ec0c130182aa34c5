// The field chooser of a grid: every column the grid offers, ticked when shown; OK shows the
// ticked ones and hides the others.
#pragma once

#include <QDialog>

class QListWidget;

namespace vex::client {

class GridView;

class FieldChooserDialog : public QDialog {
  Q_OBJECT

 public:
  // The view outlives the dialog.
  explicit FieldChooserDialog(GridView& view, QWidget* parent = nullptr);

  QListWidget* Fields() const { return fields_; }
  void accept() override;

 private:
  GridView& view_;
  QListWidget* fields_;
};

}  // namespace vex::client
