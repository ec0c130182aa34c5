#include "client/helpdesk/htmleditor/standard_html.h"

#include <QRegularExpression>
#include <QTextDocument>
#include <algorithm>
#include <utility>
#include <vector>

namespace vex::client {
namespace {

using Declarations = std::vector<std::pair<QString, QString>>;

Declarations ParseStyle(const QString& style) {
  Declarations declarations;
  for (const QString& declaration : style.split(';', Qt::SkipEmptyParts)) {
    const qsizetype colon = declaration.indexOf(':');
    if (colon < 0) continue;
    declarations.emplace_back(declaration.left(colon).trimmed().toLower(), declaration.mid(colon + 1).trimmed());
  }
  return declarations;
}

// The style of one start tag in standard CSS. Qt's indents become left margin: a block's
// -qt-block-indent counts indent widths, a list's -qt-list-indent the levels of its items, of
// which its nesting among the lists around it already gives `list_depth`.
QString StandardStyle(const QString& style, const QString& element, int list_depth, double indent_width,
                      bool& empty_paragraph) {
  Declarations declarations = ParseStyle(style);
  double margin = 0;
  int indents = 0;
  empty_paragraph = false;
  for (const auto& [name, value] : declarations) {
    if (name == "-qt-block-indent") indents += value.toInt();
    if (name == "-qt-list-indent") indents += std::max(0, value.toInt() - list_depth);
    if (name == "-qt-paragraph-type") empty_paragraph = value == "empty";
    if (name == "margin-left") margin = QString(value).remove("px").toDouble();
  }
  std::erase_if(declarations, [](const auto& declaration) { return declaration.first.startsWith("-qt-"); });
  if (indents > 0) {
    const QString left = QString::number(margin + indents * indent_width) + "px";
    const auto at = std::find_if(declarations.begin(), declarations.end(),
                                 [](const auto& declaration) { return declaration.first == "margin-left"; });
    if (at == declarations.end())
      declarations.emplace_back("margin-left", left);
    else
      at->second = left;
  }
  // Qt's style sheet keeps the blanks of paragraphs and list items as typed.
  if (element == "p" || element == "li") declarations.emplace(declarations.begin(), "white-space", "pre-wrap");
  QString standard;
  for (const auto& [name, value] : declarations) standard += name + ':' + value + ';';
  return standard;
}

// Qt's HTML of a body (its start tag, content and end tag) with each start tag's style written
// in standard CSS. Qt writes every tag itself and escapes every "<", ">" and quote of text and
// attribute values, so its tags are found by their brackets.
QString StandardBody(const QString& body, double indent_width) {
  static const QRegularExpression kTag(R"(<(/?)([A-Za-z0-9]+)([^>]*)>)");
  static const QRegularExpression kStyle(R"re(\s*style="([^"]*)")re");
  QString standard;
  int list_depth = 0;
  bool empty_paragraph = false;
  qsizetype at = 0;
  for (auto tags = kTag.globalMatch(body); tags.hasNext();) {
    const QRegularExpressionMatch tag = tags.next();
    // Between its tags Qt writes only line breaks of its own; text never holds one.
    standard += body.mid(at, tag.capturedStart() - at).remove('\n');
    at = tag.capturedEnd();
    const QString element = tag.captured(2).toLower();
    const bool list = element == "ul" || element == "ol";
    if (!tag.captured(1).isEmpty()) {
      if (list) --list_depth;
      standard += tag.captured(0);
      continue;
    }
    // An empty paragraph is a line break that only Qt's reader drops: a blank keeps its line.
    if (element == "br" && std::exchange(empty_paragraph, false)) {
      standard += "&nbsp;";
      continue;
    }
    if (list) ++list_depth;
    QString attributes = tag.captured(3);
    const QRegularExpressionMatch style = kStyle.match(attributes);
    const QString css = StandardStyle(style.hasMatch() ? style.captured(1) : QString(), element, list_depth,
                                      indent_width, empty_paragraph);
    if (style.hasMatch()) attributes.remove(style.capturedStart(), style.capturedLength());
    const bool closed = attributes.endsWith('/');
    if (closed) attributes.chop(1);
    attributes = attributes.trimmed();
    standard += '<' + element + (attributes.isEmpty() ? QString() : ' ' + attributes) +
                (css.isEmpty() ? QString() : " style=\"" + css + '"') + (closed ? " />" : ">");
  }
  return standard + body.mid(at).remove('\n');
}

}  // namespace

QString StandardHtml(const QTextDocument& document) {
  const QString html = document.toHtml();
  const qsizetype body = html.indexOf("<body");
  const qsizetype end = html.lastIndexOf("</body>") + 7;
  const QString title = document.metaInformation(QTextDocument::DocumentTitle);
  return "<html><head><title>" + title.toHtmlEscaped() + "</title></head>" +
         StandardBody(html.mid(body, end - body), document.indentWidth()) + "</html>";
}

}  // namespace vex::client
