#include "client/shell/windows/guarded_document.h"

#include <QImage>

namespace vex::client {

GuardedDocument::GuardedDocument(QObject* parent, Loader load) : QTextDocument(parent), load_(std::move(load)) {}

QVariant GuardedDocument::loadResource(int type, const QUrl& name) {
  QVariant loaded = load_ ? load_(type, name) : QVariant();
  if (!loaded.isValid()) {
    // A valid empty value: Qt's own fallback to the file system runs only for a null one.
    if (type == ImageResource) {
      QImage blank(1, 1, QImage::Format_ARGB32);
      blank.fill(Qt::transparent);
      loaded = blank;
    } else {
      loaded = QString();
    }
  }
  addResource(type, name, loaded);
  return loaded;
}

}  // namespace vex::client
