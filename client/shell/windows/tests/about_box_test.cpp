// The About box links only to what exists: its one link closes it.
#include "client/shell/windows/about_box.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QRegularExpression>

#include "client/shell/windows/tests/served_client.h"

namespace vex::client::testing {
namespace {

TEST(AboutBox, ItsOnlyLinkClosesIt) {
  ClientDesk desk("VexServer.so");
  // An empty file named like the server library is placed in the desk's folder, so the box finds
  // an in-process server.
  QFile library(QString::fromStdString(desk.Folder()) + "VexServer.so");
  ASSERT_TRUE(library.open(QIODevice::WriteOnly)) << "an in-process server: the box asks nothing";
  library.close();
  AboutBox box(desk.access);
  EXPECT_EQ(box.findChild<QLabel*>("labServer")->text(), "Solo Edition");
  QStringList targets;
  // Collects every href target across all labels. Any link other than close: would make the list
  // differ from the expected one.
  const QRegularExpression link("href=\"([^\"]*)\"");
  for (QLabel* label : box.findChildren<QLabel*>())
    for (const auto& match : link.globalMatch(label->text())) targets << match.captured(1);
  EXPECT_EQ(targets, QStringList{"close:"});
  box.show();
  // Emits the signal directly, as a click on the link would, and the box must be hidden
  // afterwards.
  emit box.findChild<QLabel*>("linkClose")->linkActivated("close:");
  EXPECT_FALSE(box.isVisible());
}

}  // namespace
}  // namespace vex::client::testing
