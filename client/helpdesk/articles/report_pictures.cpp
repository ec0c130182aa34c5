/*
 * Supplies the pictures of a printed article to the report document. Embedded data: pictures are
 * decoded in place; other sources are resolved to an http or https address and fetched
 * synchronously within the limits; anything that cannot be had is replaced by a drawn mark.
 */
#include "client/helpdesk/articles/report_pictures.h"

#include <QEventLoop>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QTextDocument>
#include <QTimer>

#include "client/shell/windows/data_pictures.h"
#include "vex/lib/server_url.h"

namespace vex::client {

QUrl PictureAddress(const QString& source, const QString& base) {
  const QUrl address(source.contains(':') ? source : base + source);
  const QString scheme = address.scheme().toLower();
  if (!address.isValid() || address.host().isEmpty() || (scheme != "http" && scheme != "https")) return {};
  return address;
}

QImage MissingPicture(QSize size) {
  if (size.isEmpty()) size = QSize(23, 23);
  QImage mark(size, QImage::Format_ARGB32);
  mark.fill(Qt::white);
  QPainter painter(&mark);
  painter.setPen(Qt::red);
  painter.drawRect(0, 0, size.width() - 1, size.height() - 1);
  painter.drawText(QPoint(2, 2 + painter.fontMetrics().ascent()), QStringLiteral("?!"));
  return mark;
}

QString ArticlePageAddress(const std::string& server) {
  return QString::fromStdString(lib::GetServerBaseURL(server)) + "/VexISAPI.dll/wpFAQArticle";
}

ReportPictures::ReportPictures(QString base, Prompts& prompts, PictureLimits limits)
    : base_(std::move(base)), prompts_(prompts), limits_(limits) {}

QByteArray ReportPictures::Fetch(const QUrl& address) const {
  QNetworkAccessManager network;
  QNetworkRequest request(address);
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
  request.setMaximumRedirectsAllowed(3);
  request.setTransferTimeout(static_cast<int>(limits_.timeout.count()));
  QNetworkReply* reply = network.get(request);
  QEventLoop loop;
  bool too_big = false;
  QObject::connect(reply, &QNetworkReply::downloadProgress, &loop, [&](qint64 received, qint64 total) {
    // Bytes received so far or an announced total over the limit abort the reply; too_big keeps a
    // partial read from being returned.
    if (received > limits_.max_bytes || total > limits_.max_bytes) {
      too_big = true;
      reply->abort();
    }
  });
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  // The transfer timeout restarts while data flows; this single shot bounds the whole fetch,
  // redirects included.
  QTimer::singleShot(limits_.timeout, reply, &QNetworkReply::abort);
  // Excluding user input keeps clicks and keys from acting while the report waits on the network.
  loop.exec(QEventLoop::ExcludeUserInputEvents);
  const QByteArray bytes = reply->error() == QNetworkReply::NoError && !too_big ? reply->readAll() : QByteArray();
  delete reply;
  return bytes;
}

QVariant ReportPictures::operator()(int type, const QUrl& name) const {
  if (type != QTextDocument::ImageResource) return {};
  if (const QImage embedded = DataPicture(name); !embedded.isNull()) return embedded;
  const QUrl address = PictureAddress(name.toString(), base_);
  QImage picture;
  if (!address.isEmpty()) {
    prompts_.SetStatus(Text("ArticleWindow", "Receiving %1").arg(address.toDisplayString()));
    picture.loadFromData(Fetch(address));
    prompts_.SetStatus({});
  }
  // A fetch that fails, is empty or is not an image leaves picture null, so the default 23 by 23
  // mark is drawn.
  return picture.isNull() ? MissingPicture({}) : picture;
}

}  // namespace vex::client
