/*
 * Tests TextToHTML, which escapes markup characters and blanks and marks line breaks, and
 * RemoveTag, which deletes tags whose name starts with the given text, ignoring case.
 */
#include "vex/lib/html.h"

#include <gtest/gtest.h>

#include "case_name.h"

namespace vex::lib {
namespace {

TEST(TextToHTML, EncodesBreaksAndBlanks) {
  // Only a "\r\n" pair gains "<BR>", and the pair itself is kept after it. A lone "\n" or "\r"
  // passes through unchanged, as the third check shows.
  EXPECT_EQ(TextToHTML("a < b\r\nc"), "a&nbsp;&lt;&nbsp;b<BR>\r\nc");
  EXPECT_EQ(TextToHTML("\"x\" & y>"), "&quot;x&quot;&nbsp;&amp;&nbsp;y&gt;");
  EXPECT_EQ(TextToHTML("a\nb\rc"), "a\nb\rc");
}

struct RemoveTagCase {
  const char* name;
  const char* html;
  const char* tag;
  const char* expected;
};

class RemoveTagTest : public ::testing::TestWithParam<RemoveTagCase> {};

TEST_P(RemoveTagTest, RemovesStartTags) {
  std::string html = GetParam().html;
  RemoveTag(html, GetParam().tag);
  EXPECT_EQ(html, GetParam().expected);
}

// The name matches as a prefix, so "b" also removes "<br>" and "<body>". Giving "/p" removes end
// tags only. A tag with no closing '>' is left in place.
INSTANTIATE_TEST_SUITE_P(
    Cases, RemoveTagTest,
    ::testing::Values(
        RemoveTagCase{"UpperCaseWithAttributes", "<html><BODY class=\"x\">text</BODY></html>", "body",
                      "<html>text</BODY></html>"},
        RemoveTagCase{"EndTags", "<p>a</p><P>b</P>", "/p", "<p>a<P>b"},
        RemoveTagCase{"PrefixAlsoMatchesLongerNames", "<b>x<br><body>", "b", "x"},
        RemoveTagCase{"TagAtTheEnd", "text<b>", "b", "text"},
        RemoveTagCase{"UnclosedTagStays", "a<b class", "b", "a<b class"}),
    CaseName());

}  // namespace
}  // namespace vex::lib
