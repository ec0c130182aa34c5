// What the HTML editor window asks of its editing control: the commands with their state, the
// block formats, fonts and colours, links, pictures, tables and cells, the page's properties,
// the whole document and its body in their safe form, the modified flag and one signal for
// every change the window's state follows. Any HTML editing component offering this can serve.
#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QStringList>
#include <string>

class QFont;
class QPrinter;
class QWidget;

namespace vex::client {

enum class EditCommand {
  kUndo,
  kRedo,
  kCut,
  kCopy,
  kPaste,
  kClear,
  kSelectAll,
  kBold,
  kItalic,
  kUnderline,
  kNumbers,
  kBullets,
  kBulletsNone,
  kIncreaseIndent,
  kDecreaseIndent,
  kInsertHorizontalLine,
  kInsertLineBreak,
  kInsertParagraph,
  kInsertDivision,
  kInsertNoBreakSpace,
  kInsertColumn,
  kInsertRow,
  kDeleteColumn,
  kDeleteRow,
  kMergeCells,
  kSplitCell,
};

enum class Justification { kNone, kLeft, kCenter, kRight, kFull };

// The indexes the table dialog's radio groups pass on.
enum class TableAlignment { kDefault, kLeft, kRight, kCenter };
enum class VerticalAlignment { kDefault, kTop, kMiddle, kBottom, kBaseline };

struct TableAttributes {
  int columns = 5;
  int rows = 2;
  int width = 75;  // 0: as wide as its content
  bool width_percent = false;
  int cell_spacing = 1;
  int cell_padding = 1;
  TableAlignment alignment = TableAlignment::kDefault;
  int border_width = 1;
  QColor border_color;  // invalid: none chosen
  QColor background_color;
};

struct CellAttributes {
  TableAlignment alignment = TableAlignment::kDefault;
  VerticalAlignment vertical_alignment = VerticalAlignment::kDefault;
  QColor background_color;
  QColor border_color;
  QString background_picture;  // an address; empty for none
  int width = 0;               // 0: as wide as its content
  bool width_percent = false;
};

struct PageProperties {
  QString title;
  QColor text;  // invalid: the reader's default
  QColor link;
  QColor visited_link;
  QColor active_link;
};

struct LinkAddress {
  QString url;
  QString target;
};

// The text sizes of the View menu, smallest to largest.
inline constexpr int kTextSizeLevels = 5;

class HtmlEditingControl : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;

  virtual QWidget* Widget() = 0;

  // The whole document and its body (from "<body" through "</body>"), both in their safe form.
  virtual std::string Document() const = 0;
  virtual std::string Body() const = 0;
  // Replaces the whole document; false with the reason when it cannot be loaded, the document
  // then staying as it was.
  virtual bool SetDocument(const QString& html, QString& error) = 0;
  virtual void NewDocument() = 0;
  // The safe form of the fragment, at the caret.
  virtual void InsertHtml(const QString& html) = 0;
  // Holds no text, picture, rule or table.
  virtual bool IsEmpty() const = 0;
  virtual bool IsModified() const = 0;
  virtual void SetModified(bool modified) = 0;
  virtual void SetReadOnly(bool read_only) = 0;
  virtual int CaretPosition() const = 0;

  virtual bool CanRun(EditCommand command) const = 0;
  // Whether the selection already has the format the command toggles.
  virtual bool IsOn(EditCommand command) const = 0;
  virtual void Run(EditCommand command) = 0;
  virtual Justification CurrentJustification() const = 0;
  virtual void Justify(Justification justification) = 0;

  virtual QStringList BlockFormats() const = 0;
  virtual QString BlockFormat() const = 0;
  virtual void SetBlockFormat(const QString& name) = 0;

  virtual QString FontName() const = 0;
  virtual void SetFontName(const QString& name) = 0;
  virtual int FontSize() const = 0;  // points
  virtual void SetFontSize(int points) = 0;
  virtual QFont SelectionFont() const = 0;
  virtual void SetSelectionFont(const QFont& font) = 0;
  virtual QColor TextColor() const = 0;
  virtual void SetTextColor(const QColor& color) = 0;
  virtual QColor BackColor() const = 0;
  virtual void SetBackColor(const QColor& color) = 0;

  virtual LinkAddress Link() const = 0;
  virtual bool CanMakeLink() const = 0;
  virtual void SetLink(const LinkAddress& link) = 0;
  virtual void InsertPicture(const QString& address) = 0;

  virtual bool InTable() const = 0;
  // In one cell of a table, not across several.
  virtual bool InCell() const = 0;
  virtual void InsertTable(const TableAttributes& table, const CellAttributes& cells) = 0;
  virtual TableAttributes Table() const = 0;
  virtual void SetTable(const TableAttributes& table) = 0;
  virtual CellAttributes Cell() const = 0;
  virtual void SetCell(const CellAttributes& cell) = 0;

  virtual PageProperties Page() const = 0;
  virtual void SetPage(const PageProperties& page) = 0;
  virtual QColor BackgroundColor() const = 0;
  virtual void SetBackgroundColor(const QColor& color) = 0;
  virtual QString BackgroundPicture() const = 0;
  virtual void SetBackgroundPicture(const QString& address) = 0;

  // View settings, never part of the document.
  virtual int TextSize() const = 0;  // 0 smallest .. kTextSizeLevels - 1 largest
  virtual void SetTextSize(int level) = 0;
  virtual void SetShowDetails(bool show) = 0;
  virtual void SetShowLineBreaks(bool show) = 0;
  virtual void SetShowBorders(bool show) = 0;

  // Selects the next match after the caret, from the start when there is none; false when the
  // document has none.
  virtual bool Find(const QString& text) = 0;
  virtual void Print(QPrinter* printer) const = 0;

 signals:
  // The document, the selection or the caret's format changed.
  void Changed();
};

}  // namespace vex::client
