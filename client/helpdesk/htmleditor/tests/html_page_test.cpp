// A page's own values read from its document and written back into its body tag.
#include "client/helpdesk/htmleditor/html_page.h"

#include <gtest/gtest.h>

namespace vex::client {
namespace {

TEST(HtmlPage, ReadsTheBodysColoursPictureAndLinkTargetsAndWritesThemBack) {
  const HtmlPage page = ReadHtmlPage(
      "<body text=\"#010203\" link=red vlink=\"#00ff00\" alink=\"#0000ff\" bgcolor=\"#fefefe\" background=\"b.png\">"
      "<a href=\"http://x/\" target=\"_blank\">x</a><a href=\"http://y/\">y</a></body>");
  EXPECT_EQ(page.text_color, "#010203");
  EXPECT_EQ(page.link_color, "red");
  EXPECT_EQ(page.visited_link_color, "#00ff00");
  EXPECT_EQ(page.active_link_color, "#0000ff");
  EXPECT_EQ(page.background_color, "#fefefe");
  EXPECT_EQ(page.background_picture, "b.png");
  EXPECT_EQ(page.link_targets, (lib::LinkTargets{{"http://x/", "_blank"}}));
  EXPECT_EQ(ReadHtmlPage(BodyTag(page) + "</body>").background_picture, "b.png");
  HtmlPage quoted;
  quoted.background_picture = "a\"b";
  EXPECT_EQ(BodyTag(quoted), "<body background=\"a&quot;b\">");
}

}  // namespace
}  // namespace vex::client
