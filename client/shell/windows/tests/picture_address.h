// A picture as a document carries it within itself: the data: address of its PNG file.
#pragma once

#include <QImage>
#include <QString>

namespace vex::client::testing {

QString DataAddressOf(const QImage& picture);

}  // namespace vex::client::testing
