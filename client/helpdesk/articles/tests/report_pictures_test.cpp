// The printed article's pictures: which sources are fetched, a fetch held to its size and time
// limits against a small HTTP server on loopback, and the pictures an article carries itself.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTextDocument>

#include "client/helpdesk/articles/report_pictures.h"
#include "client/shell/lists/tests/quiet_prompts.h"
#include "client/shell/windows/data_pictures.h"

namespace vex::client::testing {
namespace {

// PictureAddress gives the address to fetch, or an empty one when the source is not fetched. http
// and https are kept, with the scheme lowercased. A query or a path is joined onto the base, so
// "/etc/passwd" lands under the base path. file, data, ftp and smb sources are not fetched.
TEST(ReportPictures, OnlyWebAddressesAreFetched) {
  const QString base = "http://desk.example.org/VexISAPI.dll/wpFAQArticle";
  struct Case {
    const char* source;
    const char* fetched;  // empty: not fetched
  } cases[] = {{"https://img.example.org/a.png", "https://img.example.org/a.png"},
               {"HTTP://img.example.org/b.gif", "http://img.example.org/b.gif"},
               {"?Picture=7", "http://desk.example.org/VexISAPI.dll/wpFAQArticle?Picture=7"},
               {"file:///etc/passwd", ""},
               {"/etc/passwd", "http://desk.example.org/VexISAPI.dll/wpFAQArticle/etc/passwd"},
               {"data:image/png;base64,AAAA", ""},
               {"ftp://files.example.org/a.png", ""},
               {"smb://server/share/a.png", ""}};
  for (const Case& c : cases) EXPECT_EQ(PictureAddress(c.source, base).toString(), c.fetched) << c.source;
  // With no base, a relative source has nothing to resolve against and is not fetched.
  EXPECT_EQ(PictureAddress("a.png", "").toString(), "") << "no portal: a relative source is not fetched";
}

// Answers every request with the body, or never when it is empty.
class PictureServer : public QTcpServer {
 public:
  // Listens on loopback on a free port. For each connection it reads and drops the request, then
  // answers 200 with the body and a Content-Length, and disconnects. With an empty body it never
  // answers, so the client can only stop through its time limit.
  explicit PictureServer(QByteArray body) : body_(std::move(body)) {
    listen(QHostAddress::LocalHost);
    connect(this, &QTcpServer::newConnection, this, [this] {
      QTcpSocket* socket = nextPendingConnection();
      connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
        socket->readAll();
        if (body_.isEmpty()) return;
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nConnection: close\r\nContent-Length: " +
                      QByteArray::number(body_.size()) + "\r\n\r\n" + body_);
        socket->disconnectFromHost();
      });
    });
  }
  // The port is the one listen() picked, so each server gets its own address.
  QUrl Address() const { return QUrl(QString("http://127.0.0.1:%1/p.png").arg(serverPort())); }

 private:
  QByteArray body_;
};

// A square of side×side green pixels, encoded in the given format into bytes.
QByteArray Picture(int side, const char* format = "PNG") {
  QImage image(side, side, QImage::Format_RGB32);
  image.fill(Qt::green);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return bytes;
}

QUrl DataAddress(const char* type, const QByteArray& bytes) {
  return QUrl(QString("data:%1;base64,%2").arg(type, QString::fromLatin1(bytes.toBase64())));
}

TEST(ReportPictures, EmbeddedRasterPicturesShowWithinTheirBounds) {
  // Limits of 4096 bytes and 32×32 = 1024 pixels. Picture(33) has 33×33 = 1089 pixels, one row and
  // column over. An 8-pixel PNG followed by 4096 zero bytes passes the byte limit.
  const DataPictureLimits limits{4096, 32 * 32};
  // DataPicture's refusals give a null image, whose size is 0×0.
  const QSize nothing(0, 0);  // a null picture's
  struct Case {
    const char* name;
    QUrl address;
    QSize shown;
  } cases[] = {
      {"Png", DataAddress("image/png", Picture(8)), {8, 8}},
      {"Jpeg", DataAddress("image/jpeg", Picture(8, "JPEG")), {8, 8}},
      {"Gif", QUrl("data:image/gif;base64,R0lGODlhAQABAIAAAAAAAP///yH5BAEAAAAALAAAAAABAAEAAAIBRAA7"), {1, 1}},
      {"NotBase64", QUrl("data:image/png," + QString::fromLatin1(Picture(8).toPercentEncoding())), {8, 8}},
      {"Bmp", DataAddress("image/bmp", Picture(8, "BMP")), nothing},
      {"Svg", QUrl("data:image/svg+xml,<svg xmlns='http://www.w3.org/2000/svg' width='8' height='8'/>"), nothing},
      {"TooManyPixels", DataAddress("image/png", Picture(33)), nothing},
      {"TooManyBytes", DataAddress("image/png", Picture(8) + QByteArray(4096, '\0')), nothing},
      {"Broken", DataAddress("image/png", "not a picture"), nothing},
      {"WebAddress", QUrl("http://127.0.0.1:9/p.png"), nothing},
      {"LocalFile", QUrl("file:///etc/hostname"), nothing},
  };
  // BMP and SVG data are refused even though they decode, and web and file addresses are not data
  // addresses, so all of them give the null picture.
  for (const Case& c : cases) EXPECT_EQ(DataPicture(c.address, limits).size(), c.shown) << c.name;

  QuietPrompts prompts;
  // An empty base and quiet prompts: an embedded picture needs neither a fetch nor a portal.
  ReportPictures pictures("", prompts);
  EXPECT_EQ(pictures(QTextDocument::ImageResource, cases[0].address).value<QImage>().size(), QSize(8, 8))
      << "an embedded picture prints as it is";
}

TEST(ReportPictures, AFetchStaysWithinItsSizeAndTime) {
  QuietPrompts prompts;
  // A fetch gets 500 ms and 4096 bytes.
  const PictureLimits limits{std::chrono::milliseconds{500}, 4096};
  ReportPictures pictures("", prompts, limits);

  PictureServer small(Picture(8));
  EXPECT_EQ(pictures(QTextDocument::ImageResource, small.Address()).value<QImage>().size(), QSize(8, 8));

  // A 64 KiB answer is sixteen times the byte limit. Fetch returns nothing, and the resource falls
  // back to MissingPicture({}).
  PictureServer big(QByteArray(64 * 1024, 'x'));
  EXPECT_TRUE(pictures.Fetch(big.Address()).isEmpty()) << "over the size limit";
  EXPECT_EQ(pictures(QTextDocument::ImageResource, big.Address()).value<QImage>(), MissingPicture({}));

  PictureServer silent{QByteArray()};
  const auto started = std::chrono::steady_clock::now();
  EXPECT_TRUE(pictures.Fetch(silent.Address()).isEmpty());
  // The silent server never answers. Ending well under 5 seconds shows the 500 ms limit, not a
  // network default, stopped the fetch.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds{5}) << "the time limit ended it";
}

}  // namespace
}  // namespace vex::client::testing
