#include "client/helpdesk/htmleditor/text_document_control.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFontInfo>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextList>
#include <QTextTable>
#include <array>

#include "client/helpdesk/htmleditor/standard_html.h"
#include "client/shell/windows/data_pictures.h"
#include "client/shell/windows/guarded_document.h"

namespace vex::client {
namespace {

// A link's target, which the text document keeps in the link's format but never writes out.
constexpr int kLinkTarget = QTextFormat::UserProperty + 1;

constexpr int kIndentStep = 40;  // pixels of left margin per indent
constexpr std::array<int, kTextSizeLevels> kTextSizePixels = {12, 14, 16, 20, 24};
constexpr int kMediumTextSize = 2;

// The heading sizes the document's own HTML reader gives <h1> .. <h6>.
constexpr std::array<int, 6> kHeadingSizeAdjustments = {3, 2, 1, 0, -1, -2};

enum class Block { kNormal, kFormatted, kHeading1, kNumberedList = kHeading1 + 6, kBulletedList };

QString BlockName(int block) {
  switch (static_cast<Block>(block)) {
    case Block::kNormal:
      return TextDocumentControl::tr("Normal");
    case Block::kFormatted:
      return TextDocumentControl::tr("Formatted");
    case Block::kNumberedList:
      return TextDocumentControl::tr("Numbered List");
    case Block::kBulletedList:
      return TextDocumentControl::tr("Bulleted List");
    default:
      return TextDocumentControl::tr("Heading %1").arg(block - static_cast<int>(Block::kHeading1) + 1);
  }
}

bool Numbered(QTextListFormat::Style style) {
  return style != QTextListFormat::ListDisc && style != QTextListFormat::ListCircle &&
         style != QTextListFormat::ListSquare;
}

QFont DefaultFont(int text_size) {
  QFont font("Times New Roman");
  font.setPixelSize(kTextSizePixels[static_cast<std::size_t>(text_size)]);
  return font;
}

QColor ColorOf(const std::string& name) { return name.empty() ? QColor() : QColor(QString::fromStdString(name)); }
std::string NameOf(const QColor& color) { return color.isValid() ? color.name().toStdString() : std::string(); }

// Applies `change` to the block format of every block the cursor's selection touches.
template <class Change>
void ChangeBlocks(const QTextCursor& cursor, Change change) {
  QTextDocument* document = cursor.document();
  QTextBlock block = document->findBlock(cursor.selectionStart());
  const QTextBlock last = document->findBlock(cursor.selectionEnd());
  QTextCursor editing(cursor);
  editing.beginEditBlock();
  for (;; block = block.next()) {
    QTextBlockFormat format = block.blockFormat();
    change(format);
    QTextCursor(block).setBlockFormat(format);
    if (block == last || !block.isValid()) break;
  }
  editing.endEditBlock();
}

// Applies `change` to the character format of every fragment of the block.
template <class Change>
void ChangeBlockText(const QTextBlock& block, Change change) {
  for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
    QTextCursor cursor(block);
    cursor.setPosition(fragment.fragment().position());
    cursor.setPosition(fragment.fragment().position() + fragment.fragment().length(), QTextCursor::KeepAnchor);
    QTextCharFormat format = fragment.fragment().charFormat();
    change(format);
    cursor.setCharFormat(format);
  }
  QTextCursor cursor(block);
  QTextCharFormat format = block.charFormat();
  change(format);
  cursor.setBlockCharFormat(format);
}

Qt::Alignment AlignmentOf(TableAlignment alignment) {
  switch (alignment) {
    case TableAlignment::kLeft:
      return Qt::AlignLeft;
    case TableAlignment::kRight:
      return Qt::AlignRight;
    case TableAlignment::kCenter:
      return Qt::AlignHCenter;
    case TableAlignment::kDefault:
      break;
  }
  return {};
}

TableAlignment TableAlignmentOf(Qt::Alignment alignment) {
  if (alignment & Qt::AlignHCenter) return TableAlignment::kCenter;
  if (alignment & Qt::AlignRight) return TableAlignment::kRight;
  if (alignment & Qt::AlignLeft) return TableAlignment::kLeft;
  return TableAlignment::kDefault;
}

QTextLength LengthOf(int width, bool percent) {
  if (width <= 0) return QTextLength();
  return QTextLength(percent ? QTextLength::PercentageLength : QTextLength::FixedLength, width);
}

void ReadLength(const QTextLength& length, int& width, bool& percent) {
  width = length.type() == QTextLength::VariableLength ? 0 : static_cast<int>(length.rawValue());
  percent = length.type() == QTextLength::PercentageLength;
}

}  // namespace

// Qt's text editor with what the control adds: pasted HTML in its safe form, Tab and Shift+Tab
// from cell to cell of a table, and the outlines of borderless tables while they are asked for.
class TextDocumentControl::View : public QTextEdit {
 public:
  bool show_borders = false;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (!MoveBetweenCells(*event)) QTextEdit::keyPressEvent(event);
  }

  // Tab goes to the next cell in reading order, a new last row after the last cell; Shift+Tab
  // to the previous cell, none before the first. False for keys and places it leaves alone.
  bool MoveBetweenCells(const QKeyEvent& event) {
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    const bool next = event.key() == Qt::Key_Tab && modifiers == Qt::NoModifier;
    const bool previous = event.key() == Qt::Key_Backtab && (modifiers & ~Qt::ShiftModifier) == Qt::NoModifier;
    QTextTable* table = textCursor().currentTable();
    if (!(next || previous) || table == nullptr || isReadOnly()) return false;
    const QTextTableCell from = table->cellAt(textCursor());
    const int columns = table->columns();
    const int last = table->rows() * columns;
    // Positions covered by a merged cell are passed over: only a cell's own position counts.
    for (int at = from.row() * columns + from.column() + (next ? 1 : -1); at >= 0 && at < last; at += next ? 1 : -1) {
      const QTextTableCell cell = table->cellAt(at / columns, at % columns);
      if (cell.row() == at / columns && cell.column() == at % columns) {
        setTextCursor(cell.firstCursorPosition());
        return true;
      }
    }
    if (next) {
      table->appendRows(1);
      setTextCursor(table->cellAt(table->rows() - 1, 0).firstCursorPosition());
    }
    return true;
  }

  void insertFromMimeData(const QMimeData* source) override {
    if (!source->hasHtml()) {
      QTextEdit::insertFromMimeData(source);
      return;
    }
    textCursor().insertHtml(QString::fromStdString(lib::SafeHtml(source->html().toStdString(), lib::HtmlPart::kFragment)));
    ensureCursorVisible();
  }

  void paintEvent(QPaintEvent* event) override {
    QTextEdit::paintEvent(event);
    if (!show_borders) return;
    QPainter painter(viewport());
    painter.translate(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
    painter.setPen(QPen(Qt::gray, 1, Qt::DotLine));
    QAbstractTextDocumentLayout* layout = document()->documentLayout();
    std::vector<QTextFrame*> frames{document()->rootFrame()};
    while (!frames.empty()) {
      QTextFrame* frame = frames.back();
      frames.pop_back();
      for (QTextFrame* child : frame->childFrames()) frames.push_back(child);
      auto* table = qobject_cast<QTextTable*>(frame);
      if (table == nullptr || table->format().border() > 0) continue;
      painter.drawRect(layout->frameBoundingRect(table));
      for (int row = 0; row < table->rows(); ++row) {
        for (int column = 0; column < table->columns(); ++column) {
          const QTextTableCell cell = table->cellAt(row, column);
          if (cell.row() != row || cell.column() != column) continue;  // covered by a merged cell
          QRectF box;
          for (auto block = cell.begin(); !block.atEnd(); ++block)
            box |= layout->blockBoundingRect(block.currentBlock());
          painter.drawRect(box);
        }
      }
    }
  }
};

TextDocumentControl::TextDocumentControl(QObject* parent) : HtmlEditingControl(parent), view_(new View) {
  view_->setObjectName("txtHTML");
  view_->setAcceptRichText(true);
  // An article may name any path as a picture: only the pictures it carries itself show, and no
  // file (a named pipe among them) is ever opened.
  view_->setDocument(new GuardedDocument(view_, LoadDataPicture));
  view_->document()->setDefaultFont(DefaultFont(text_size_));
  QTextEdit* view = view_;
  for (auto signal : {&QTextEdit::cursorPositionChanged, &QTextEdit::selectionChanged, &QTextEdit::textChanged})
    connect(view, signal, this, &HtmlEditingControl::Changed);
  connect(view, &QTextEdit::currentCharFormatChanged, this, &HtmlEditingControl::Changed);
  for (auto signal : {&QTextEdit::undoAvailable, &QTextEdit::redoAvailable, &QTextEdit::copyAvailable})
    connect(view, signal, this, &HtmlEditingControl::Changed);
  connect(view_->document(), &QTextDocument::modificationChanged, this, &HtmlEditingControl::Changed);
}

// The window that shows the view owns it; a view never shown goes with the control.
TextDocumentControl::~TextDocumentControl() {
  if (view_->parent() == nullptr) delete view_;
}

QWidget* TextDocumentControl::Widget() { return view_; }
QTextDocument* TextDocumentControl::TextDocument() const { return view_->document(); }

std::string TextDocumentControl::RawDocument() const {
  // The document's standard HTML holds its content between its body tags; its body tag (the
  // document's default font) gives way to the page's.
  const QString html = StandardHtml(*TextDocument());
  const qsizetype body = html.indexOf("<body");
  const qsizetype content = html.indexOf('>', body) + 1;
  const qsizetype end = html.lastIndexOf("</body>");
  return html.left(body).toStdString() + BodyTag(page_) + html.mid(content, end - content).toStdString() +
         "</body></html>";
}

lib::LinkTargets TextDocumentControl::DocumentLinkTargets() const {
  lib::LinkTargets targets;
  for (QTextBlock block = TextDocument()->begin(); block.isValid(); block = block.next()) {
    for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
      const QTextCharFormat format = fragment.fragment().charFormat();
      if (format.isAnchor() && format.hasProperty(kLinkTarget))
        targets.emplace(format.anchorHref().toStdString(), format.stringProperty(kLinkTarget).toStdString());
    }
  }
  return targets;
}

void TextDocumentControl::ApplyLinkTargets(const lib::LinkTargets& targets) {
  if (targets.empty()) return;
  for (QTextBlock block = TextDocument()->begin(); block.isValid(); block = block.next()) {
    for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
      const QTextFragment piece = fragment.fragment();
      if (!piece.charFormat().isAnchor()) continue;
      const auto target = targets.find(piece.charFormat().anchorHref().toStdString());
      if (target == targets.end()) continue;
      QTextCursor cursor(TextDocument());
      cursor.setPosition(piece.position());
      cursor.setPosition(piece.position() + piece.length(), QTextCursor::KeepAnchor);
      QTextCharFormat format;
      format.setProperty(kLinkTarget, QString::fromStdString(target->second));
      cursor.mergeCharFormat(format);
    }
  }
}

std::string TextDocumentControl::Document() const {
  return lib::SafeHtml(RawDocument(), lib::HtmlPart::kDocument, DocumentLinkTargets());
}

std::string TextDocumentControl::Body() const {
  return lib::SafeHtml(RawDocument(), lib::HtmlPart::kBody, DocumentLinkTargets());
}

bool TextDocumentControl::SetDocument(const QString& html, QString& error) {
  const std::string utf8 = html.toStdString();
  if (static_cast<qsizetype>(utf8.size()) > kMaxDocumentBytes) {
    error = tr("The document is larger than %1 MB.").arg(kMaxDocumentBytes / (1024 * 1024));
    return false;
  }
  page_ = ReadHtmlPage(utf8);
  TextDocument()->setHtml(html);
  // The page's colours are the page's, shown by the view; the document keeps none of them.
  QTextFrameFormat root = TextDocument()->rootFrame()->frameFormat();
  root.clearBackground();
  TextDocument()->rootFrame()->setFrameFormat(root);
  ApplyLinkTargets(page_.link_targets);
  page_.link_targets.clear();
  view_->moveCursor(QTextCursor::Start);
  ShowPage();
  TextDocument()->clearUndoRedoStacks();
  TextDocument()->setModified(false);
  return true;
}

void TextDocumentControl::NewDocument() {
  page_ = {};
  TextDocument()->clear();
  ShowPage();
  TextDocument()->clearUndoRedoStacks();
  TextDocument()->setModified(false);
}

void TextDocumentControl::InsertHtml(const QString& html) {
  view_->textCursor().insertHtml(QString::fromStdString(lib::SafeHtml(html.toStdString(), lib::HtmlPart::kFragment)));
}

bool TextDocumentControl::IsEmpty() const { return TextDocument()->isEmpty(); }
bool TextDocumentControl::IsModified() const { return TextDocument()->isModified(); }
void TextDocumentControl::SetModified(bool modified) { TextDocument()->setModified(modified); }
void TextDocumentControl::SetReadOnly(bool read_only) {
  view_->setReadOnly(read_only);
  emit Changed();
}
bool TextDocumentControl::Editable() const { return !view_->isReadOnly(); }
int TextDocumentControl::CaretPosition() const { return view_->textCursor().position(); }

bool TextDocumentControl::CanRun(EditCommand command) const {
  const QTextCursor cursor = view_->textCursor();
  switch (command) {
    case EditCommand::kCopy:
      return cursor.hasSelection();
    case EditCommand::kSelectAll:
      return true;
    default:
      break;
  }
  if (!Editable()) return false;
  QTextTable* table = cursor.currentTable();
  switch (command) {
    case EditCommand::kUndo:
      return TextDocument()->isUndoAvailable();
    case EditCommand::kRedo:
      return TextDocument()->isRedoAvailable();
    case EditCommand::kCut:
    case EditCommand::kClear:
      return cursor.hasSelection();
    case EditCommand::kPaste:
      return view_->canPaste();
    case EditCommand::kInsertColumn:
    case EditCommand::kInsertRow:
    case EditCommand::kDeleteColumn:
    case EditCommand::kDeleteRow:
      return table != nullptr;
    case EditCommand::kMergeCells: {
      int first_row = 0, rows = 0, first_column = 0, columns = 0;
      cursor.selectedTableCells(&first_row, &rows, &first_column, &columns);
      return table != nullptr && rows * columns > 1;
    }
    case EditCommand::kSplitCell: {
      if (table == nullptr) return false;
      const QTextTableCell cell = table->cellAt(cursor);
      return cell.rowSpan() > 1 || cell.columnSpan() > 1;
    }
    default:
      return true;
  }
}

bool TextDocumentControl::IsOn(EditCommand command) const {
  const QTextCursor cursor = view_->textCursor();
  const QTextCharFormat format = cursor.charFormat();
  const QTextList* list = cursor.currentList();
  switch (command) {
    case EditCommand::kBold:
      return format.fontWeight() > QFont::Medium;
    case EditCommand::kItalic:
      return format.fontItalic();
    case EditCommand::kUnderline:
      return format.fontUnderline();
    case EditCommand::kNumbers:
      return list != nullptr && Numbered(list->format().style());
    case EditCommand::kBullets:
      return list != nullptr && !Numbered(list->format().style());
    case EditCommand::kBulletsNone:
      return list == nullptr;
    default:
      return false;
  }
}

void TextDocumentControl::Run(EditCommand command) {
  if (!CanRun(command)) return;
  QTextCursor cursor = view_->textCursor();
  QTextCharFormat format;
  switch (command) {
    case EditCommand::kUndo:
      view_->undo();
      break;
    case EditCommand::kRedo:
      view_->redo();
      break;
    case EditCommand::kCut:
      view_->cut();
      break;
    case EditCommand::kCopy:
      view_->copy();
      break;
    case EditCommand::kPaste:
      view_->paste();
      break;
    case EditCommand::kClear:
      cursor.removeSelectedText();
      break;
    case EditCommand::kSelectAll:
      view_->selectAll();
      break;
    case EditCommand::kBold:
      format.setFontWeight(IsOn(command) ? QFont::Normal : QFont::Bold);
      view_->mergeCurrentCharFormat(format);
      break;
    case EditCommand::kItalic:
      format.setFontItalic(!IsOn(command));
      view_->mergeCurrentCharFormat(format);
      break;
    case EditCommand::kUnderline:
      format.setFontUnderline(!IsOn(command));
      view_->mergeCurrentCharFormat(format);
      break;
    case EditCommand::kNumbers:
      ToggleList(true);
      break;
    case EditCommand::kBullets:
      ToggleList(false);
      break;
    case EditCommand::kBulletsNone:
      RemoveFromList(cursor);
      break;
    case EditCommand::kIncreaseIndent:
      Indent(1);
      break;
    case EditCommand::kDecreaseIndent:
      Indent(-1);
      break;
    case EditCommand::kInsertHorizontalLine:
      cursor.insertHtml("<hr />");
      break;
    case EditCommand::kInsertLineBreak:
      cursor.insertText(QString(QChar::LineSeparator));
      break;
    case EditCommand::kInsertParagraph:
      cursor.insertBlock();
      break;
    case EditCommand::kInsertDivision: {
      QTextBlockFormat division = cursor.blockFormat();
      division.setTopMargin(0);
      division.setBottomMargin(0);
      cursor.insertBlock(division);
      break;
    }
    case EditCommand::kInsertNoBreakSpace:
      cursor.insertText(QString(QChar::Nbsp));
      break;
    case EditCommand::kInsertColumn: {
      QTextTable* table = cursor.currentTable();
      table->insertColumns(table->cellAt(cursor).column(), 1);
      break;
    }
    case EditCommand::kInsertRow: {
      QTextTable* table = cursor.currentTable();
      table->insertRows(table->cellAt(cursor).row(), 1);
      break;
    }
    case EditCommand::kDeleteColumn: {
      QTextTable* table = cursor.currentTable();
      int first_row = 0, rows = 0, first_column = 0, columns = 0;
      cursor.selectedTableCells(&first_row, &rows, &first_column, &columns);
      if (columns == 0) first_column = table->cellAt(cursor).column(), columns = 1;
      table->removeColumns(first_column, columns);
      break;
    }
    case EditCommand::kDeleteRow: {
      QTextTable* table = cursor.currentTable();
      int first_row = 0, rows = 0, first_column = 0, columns = 0;
      cursor.selectedTableCells(&first_row, &rows, &first_column, &columns);
      if (rows == 0) first_row = table->cellAt(cursor).row(), rows = 1;
      table->removeRows(first_row, rows);
      break;
    }
    case EditCommand::kMergeCells:
      cursor.currentTable()->mergeCells(cursor);
      break;
    case EditCommand::kSplitCell: {
      QTextTable* table = cursor.currentTable();
      const QTextTableCell cell = table->cellAt(cursor);
      table->splitCell(cell.row(), cell.column(), 1, 1);
      break;
    }
  }
  emit Changed();
}

void TextDocumentControl::ToggleList(bool numbered) {
  QTextCursor cursor = view_->textCursor();
  QTextList* list = cursor.currentList();
  const QTextListFormat::Style style = numbered ? QTextListFormat::ListDecimal : QTextListFormat::ListDisc;
  if (list != nullptr && Numbered(list->format().style()) == numbered) {
    RemoveFromList(cursor);
    return;
  }
  if (list != nullptr) {
    QTextListFormat format = list->format();
    format.setStyle(style);
    list->setFormat(format);
    return;
  }
  cursor.createList(style);
}

void TextDocumentControl::RemoveFromList(QTextCursor& cursor) {
  cursor.beginEditBlock();
  QTextBlock block = TextDocument()->findBlock(cursor.selectionStart());
  const QTextBlock last = TextDocument()->findBlock(cursor.selectionEnd());
  for (;; block = block.next()) {
    if (QTextList* list = block.textList()) {
      list->remove(block);
      QTextBlockFormat format = block.blockFormat();
      format.setIndent(0);
      QTextCursor(block).setBlockFormat(format);
    }
    if (block == last || !block.isValid()) break;
  }
  cursor.endEditBlock();
}

void TextDocumentControl::Indent(int step) {
  QTextCursor cursor = view_->textCursor();
  if (QTextList* list = cursor.currentList()) {
    // A list item goes one list level deeper or higher.
    QTextListFormat format = list->format();
    if (format.indent() + step < 1) {
      RemoveFromList(cursor);
      return;
    }
    format.setIndent(format.indent() + step);
    cursor.createList(format);
    return;
  }
  ChangeBlocks(cursor, [step](QTextBlockFormat& format) {
    format.setLeftMargin(std::max(0.0, format.leftMargin() + step * kIndentStep));
  });
}

Justification TextDocumentControl::CurrentJustification() const {
  const QTextBlockFormat format = view_->textCursor().blockFormat();
  if (!format.hasProperty(QTextFormat::BlockAlignment)) return Justification::kNone;
  const Qt::Alignment alignment = format.alignment();
  if (alignment & Qt::AlignJustify) return Justification::kFull;
  if (alignment & Qt::AlignHCenter) return Justification::kCenter;
  if (alignment & Qt::AlignRight) return Justification::kRight;
  return Justification::kLeft;
}

void TextDocumentControl::Justify(Justification justification) {
  if (!Editable()) return;
  ChangeBlocks(view_->textCursor(), [justification](QTextBlockFormat& format) {
    switch (justification) {
      case Justification::kNone:
        format.clearProperty(QTextFormat::BlockAlignment);
        break;
      case Justification::kLeft:
        format.setAlignment(Qt::AlignLeft);
        break;
      case Justification::kCenter:
        format.setAlignment(Qt::AlignHCenter);
        break;
      case Justification::kRight:
        format.setAlignment(Qt::AlignRight);
        break;
      case Justification::kFull:
        format.setAlignment(Qt::AlignJustify);
        break;
    }
  });
  emit Changed();
}

QStringList TextDocumentControl::BlockFormats() const {
  QStringList names;
  for (int block = 0; block <= static_cast<int>(Block::kBulletedList); ++block) names << BlockName(block);
  return names;
}

QString TextDocumentControl::BlockFormat() const {
  const QTextCursor cursor = view_->textCursor();
  if (const QTextList* list = cursor.currentList())
    return BlockName(static_cast<int>(Numbered(list->format().style()) ? Block::kNumberedList : Block::kBulletedList));
  const QTextBlockFormat format = cursor.blockFormat();
  if (format.headingLevel() > 0) return BlockName(static_cast<int>(Block::kHeading1) + format.headingLevel() - 1);
  return BlockName(static_cast<int>(format.nonBreakableLines() ? Block::kFormatted : Block::kNormal));
}

void TextDocumentControl::SetBlockFormat(const QString& name) {
  const int block = static_cast<int>(BlockFormats().indexOf(name));
  if (block < 0 || !Editable()) return;
  QTextCursor cursor = view_->textCursor();
  cursor.beginEditBlock();
  if (block == static_cast<int>(Block::kNumberedList) || block == static_cast<int>(Block::kBulletedList)) {
    const bool numbered = block == static_cast<int>(Block::kNumberedList);
    if (!(IsOn(numbered ? EditCommand::kNumbers : EditCommand::kBullets))) ToggleList(numbered);
    cursor.endEditBlock();
    emit Changed();
    return;
  }
  RemoveFromList(cursor);
  const int level = block >= static_cast<int>(Block::kHeading1) ? block - static_cast<int>(Block::kHeading1) + 1 : 0;
  const bool formatted = block == static_cast<int>(Block::kFormatted);
  ChangeBlocks(cursor, [&](QTextBlockFormat& format) {
    format.setHeadingLevel(level);
    format.setNonBreakableLines(formatted);
  });
  for (QTextBlock each = TextDocument()->findBlock(cursor.selectionStart());; each = each.next()) {
    ChangeBlockText(each, [&](QTextCharFormat& format) {
      format.clearProperty(QTextFormat::FontSizeAdjustment);
      format.clearProperty(QTextFormat::FontWeight);
      format.clearProperty(QTextFormat::FontFixedPitch);
      format.clearProperty(QTextFormat::FontFamilies);
      if (level > 0) {
        format.setProperty(QTextFormat::FontSizeAdjustment,
                           kHeadingSizeAdjustments[static_cast<std::size_t>(level - 1)]);
        format.setFontWeight(QFont::Bold);
      } else if (formatted) {
        format.setFontFixedPitch(true);
        format.setFontFamilies(QStringList{"Courier New", "courier"});
      }
    });
    if (each == TextDocument()->findBlock(cursor.selectionEnd()) || !each.isValid()) break;
  }
  cursor.endEditBlock();
  emit Changed();
}

// The family the text is shown in: a named family the system lacks shows as its stand-in.
QString TextDocumentControl::FontName() const { return QFontInfo(SelectionFont()).family(); }

void TextDocumentControl::SetFontName(const QString& name) {
  if (!Editable()) return;
  QTextCharFormat format;
  format.setFontFamilies(QStringList{name});
  view_->mergeCurrentCharFormat(format);
}

int TextDocumentControl::FontSize() const {
  const QFont font = SelectionFont();
  if (font.pointSizeF() > 0) return qRound(font.pointSizeF());
  return qRound(font.pixelSize() * 72.0 / 96.0);
}

void TextDocumentControl::SetFontSize(int points) {
  if (!Editable() || points <= 0) return;
  QTextCharFormat format;
  format.setFontPointSize(points);
  view_->mergeCurrentCharFormat(format);
}

QFont TextDocumentControl::SelectionFont() const {
  return view_->textCursor().charFormat().font().resolve(TextDocument()->defaultFont());
}

void TextDocumentControl::SetSelectionFont(const QFont& font) {
  if (!Editable()) return;
  QTextCharFormat format;
  format.setFont(font, QTextCharFormat::FontPropertiesSpecifiedOnly);
  view_->mergeCurrentCharFormat(format);
}

QColor TextDocumentControl::TextColor() const {
  const QTextCharFormat format = view_->textCursor().charFormat();
  return format.hasProperty(QTextFormat::ForegroundBrush) ? format.foreground().color() : QColor();
}

void TextDocumentControl::SetTextColor(const QColor& color) {
  if (!Editable()) return;
  QTextCharFormat format;
  format.setForeground(color);
  view_->mergeCurrentCharFormat(format);
}

QColor TextDocumentControl::BackColor() const {
  const QTextCharFormat format = view_->textCursor().charFormat();
  return format.hasProperty(QTextFormat::BackgroundBrush) ? format.background().color() : QColor();
}

void TextDocumentControl::SetBackColor(const QColor& color) {
  if (!Editable()) return;
  QTextCharFormat format;
  format.setBackground(color);
  view_->mergeCurrentCharFormat(format);
}

LinkAddress TextDocumentControl::Link() const {
  QTextCursor cursor = view_->textCursor();
  if (cursor.hasSelection() && cursor.position() == cursor.selectionStart()) {
    cursor.setPosition(cursor.selectionStart() + 1);  // the format after the selection's start
  }
  const QTextCharFormat format = cursor.charFormat();
  if (!format.isAnchor()) return {};
  return {format.anchorHref(), format.stringProperty(kLinkTarget)};
}

bool TextDocumentControl::CanMakeLink() const { return Editable(); }

void TextDocumentControl::SetLink(const LinkAddress& link) {
  if (!Editable()) return;
  QTextCursor cursor = view_->textCursor();
  cursor.beginEditBlock();
  if (!cursor.hasSelection()) {
    if (cursor.charFormat().isAnchor()) {
      // The whole link the caret stands in.
      const QString href = cursor.charFormat().anchorHref();
      const QTextBlock block = cursor.block();
      for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
        const QTextFragment piece = fragment.fragment();
        if (piece.charFormat().anchorHref() != href || piece.position() > cursor.position() ||
            piece.position() + piece.length() < cursor.position())
          continue;
        cursor.setPosition(piece.position());
        cursor.setPosition(piece.position() + piece.length(), QTextCursor::KeepAnchor);
        break;
      }
    } else {
      const int start = cursor.position();
      cursor.insertText(link.url);
      cursor.setPosition(start, QTextCursor::KeepAnchor);
    }
  }
  QTextCharFormat format;
  format.setAnchor(!link.url.isEmpty());
  format.setAnchorHref(link.url);
  format.setProperty(kLinkTarget, link.target);
  format.setFontUnderline(!link.url.isEmpty());
  const QColor color = ColorOf(page_.link_color);
  format.setForeground(color.isValid() ? color : view_->palette().color(QPalette::Link));
  cursor.mergeCharFormat(format);
  cursor.endEditBlock();
  emit Changed();
}

void TextDocumentControl::InsertPicture(const QString& address) {
  if (!Editable() || address.isEmpty()) return;
  QTextImageFormat picture;
  picture.setName(address);
  view_->textCursor().insertImage(picture);
}

bool TextDocumentControl::InTable() const { return view_->textCursor().currentTable() != nullptr; }

bool TextDocumentControl::InCell() const {
  const QTextCursor cursor = view_->textCursor();
  int first_row = 0, rows = 0, first_column = 0, columns = 0;
  cursor.selectedTableCells(&first_row, &rows, &first_column, &columns);
  return InTable() && rows * columns <= 1;
}

void TextDocumentControl::InsertTable(const TableAttributes& table, const CellAttributes& cells) {
  if (!Editable()) return;
  QTextCursor cursor = view_->textCursor();
  cursor.beginEditBlock();
  QTextTable* inserted = cursor.insertTable(std::max(1, table.rows), std::max(1, table.columns));
  SetTableOf(inserted, table);
  for (int row = 0; row < inserted->rows(); ++row)
    for (int column = 0; column < inserted->columns(); ++column) SetCellOf(inserted, row, column, cells);
  cursor.endEditBlock();
  view_->setTextCursor(inserted->cellAt(0, 0).firstCursorPosition());
  emit Changed();
}

TableAttributes TextDocumentControl::Table() const {
  TableAttributes attributes;
  const QTextTable* table = view_->textCursor().currentTable();
  if (table == nullptr) return attributes;
  const QTextTableFormat format = table->format();
  attributes.columns = table->columns();
  attributes.rows = table->rows();
  ReadLength(format.width(), attributes.width, attributes.width_percent);
  attributes.cell_spacing = qRound(format.cellSpacing());
  attributes.cell_padding = qRound(format.cellPadding());
  attributes.alignment = TableAlignmentOf(format.alignment());
  attributes.border_width = qRound(format.border());
  if (format.hasProperty(QTextFormat::FrameBorderBrush)) attributes.border_color = format.borderBrush().color();
  if (format.hasProperty(QTextFormat::BackgroundBrush)) attributes.background_color = format.background().color();
  return attributes;
}

void TextDocumentControl::SetTable(const TableAttributes& attributes) {
  QTextTable* table = view_->textCursor().currentTable();
  if (table == nullptr || !Editable()) return;
  SetTableOf(table, attributes);
  emit Changed();
}

void TextDocumentControl::SetTableOf(QTextTable* table, const TableAttributes& attributes) {
  table->resize(std::max(1, attributes.rows), std::max(1, attributes.columns));
  QTextTableFormat format = table->format();
  format.setWidth(LengthOf(attributes.width, attributes.width_percent));
  format.setCellSpacing(attributes.cell_spacing);
  format.setCellPadding(attributes.cell_padding);
  format.setAlignment(AlignmentOf(attributes.alignment));
  format.setBorder(attributes.border_width);
  if (attributes.border_color.isValid())
    format.setBorderBrush(attributes.border_color);
  else
    format.clearProperty(QTextFormat::FrameBorderBrush);
  if (attributes.background_color.isValid())
    format.setBackground(attributes.background_color);
  else
    format.clearBackground();
  QList<QTextLength> widths = format.columnWidthConstraints();
  widths.resize(table->columns());
  format.setColumnWidthConstraints(widths);
  table->setFormat(format);
}

CellAttributes TextDocumentControl::Cell() const {
  CellAttributes attributes;
  const QTextCursor cursor = view_->textCursor();
  const QTextTable* table = cursor.currentTable();
  if (table == nullptr) return attributes;
  const QTextTableCell cell = table->cellAt(cursor);
  const QTextTableCellFormat format = cell.format().toTableCellFormat();
  attributes.alignment = TableAlignmentOf(cell.firstCursorPosition().blockFormat().alignment());
  if (!cell.firstCursorPosition().blockFormat().hasProperty(QTextFormat::BlockAlignment))
    attributes.alignment = TableAlignment::kDefault;
  if (format.hasProperty(QTextFormat::TextVerticalAlignment)) {
    switch (format.verticalAlignment()) {
      case QTextCharFormat::AlignTop:
        attributes.vertical_alignment = VerticalAlignment::kTop;
        break;
      case QTextCharFormat::AlignMiddle:
        attributes.vertical_alignment = VerticalAlignment::kMiddle;
        break;
      case QTextCharFormat::AlignBottom:
        attributes.vertical_alignment = VerticalAlignment::kBottom;
        break;
      case QTextCharFormat::AlignBaseline:
        attributes.vertical_alignment = VerticalAlignment::kBaseline;
        break;
      default:
        break;
    }
  }
  if (format.hasProperty(QTextFormat::BackgroundBrush)) attributes.background_color = format.background().color();
  if (format.hasProperty(QTextFormat::TableCellTopBorderBrush))
    attributes.border_color = format.topBorderBrush().color();
  attributes.background_picture = format.stringProperty(QTextFormat::BackgroundImageUrl);
  const QList<QTextLength> widths = table->format().columnWidthConstraints();
  if (cell.column() < widths.size()) ReadLength(widths[cell.column()], attributes.width, attributes.width_percent);
  return attributes;
}

void TextDocumentControl::SetCell(const CellAttributes& cell) {
  const QTextCursor cursor = view_->textCursor();
  QTextTable* table = cursor.currentTable();
  if (table == nullptr || !Editable()) return;
  const QTextTableCell current = table->cellAt(cursor);
  SetCellOf(table, current.row(), current.column(), cell);
  emit Changed();
}

void TextDocumentControl::SetCellOf(QTextTable* table, int row, int column, const CellAttributes& attributes) {
  QTextTableCell cell = table->cellAt(row, column);
  QTextTableCellFormat format = cell.format().toTableCellFormat();
  constexpr std::array kVertical = {QTextCharFormat::AlignNormal, QTextCharFormat::AlignTop,
                                    QTextCharFormat::AlignMiddle, QTextCharFormat::AlignBottom,
                                    QTextCharFormat::AlignBaseline};
  if (attributes.vertical_alignment == VerticalAlignment::kDefault)
    format.clearProperty(QTextFormat::TextVerticalAlignment);
  else
    format.setVerticalAlignment(kVertical[static_cast<std::size_t>(attributes.vertical_alignment)]);
  if (attributes.background_color.isValid())
    format.setBackground(attributes.background_color);
  else
    format.clearBackground();
  if (attributes.border_color.isValid()) {
    format.setBorder(std::max(1.0, table->format().border()));
    format.setBorderBrush(attributes.border_color);
  } else {
    for (const int property : {QTextFormat::TableCellTopBorder, QTextFormat::TableCellBottomBorder,
                               QTextFormat::TableCellLeftBorder, QTextFormat::TableCellRightBorder,
                               QTextFormat::TableCellTopBorderBrush, QTextFormat::TableCellBottomBorderBrush,
                               QTextFormat::TableCellLeftBorderBrush, QTextFormat::TableCellRightBorderBrush})
      format.clearProperty(property);
  }
  if (attributes.background_picture.isEmpty())
    format.clearProperty(QTextFormat::BackgroundImageUrl);
  else
    format.setProperty(QTextFormat::BackgroundImageUrl, attributes.background_picture);
  cell.setFormat(format);

  QTextCursor content = cell.firstCursorPosition();
  content.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
  ChangeBlocks(content, [&](QTextBlockFormat& block) {
    if (attributes.alignment == TableAlignment::kDefault)
      block.clearProperty(QTextFormat::BlockAlignment);
    else
      block.setAlignment(AlignmentOf(attributes.alignment));
  });

  QTextTableFormat table_format = table->format();
  QList<QTextLength> widths = table_format.columnWidthConstraints();
  widths.resize(table->columns());
  widths[cell.column()] = LengthOf(attributes.width, attributes.width_percent);
  table_format.setColumnWidthConstraints(widths);
  table->setFormat(table_format);
}

PageProperties TextDocumentControl::Page() const {
  return {TextDocument()->metaInformation(QTextDocument::DocumentTitle), ColorOf(page_.text_color),
          ColorOf(page_.link_color), ColorOf(page_.visited_link_color), ColorOf(page_.active_link_color)};
}

void TextDocumentControl::SetPage(const PageProperties& page) {
  TextDocument()->setMetaInformation(QTextDocument::DocumentTitle, page.title);
  page_.text_color = NameOf(page.text);
  page_.link_color = NameOf(page.link);
  page_.visited_link_color = NameOf(page.visited_link);
  page_.active_link_color = NameOf(page.active_link);
  ShowPage();
  SetModified(true);
}

QColor TextDocumentControl::BackgroundColor() const { return ColorOf(page_.background_color); }

void TextDocumentControl::SetBackgroundColor(const QColor& color) {
  page_.background_color = NameOf(color);
  ShowPage();
  SetModified(true);
}

QString TextDocumentControl::BackgroundPicture() const { return QString::fromStdString(page_.background_picture); }

void TextDocumentControl::SetBackgroundPicture(const QString& address) {
  page_.background_picture = address.toStdString();
  ShowPage();
  SetModified(true);
}

void TextDocumentControl::ShowPage() {
  QPalette palette = QApplication::palette(view_);
  const QColor background = ColorOf(page_.background_color);
  if (background.isValid()) palette.setColor(QPalette::Base, background);
  const QVariant picture = page_.background_picture.empty()
                               ? QVariant()
                               : TextDocument()->resource(QTextDocument::ImageResource,
                                                          QUrl(QString::fromStdString(page_.background_picture)));
  if (picture.canConvert<QImage>() && !picture.value<QImage>().isNull())
    palette.setBrush(QPalette::Base, QBrush(QPixmap::fromImage(picture.value<QImage>())));
  const QColor text = ColorOf(page_.text_color);
  if (text.isValid()) palette.setColor(QPalette::Text, text);
  const QColor link = ColorOf(page_.link_color);
  if (link.isValid()) palette.setColor(QPalette::Link, link);
  view_->setPalette(palette);
}

void TextDocumentControl::SetTextSize(int level) {
  text_size_ = std::clamp(level, 0, kTextSizeLevels - 1);
  const bool modified = IsModified();
  TextDocument()->setDefaultFont(DefaultFont(text_size_));
  SetModified(modified);  // a view setting, not an edit
}

void TextDocumentControl::ApplyTextOptions() {
  QTextOption option = TextDocument()->defaultTextOption();
  QTextOption::Flags flags =
      option.flags() & ~(QTextOption::ShowTabsAndSpaces | QTextOption::ShowLineAndParagraphSeparators);
  if (show_details_) flags |= QTextOption::ShowTabsAndSpaces;
  if (show_line_breaks_) flags |= QTextOption::ShowLineAndParagraphSeparators;
  option.setFlags(flags);
  TextDocument()->setDefaultTextOption(option);
}

void TextDocumentControl::SetShowDetails(bool show) {
  show_details_ = show;
  ApplyTextOptions();
}

void TextDocumentControl::SetShowLineBreaks(bool show) {
  show_line_breaks_ = show;
  ApplyTextOptions();
}

void TextDocumentControl::SetShowBorders(bool show) {
  view_->show_borders = show;
  view_->viewport()->update();
}

bool TextDocumentControl::Find(const QString& text) {
  if (text.isEmpty()) return false;
  if (view_->find(text)) return true;
  QTextCursor start = view_->textCursor();
  start.movePosition(QTextCursor::Start);
  view_->setTextCursor(start);
  return view_->find(text);
}

void TextDocumentControl::Print(QPrinter* printer) const { TextDocument()->print(printer); }

}  // namespace vex::client
