// Pictures a document carries within itself: a data: address of a PNG, JPEG or GIF picture, within
// bounds of bytes and pixels. Showing one reads nothing of this computer or the network, so the
// guarded documents of articles, mail and the HTML editor show these and nothing else.
#pragma once

#include <QImage>
#include <QUrl>
#include <QVariant>

namespace vex::client {

struct DataPictureLimits {
  qsizetype max_bytes = 8 * 1024 * 1024;  // of the picture's file, decoded from the address
  qint64 max_pixels = 4096LL * 4096;
};

// The picture of a data: address; a null image for any other address, another kind of picture
// (SVG among them), a broken one or one beyond the limits.
QImage DataPicture(const QUrl& address, DataPictureLimits limits = {});

// A GuardedDocument's loader: embedded pictures only.
QVariant LoadDataPicture(int type, const QUrl& name);

}  // namespace vex::client
