/*
 * Encodes the picture as PNG into memory and returns it base64-encoded after a data:image/png
 * prefix.
 */
#include "client/shell/windows/tests/picture_address.h"

#include <QBuffer>

namespace vex::client::testing {

QString DataAddressOf(const QImage& picture) {
  QByteArray png;
  QBuffer buffer(&png);
  picture.save(&buffer, "PNG");
  return "data:image/png;base64," + QString::fromLatin1(png.toBase64());
}

}  // namespace vex::client::testing
