/*
 * Tests the call-tracking tag helpers: the filters that cut a mail body down to tag characters,
 * ExtractTaggedNumber reading the number between an opening and a closing tag in plain or HTML
 * bodies, and InsertCallTrackingTag placing the banner with the tag in front of plain text or
 * inside a BLOCKQUOTE in HTML. The insertion tests run in a working folder so that ProgramSettings
 * can be written, and most check that the tag they wrote reads back.
 */
#include "server/support/call_tracking.h"

#include <gtest/gtest.h>

#include "vex/settings/setting_keys.h"
#include "platform/settings/tests/temp_folder.h"

namespace vex {
namespace {

TEST(TagText, KeepsOnlyWhatTagsAreMadeOf) {
  // The dot, the line break, the blank and the two bytes of the UTF-8 é go; letters, digits and
  // the characters of entities and tags stay.
  EXPECT_EQ(FilterTagChars("&lt;VEX&nbsp;No.&gt;\r\n<b>12</b> \xc3\xa9"),
            "&lt;VEX&nbsp;No&gt;<b>12</b>");
  // Only ASCII digits count; the two-byte Arabic-Indic digit at the end is dropped.
  EXPECT_EQ(DigitsOnly(" 12-ab 3\xd9\xa4"), "123");
  // Only the full entity with its semicolon is removed, so the trailing "&nbsp" without one stays.
  EXPECT_EQ(RemoveNbsp("a&nbsp;b&nbsp;&nbsp;c&nbsp"), "abc&nbsp");
  EXPECT_EQ(NormalizeTagText("&lt;VEX&nbsp;Tracking&nbsp;No.&gt;"), "&lt;VEXTrackingNo&gt;");
}

struct ExtractCase {
  const char* name;
  const char* body;
  std::optional<std::string> number;
};

class ExtractTaggedNumberTest : public ::testing::TestWithParam<ExtractCase> {};

TEST_P(ExtractTaggedNumberTest, FindsTheNumberBetweenTheTags) {
  EXPECT_EQ(ExtractTaggedNumber("VEX Tracking No.", GetParam().body), GetParam().number);
}

// A closing tag before the opening one, or none at all, gives no number; tags inside the number in
// HTML are dropped, and nothing between the tags is an empty number, not a missing one.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExtractTaggedNumberTest,
    ::testing::Values(
        ExtractCase{"PlainBody", "Re: printer\n> <VEX Tracking No.>1234</VEX Tracking No.>\n",
                    "1234"},
        ExtractCase{"HtmlBodyWithNbsp",
                    "<p>&lt;VEX&nbsp;Tracking&nbsp;No.&gt;<b>12</b>34&lt;/VEX&nbsp;Tracking&nbsp;"
                    "No.&gt;</p>",
                    "1234"},
        ExtractCase{"CloseTagFirst", "</VEX Tracking No.>1234<VEX Tracking No.>", std::nullopt},
        ExtractCase{"NoCloseTag", "<VEX Tracking No.>1234", std::nullopt},
        ExtractCase{"NoTag", "thanks, it works now", std::nullopt},
        ExtractCase{"EmptyNumber", "<VEX Tracking No.></VEX Tracking No.>", ""}),
    [](const auto& info) { return std::string(info.param.name); });

class InsertCallTrackingTagTest : public testing::WorkingFolderTest {};

TEST_F(InsertCallTrackingTagTest, PlainBodyGetsTheBannerInFront) {
  std::string body = "Your printer is fixed.";
  // With default settings the banner is a line of asterisks, the tag line indented by one blank,
  // and the body follows after three line breaks.
  InsertCallTrackingTag(ProgramSettings(), "1234", body, false);
  EXPECT_TRUE(body.starts_with("********************* PLEASE DO NOT DELETE"));
  EXPECT_NE(body.find("\n <VEX Tracking No.>1234</VEX Tracking No.>"), std::string::npos);
  EXPECT_TRUE(body.ends_with("****\n\n\nYour printer is fixed."));
  EXPECT_EQ(ExtractTaggedNumber("VEX Tracking No.", body), "1234");
}

TEST_F(InsertCallTrackingTagTest, HtmlBodyGetsAQuoteRightAfterItsBodyTag) {
  std::string body = "<html><body class=\"mail\">Fixed.</body></html>";
  // The quote goes right after the first complete body tag, its attributes kept, and the tag's
  // blanks come out as &nbsp; entities.
  InsertCallTrackingTag(ProgramSettings(), "77", body, true);
  EXPECT_TRUE(body.starts_with("<html><body class=\"mail\"><BLOCKQUOTE>*****")) << body;
  EXPECT_NE(body.find("&lt;VEX&nbsp;Tracking&nbsp;No.&gt;77&lt;/VEX"), std::string::npos);
  EXPECT_TRUE(body.ends_with("</BLOCKQUOTE>Fixed.</body></html>"));
  EXPECT_EQ(ExtractTaggedNumber("VEX Tracking No.", body), "77");
}

TEST_F(InsertCallTrackingTagTest, HtmlWithoutACompleteBodyTagGetsTheQuoteInFront) {
  // A "<BODY" with no closing '>' is no complete body tag, so the quote goes at the very start.
  std::string body = "<p>Fixed.</p><BODY";
  InsertCallTrackingTag(ProgramSettings(), "5", body, true);
  EXPECT_TRUE(body.starts_with("<BLOCKQUOTE>"));
  EXPECT_TRUE(body.ends_with("</BLOCKQUOTE><p>Fixed.</p><BODY"));
}

TEST_F(InsertCallTrackingTagTest, UsesTheConfiguredTagAndText) {
  // The configured text replaces the whole default banner, and its placeholder in angle brackets
  // comes out as the opening tag, the number and the closing tag.
  setting::WriteSetting(ProgramSettings(), setting::kCallTrackingTag, "Ticket");
  setting::WriteSetting(ProgramSettings(), setting::kAutoResponseText, "Ref <%CALL_TRACKING_TAG%>\n");
  std::string body = "Hello";
  InsertCallTrackingTag(ProgramSettings(), "9", body, false);
  EXPECT_EQ(body, "Ref <Ticket>9</Ticket>\nHello");
}

}  // namespace
}  // namespace vex
