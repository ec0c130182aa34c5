// The table dialog: a table's size, widths, spacing, alignment, border and background, and the
// attributes of its cells. The editor fills it, relabels its buttons per use (Insert Table or
// Modify) and reads it back; it keeps what it last held. Items a text document cannot keep
// (caption, table picture, cell height, no wrap) are not offered.
#pragma once

#include <QDialog>
#include <QFileDialog>

#include "client/helpdesk/htmleditor/html_editing_control.h"

class QButtonGroup;
class QCheckBox;
class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace vex::client {

class ColorChoice;

class HtmlTableDialog : public QDialog {
  Q_OBJECT
 public:
  explicit HtmlTableDialog(QWidget* parent = nullptr);

  TableAttributes Table() const;
  CellAttributes Cells() const;
  void SetTable(const TableAttributes& table);
  void SetCells(const CellAttributes& cells);
  void ShowCellGroup(bool show);
  void SetButtonTexts(const QString& ok, const QString& cancel);
  // The style of the background picture's file dialog.
  void SetPictureDialogStyle(QFileDialog::Options style) { picture_dialog_style_ = style; }

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void Retranslate();

  QGroupBox* table_group_;
  QLabel* columns_caption_;
  QLineEdit* columns_;
  QLabel* rows_caption_;
  QLineEdit* rows_;
  QLabel* width_caption_;
  QLineEdit* width_;
  QCheckBox* width_percent_;
  QLabel* spacing_caption_;
  QLineEdit* spacing_;
  QLabel* padding_caption_;
  QLineEdit* padding_;
  QGroupBox* alignment_group_;
  QButtonGroup* alignment_;
  QGroupBox* border_group_;
  QLabel* border_width_caption_;
  QLineEdit* border_width_;
  ColorChoice* border_color_;
  QGroupBox* background_group_;
  ColorChoice* background_color_;
  QGroupBox* cell_group_;
  QGroupBox* cell_alignment_group_;
  QButtonGroup* cell_alignment_;
  QGroupBox* vertical_group_;
  QButtonGroup* vertical_alignment_;
  QGroupBox* effects_group_;
  ColorChoice* cell_background_;
  ColorChoice* cell_border_;
  QLabel* picture_caption_;
  QLineEdit* picture_;
  QFileDialog::Options picture_dialog_style_;
  QLabel* cell_width_caption_;
  QLineEdit* cell_width_;
  QCheckBox* cell_width_percent_;
  QDialogButtonBox* buttons_;
};

}  // namespace vex::client
