/*
 * Builds the table properties dialog with table settings (size, width, spacing, padding,
 * alignment, border, background) and a cell group (alignments, colours, background picture,
 * width). Table and Cells read the widgets into attribute structs, and SetTable and SetCells write
 * them back. The radio groups' button ids are used directly as alignment enum values, in the order
 * of the label tables. The constructor seeds both halves from default structs. ShowCellGroup shows
 * or hides the cell half and resizes the dialog to fit.
 */
#include "client/helpdesk/htmleditor/html_table_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

#include "client/helpdesk/htmleditor/color_choice.h"
#include "client/helpdesk/htmleditor/picture_files.h"

namespace vex::client {
namespace {

// Labels for the alignment buttons, in button id order. QT_TRANSLATE_NOOP only marks them for
// extraction under this context; Retranslate translates them with tr. The context must remain the
// class's full name for tr to find them.
constexpr const char* kAlignments[] = {QT_TRANSLATE_NOOP("vex::client::HtmlTableDialog", "Default"),
                                       QT_TRANSLATE_NOOP("vex::client::HtmlTableDialog", "Left"),
                                       QT_TRANSLATE_NOOP("vex::client::HtmlTableDialog", "Right"),
                                       QT_TRANSLATE_NOOP("vex::client::HtmlTableDialog", "Center")};
// Five vertical alignment labels, in the same id order as the vertical radio group.
constexpr const char* kVerticalAlignments[] = {QT_TRANSLATE_NOOP("vex::client::HtmlTableDialog", "Default"),
                                               QT_TRANSLATE_NOOP("vex::client::HtmlTableDialog", "Top"),
                                               QT_TRANSLATE_NOOP("vex::client::HtmlTableDialog", "Middle"),
                                               QT_TRANSLATE_NOOP("vex::client::HtmlTableDialog", "Bottom"),
                                               QT_TRANSLATE_NOOP("vex::client::HtmlTableDialog", "Baseline")};

// A box that takes digits only: any other typed character is dropped.
QLineEdit* DigitBox(const char* name) {
  auto* box = new QLineEdit;
  box->setObjectName(name);
  // At most five digits are accepted, so the largest value is 99999 and toInt cannot overflow; an
  // empty box is allowed. The validator is parented to the box and is deleted with it.
  box->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,5}"), box));
  box->setMaximumWidth(70);
  return box;
}

// An empty box reads as 0, because toInt returns 0 when it cannot convert.
int Number(const QLineEdit* box) { return box->text().toInt(); }

// A radio group whose buttons carry the indexes 0..n-1.
QButtonGroup* RadioGroup(QGroupBox* box, int count, bool vertical) {
  // An exclusive group, which is QButtonGroup's default, so exactly one alignment is checked at a
  // time.
  auto* group = new QButtonGroup(box);
  // The layout is installed on the group box, which therefore owns the layout and the radio
  // buttons.
  QBoxLayout* layout = vertical ? static_cast<QBoxLayout*>(new QVBoxLayout(box)) : new QHBoxLayout(box);
  for (int i = 0; i < count; ++i) {
    auto* button = new QRadioButton;
    group->addButton(button, i);
    layout->addWidget(button);
  }
  // Checking the first button means checkedId starts at 0 rather than -1.
  group->button(0)->setChecked(true);
  return group;
}

QHBoxLayout* Row(std::initializer_list<QWidget*> widgets) {
  auto* row = new QHBoxLayout;
  for (QWidget* widget : widgets) row->addWidget(widget);
  // The trailing stretch keeps the box and its companion at their natural widths, pushed to the
  // left.
  row->addStretch();
  return row;
}

}  // namespace

HtmlTableDialog::HtmlTableDialog(QWidget* parent)
    : QDialog(parent),
      table_group_(new QGroupBox),
      columns_caption_(new QLabel),
      columns_(DigitBox("txtColumns")),
      rows_caption_(new QLabel),
      rows_(DigitBox("txtRows")),
      width_caption_(new QLabel),
      width_(DigitBox("txtWidth")),
      width_percent_(new QCheckBox("%")),
      spacing_caption_(new QLabel),
      spacing_(DigitBox("txtCellSpacing")),
      padding_caption_(new QLabel),
      padding_(DigitBox("txtCellPadding")),
      alignment_group_(new QGroupBox),
      alignment_(RadioGroup(alignment_group_, 4, true)),
      border_group_(new QGroupBox),
      border_width_caption_(new QLabel),
      border_width_(DigitBox("txtBorderWidth")),
      border_color_(new ColorChoice("clrBorder")),
      background_group_(new QGroupBox),
      background_color_(new ColorChoice("clrBackground")),
      cell_group_(new QGroupBox),
      cell_alignment_group_(new QGroupBox),
      cell_alignment_(RadioGroup(cell_alignment_group_, 4, true)),
      vertical_group_(new QGroupBox),
      vertical_alignment_(RadioGroup(vertical_group_, 5, true)),
      effects_group_(new QGroupBox),
      cell_background_(new ColorChoice("clrCellBackground")),
      cell_border_(new ColorChoice("clrCellBorder")),
      picture_caption_(new QLabel),
      picture_(new QLineEdit),
      cell_width_caption_(new QLabel),
      cell_width_(DigitBox("txtCellWidth")),
      cell_width_percent_(new QCheckBox("%")),
      buttons_(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel)) {
  setObjectName("frmHTMLTable");
  // A plain dialog whose title bar carries only a close button.
  setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
  table_group_->setObjectName("grpTable");
  cell_group_->setObjectName("grpCellAttributes");
  width_percent_->setObjectName("chkWidthPercent");
  cell_width_percent_->setObjectName("chkCellWidthPercent");
  picture_->setObjectName("txtCellPicture");
  alignment_group_->setObjectName("rgAlignment");
  cell_alignment_group_->setObjectName("rgCellAlignment");
  vertical_group_->setObjectName("rgVerticalAlignment");

  // Top group: the five number fields in a form, beside the table alignment radios.
  auto* table_form = new QFormLayout;
  table_form->addRow(columns_caption_, columns_);
  table_form->addRow(rows_caption_, rows_);
  table_form->addRow(width_caption_, Row({width_, width_percent_}));
  table_form->addRow(spacing_caption_, spacing_);
  table_form->addRow(padding_caption_, padding_);
  auto* table_layout = new QHBoxLayout(table_group_);
  table_layout->addLayout(table_form);
  table_layout->addWidget(alignment_group_);

  auto* border_form = new QFormLayout(border_group_);
  border_form->addRow(border_width_caption_, border_width_);
  border_form->addRow(border_color_);
  auto* background_layout = new QVBoxLayout(background_group_);
  background_layout->addWidget(background_color_);
  background_layout->addStretch();
  // The border and background groups sit side by side beneath the table group.
  auto* border_and_background = new QHBoxLayout;
  border_and_background->addWidget(border_group_);
  border_and_background->addWidget(background_group_);

  auto* browse = new QToolButton;
  browse->setObjectName("btnCellPicture");
  browse->setText("...");
  auto* effects_form = new QFormLayout(effects_group_);
  effects_form->addRow(cell_background_);
  effects_form->addRow(cell_border_);
  effects_form->addRow(picture_caption_, Row({picture_, browse}));
  effects_form->addRow(cell_width_caption_, Row({cell_width_, cell_width_percent_}));
  auto* cell_layout = new QHBoxLayout(cell_group_);
  cell_layout->addWidget(cell_alignment_group_);
  cell_layout->addWidget(vertical_group_);
  // The effects column takes all extra width, since the radio columns have a stretch factor of 0.
  cell_layout->addWidget(effects_group_, 1);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(table_group_);
  layout->addLayout(border_and_background);
  layout->addWidget(cell_group_);
  layout->addWidget(buttons_);

  connect(browse, &QToolButton::clicked, this, [this] {
    // An empty result leaves the typed picture unchanged.
    const QString file = ChoosePictureFile(this, picture_dialog_style_);
    if (!file.isEmpty()) picture_->setText(file);
  });
  connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // Every widget is filled from default-constructed attributes, which also checks each radio
  // group's button for the default enum value.
  SetTable({});
  SetCells({});
  Retranslate();
}

TableAttributes HtmlTableDialog::Table() const {
  // Values are bound by position to TableAttributes' members, so this order must match the
  // struct's member order.
  return {Number(columns_),
          Number(rows_),
          Number(width_),
          width_percent_->isChecked(),
          Number(spacing_),
          Number(padding_),
          static_cast<TableAlignment>(alignment_->checkedId()),
          Number(border_width_),
          border_color_->Color(),
          background_color_->Color()};
}

CellAttributes HtmlTableDialog::Cells() const {
  // checkedId is always one of the group's ids, 0..3 or 0..4, because a button is checked from
  // construction onward.
  return {static_cast<TableAlignment>(cell_alignment_->checkedId()),
          static_cast<VerticalAlignment>(vertical_alignment_->checkedId()),
          cell_background_->Color(),
          cell_border_->Color(),
          picture_->text(),
          Number(cell_width_),
          cell_width_percent_->isChecked()};
}

void HtmlTableDialog::SetTable(const TableAttributes& table) {
  columns_->setText(QString::number(table.columns));
  rows_->setText(QString::number(table.rows));
  width_->setText(QString::number(table.width));
  width_percent_->setChecked(table.width_percent);
  spacing_->setText(QString::number(table.cell_spacing));
  padding_->setText(QString::number(table.cell_padding));
  // The alignment must be one of the group's ids 0..3, because button() finds no button for any
  // other value.
  alignment_->button(static_cast<int>(table.alignment))->setChecked(true);
  border_width_->setText(QString::number(table.border_width));
  border_color_->SetColor(table.border_color);
  background_color_->SetColor(table.background_color);
}

void HtmlTableDialog::SetCells(const CellAttributes& cells) {
  // The cell alignment must lie in 0..3 and the vertical alignment in 0..4, the ids of their
  // groups.
  cell_alignment_->button(static_cast<int>(cells.alignment))->setChecked(true);
  vertical_alignment_->button(static_cast<int>(cells.vertical_alignment))->setChecked(true);
  cell_background_->SetColor(cells.background_color);
  cell_border_->SetColor(cells.border_color);
  picture_->setText(cells.background_picture);
  // Widths come back as digits; a width above 99999 would not fit the box's five-digit validator.
  cell_width_->setText(QString::number(cells.width));
  cell_width_percent_->setChecked(cells.width_percent);
}

void HtmlTableDialog::ShowCellGroup(bool show) {
  cell_group_->setVisible(show);
  // The cell group takes no space while hidden, so the dialog is resized to its new size hint to
  // drop or restore that space.
  adjustSize();
}

void HtmlTableDialog::SetButtonTexts(const QString& ok, const QString& cancel) {
  // Replaces the texts that Retranslate sets; a later language change restores "&OK" and
  // "&Cancel".
  buttons_->button(QDialogButtonBox::Ok)->setText(ok);
  buttons_->button(QDialogButtonBox::Cancel)->setText(cancel);
}

void HtmlTableDialog::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) Retranslate();
  QDialog::changeEvent(event);
}

void HtmlTableDialog::Retranslate() {
  setWindowTitle(tr("Table Properties"));
  table_group_->setTitle(tr("Table"));
  columns_caption_->setText(tr("Number of columns:"));
  rows_caption_->setText(tr("Number of rows:"));
  width_caption_->setText(tr("Width:"));
  spacing_caption_->setText(tr("Cell spacing:"));
  padding_caption_->setText(tr("Cell padding:"));
  alignment_group_->setTitle(tr("Alignment"));
  border_group_->setTitle(tr("Border"));
  border_width_caption_->setText(tr("Width:"));
  border_color_->Button()->setText(tr("Color..."));
  background_group_->setTitle(tr("Background"));
  background_color_->Button()->setText(tr("Color..."));
  cell_group_->setTitle(tr("Cell Attributes"));
  cell_alignment_group_->setTitle(tr("Alignment"));
  vertical_group_->setTitle(tr("Vertical Alignment:"));
  effects_group_->setTitle(tr("Effects"));
  cell_background_->Button()->setText(tr("BG Color..."));
  cell_border_->Button()->setText(tr("Border Color..."));
  picture_caption_->setText(tr("Background Picture:"));
  cell_width_caption_->setText(tr("Width:"));
  // The loop counts match both the label tables and the counts passed to RadioGroup; the table and
  // cell alignment groups share the same four labels.
  for (int i = 0; i < 4; ++i) {
    alignment_->button(i)->setText(tr(kAlignments[i]));
    cell_alignment_->button(i)->setText(tr(kAlignments[i]));
  }
  for (int i = 0; i < 5; ++i) vertical_alignment_->button(i)->setText(tr(kVerticalAlignments[i]));
  SetButtonTexts(tr("&OK"), tr("&Cancel"));
}

}  // namespace vex::client
