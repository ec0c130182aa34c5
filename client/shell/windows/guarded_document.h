// A text document that reads no resource by itself. Qt's document, when nothing hands it a
// picture or style sheet, reads the address as a local file (a path of this computer, or any
// device file an outside sender names); this one asks only its loader, and what the loader does
// not give stays an empty picture or an empty style sheet.
#pragma once

#include <QTextDocument>
#include <functional>

namespace vex::client {

class GuardedDocument : public QTextDocument {
  Q_OBJECT

 public:
  // The loader answers a resource or an invalid value; none loads nothing. Each address is asked
  // once: its answer is kept with the document.
  using Loader = std::function<QVariant(int type, const QUrl& name)>;
  explicit GuardedDocument(QObject* parent = nullptr, Loader load = {});

 protected:
  QVariant loadResource(int type, const QUrl& name) override;

 private:
  Loader load_;
};

}  // namespace vex::client
