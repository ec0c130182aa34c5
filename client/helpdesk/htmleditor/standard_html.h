// A text document written as standard HTML. Qt's own HTML of a document leans on its reader: a
// head with its meta tag and a style sheet (p, li { white-space: pre-wrap; }), and style
// properties of its own (-qt-block-indent, -qt-list-indent, -qt-paragraph-type, ...) that no
// browser or mail reader knows. Every HTML that the editor and the composer save is written here,
// in plain CSS that renders the same in a browser and reads back into Qt the same.
#pragma once

#include <QString>

class QTextDocument;

namespace vex::client {

// "<html><head><title>...</title></head><body style=...>...</body></html>": the document's title,
// its default font in the body's style, and its content.
QString StandardHtml(const QTextDocument& document);

}  // namespace vex::client
