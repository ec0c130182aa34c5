#include "client/shell/windows/data_pictures.h"

#include <QBuffer>
#include <QImageReader>
#include <QTextDocument>

namespace vex::client {

QImage DataPicture(const QUrl& address, DataPictureLimits limits) {
  if (address.scheme().compare("data", Qt::CaseInsensitive) != 0) return {};
  // "data:" type [";base64"] "," content; the address is not decoded as a whole first, so that a
  // "+" of base64 stays one.
  const QString text = address.toString(QUrl::FullyEncoded);
  const qsizetype comma = text.indexOf(',');
  // Percent-encoding at most triples the bytes: a longer address is refused before decoding.
  if (comma < 0 || text.size() - comma > 3 * limits.max_bytes + 3) return {};
  const QString header = text.mid(5, comma - 5).toLower();
  const QByteArray content = text.mid(comma + 1).toLatin1();
  const QByteArray bytes = header.endsWith(";base64") ? QByteArray::fromBase64(QByteArray::fromPercentEncoding(content))
                                                      : QByteArray::fromPercentEncoding(content);
  if (bytes.size() > limits.max_bytes) return {};
  QBuffer buffer;
  buffer.setData(bytes);
  QImageReader reader(&buffer);
  const QByteArray format = reader.format();
  if (format != "png" && format != "jpeg" && format != "gif") return {};
  const QSize size = reader.size();
  if (!size.isValid() || static_cast<qint64>(size.width()) * size.height() > limits.max_pixels) return {};
  return reader.read();
}

QVariant LoadDataPicture(int type, const QUrl& name) {
  if (type != QTextDocument::ImageResource) return {};
  const QImage picture = DataPicture(name);
  return picture.isNull() ? QVariant() : QVariant(picture);
}

}  // namespace vex::client
