// The editing control on Qt's text editor and text document. The page's colours, background
// picture and link targets, which the text document does not hold, are kept beside it and
// written into the document's body tag and links when the HTML is taken.
#pragma once

#include "client/helpdesk/htmleditor/html_editing_control.h"
#include "client/helpdesk/htmleditor/html_page.h"

// Declares a rich text editor control that implements every HtmlEditingControl operation over Qt's
// text editing classes: loading and taking HTML, edit commands, fonts and colours, links and
// pictures, tables, page settings, display options, find and print. A private View type and an
// HtmlPage value sit beside the Qt document. The control reaches the editor widget and its
// document through view_. The Qt text types are only forward-declared, so including this header
// does not pull in their headers.
class QTextBlock;
class QTextCursor;
class QTextDocument;
class QTextEdit;
class QTextTable;

namespace vex::client {

class TextDocumentControl : public HtmlEditingControl {
  Q_OBJECT
 public:
  // The largest document the control loads, in UTF-8 bytes.
  static constexpr qsizetype kMaxDocumentBytes = 16 * 1024 * 1024;

  explicit TextDocumentControl(QObject* parent = nullptr);
  ~TextDocumentControl() override;

  QWidget* Widget() override;
  QTextDocument* TextDocument() const;

  std::string Document() const override;
  std::string Body() const override;
  // Reports failure through the return value and writes the reason into error, so callers must
  // check the result before using the control's content.
  bool SetDocument(const QString& html, QString& error) override;
  void NewDocument() override;
  void InsertHtml(const QString& html) override;
  bool IsEmpty() const override;
  bool IsModified() const override;
  void SetModified(bool modified) override;
  void SetReadOnly(bool read_only) override;
  int CaretPosition() const override;

  bool CanRun(EditCommand command) const override;
  bool IsOn(EditCommand command) const override;
  void Run(EditCommand command) override;
  Justification CurrentJustification() const override;
  void Justify(Justification justification) override;

  QStringList BlockFormats() const override;
  QString BlockFormat() const override;
  void SetBlockFormat(const QString& name) override;

  QString FontName() const override;
  void SetFontName(const QString& name) override;
  int FontSize() const override;
  void SetFontSize(int points) override;
  QFont SelectionFont() const override;
  void SetSelectionFont(const QFont& font) override;
  QColor TextColor() const override;
  void SetTextColor(const QColor& color) override;
  QColor BackColor() const override;
  void SetBackColor(const QColor& color) override;

  LinkAddress Link() const override;
  bool CanMakeLink() const override;
  void SetLink(const LinkAddress& link) override;
  void InsertPicture(const QString& address) override;

  bool InTable() const override;
  bool InCell() const override;
  void InsertTable(const TableAttributes& table, const CellAttributes& cells) override;
  TableAttributes Table() const override;
  void SetTable(const TableAttributes& table) override;
  CellAttributes Cell() const override;
  void SetCell(const CellAttributes& cell) override;

  PageProperties Page() const override;
  void SetPage(const PageProperties& page) override;
  QColor BackgroundColor() const override;
  void SetBackgroundColor(const QColor& color) override;
  QString BackgroundPicture() const override;
  void SetBackgroundPicture(const QString& address) override;

  // Answers from the stored text_size_ alone without querying the document, so before any
  // SetTextSize call it reports the starting level of 2.
  int TextSize() const override { return text_size_; }
  void SetTextSize(int level) override;
  void SetShowDetails(bool show) override;
  void SetShowLineBreaks(bool show) override;
  void SetShowBorders(bool show) override;

  bool Find(const QString& text) override;
  void Print(QPrinter* printer) const override;

 private:
  // Only declared here, which keeps its definition and size out of this header; the control holds
  // it solely through the view_ pointer.
  class View;

  // The document as HTML, before its safe form is taken.
  std::string RawDocument() const;
  // Together with ApplyLinkTargets, moves link targets between the document and the
  // lib::LinkTargets form that the page state uses.
  lib::LinkTargets DocumentLinkTargets() const;
  void ApplyLinkTargets(const lib::LinkTargets& targets);
  // Private helper for pushing the page settings held beside the document out to the visible
  // editor.
  void ShowPage();
  void ApplyTextOptions();
  void ToggleList(bool numbered);
  // Takes the cursor by reference, so the caller's cursor is the one acted on.
  void RemoveFromList(QTextCursor& cursor);
  void Indent(int step);
  void SetTableOf(QTextTable* table, const TableAttributes& attributes);
  void SetCellOf(QTextTable* table, int row, int column, const CellAttributes& cell);
  // Shared check that the editing operations can consult before changing content, given that
  // SetReadOnly can switch editing off.
  bool Editable() const;

  // Raw pointer to the private View; the control reaches the widget and the Qt document through
  // it.
  View* view_;
  // Page-level values held outside the QTextDocument; Page, SetPage and the background accessors
  // work against it.
  HtmlPage page_;
  int text_size_ = 2;
  // Both display options start off until SetShowDetails or SetShowLineBreaks turns them on.
  bool show_details_ = false;
  bool show_line_breaks_ = false;
};

}  // namespace vex::client
