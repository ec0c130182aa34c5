// The pictures of a printed article. A picture the article carries itself (a data: address) prints
// as it shows. A source with ":" is an address of its own, any other is appended to the portal's
// article page address; only http and https addresses are fetched,
// each within a time limit and a size limit, and never a file of this computer. A picture that
// cannot be had prints as a small red "?!" mark of the size asked for.
#pragma once

#include <QSize>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <chrono>

#include "client/shell/session/prompts.h"

namespace vex::client {

struct PictureLimits {
  std::chrono::milliseconds timeout{10000};
  qint64 max_bytes = 8 * 1024 * 1024;
};

// The address a picture source is fetched from, or an empty one when it may not be fetched.
QUrl PictureAddress(const QString& source, const QString& base);

// The mark printed for a picture that cannot be had: 23 by 23 pixels for an empty size.
QImage MissingPicture(QSize size);

class ReportPictures {
 public:
  // `base` is the portal's article page address; the prompts show what is being fetched.
  ReportPictures(QString base, Prompts& prompts, PictureLimits limits = {});

  // A GuardedDocument's loader: pictures only.
  QVariant operator()(int type, const QUrl& name) const;

  // The picture's bytes; empty when they could not be had within the limits.
  QByteArray Fetch(const QUrl& address) const;

 private:
  QString base_;
  Prompts& prompts_;
  PictureLimits limits_;
};

// The article page of the portal beside the service, for relative picture sources.
QString ArticlePageAddress(const std::string& server);

}  // namespace vex::client
