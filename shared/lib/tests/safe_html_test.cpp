// The safe form of HTML: hostile markup in, only the allow-list out, as a browser would parse it.
#include "vex/lib/safe_html.h"

#include <gtest/gtest.h>

namespace vex::lib {
namespace {

// One sanitizer case: name becomes the test name, html is the hostile input and safe is the exact
// expected output.
struct Case {
  const char* name;
  const char* html;
  const char* safe;  // the fragment written back
};

class SafeHtmlTest : public ::testing::TestWithParam<Case> {};

// Every case runs in fragment mode, and a failure prints the input markup.
TEST_P(SafeHtmlTest, KeepsOnlyTheAllowList) {
  EXPECT_EQ(SafeHtml(GetParam().html, HtmlPart::kFragment), GetParam().safe) << GetParam().html;
}

// Outputs are compared byte for byte, so they also pin the serialization: attribute values come
// back double-quoted and escaped, style declarations lose their spaces and end in semicolons, and
// tables gain the tbody a browser parser inserts. Dangerous elements vanish with their content,
// unknown ones keep only their text, scheme checks see through case, entities and control
// characters, data addresses survive only for non-SVG images, pictures keep only web and cid
// addresses, and a _blank target is lowercased and gains rel.
const Case kCases[] = {
    {"Script", "<p>a<script>alert(1)</script>b</p>", "<p>ab</p>"},
    {"EventHandler", "<img src=http://x.org/x.png onerror=alert(1) ONLOAD=x>", "<img src=\"http://x.org/x.png\">"},
    {"JavascriptLink", "<a href=\"javascript:alert(1)\">x</a>", "<a>x</a>"},
    {"HiddenJavascriptLink", "<a href=\" JaVa&#x09;Scr&#10;ipt:alert(1)\">x</a>", "<a>x</a>"},
    {"VbscriptLink", "<a href=\"vbscript:msgbox\">x</a>", "<a>x</a>"},
    {"Iframe", "<p>x</p><iframe src=\"http://evil/\">inside</iframe>", "<p>x</p>"},
    {"ObjectEmbedApplet", "<object data=x.swf><embed src=x.swf></object><applet code=x></applet>y", "y"},
    {"FormControls", "<form action=http://evil/><input name=p><button>Go</button><select><option>o</select>t</form>",
     "t"},
    {"DataImage", "<img src=\"data:image/png;base64,iVBO\">", "<img src=\"data:image/png;base64,iVBO\">"},
    {"DataSvgImage", "<img src=\"data:image/svg+xml,<svg onload=alert(1)>\">", "<img>"},
    {"DataLink", "<a href=\"data:text/html,<script>alert(1)</script>\">x</a>", "<a>x</a>"},
    {"RelativeAndWebAddresses",
     "<a href=\"faq.htm#q1\">a</a><a href=\"https://x.org/p?q=1:2\">b</a><a href=\"mailto:a@b.org\">c</a>",
     "<a href=\"faq.htm#q1\">a</a><a href=\"https://x.org/p?q=1:2\">b</a><a href=\"mailto:a@b.org\">c</a>"},
    {"StyleUrlAndExpression",
     "<p style=\"color: red; background: url(javascript:x); width: expression(alert(1))\">t</p>",
     "<p style=\"color:red;\">t</p>"},
    {"StyleEscape", "<span style=\"font-family: 'A\\27 ;b'; color:#00f\">t</span>",
     "<span style=\"color:#00f;\">t</span>"},
    {"StyleKeepsEditorProperties", "<p style=\" margin-left:40px; -qt-block-indent:0; color:rgba(1,2,3,0.5);\">t</p>",
     "<p style=\"margin-left:40px;-qt-block-indent:0;color:rgba(1,2,3,0.5);\">t</p>"},
    {"SvgAndMath", "<svg><script>alert(1)</script><a xlink:href=\"javascript:x\">s</a></svg><math><mi>m</mi></math>k",
     "k"},
    {"MutationThroughMath", "<math><mtext><table><mglyph><style><img src=x onerror=alert(1)>", ""},
    {"Comment", "a<!-- <script>alert(1)</script> -->b", "ab"},
    {"UnknownElementKeepsText", "<blink>on <marquee>and</marquee> off</blink>", "on and off"},
    {"MetaAndBase", "<meta http-equiv=refresh content=\"0;url=http://evil/\"><base href=http://evil/>x", "x"},
    {"AttributeQuoting", "<p title='\"><script>alert(1)</script>'>t</p>",
     "<p title=\"&quot;&gt;&lt;script&gt;alert(1)&lt;/script&gt;\">t</p>"},
    {"TextEscaping", "a &lt; b &amp;&nbsp;c", "a &lt; b &amp;&nbsp;c"},
    {"BlankTarget", "<a href=\"http://x.org/\" target=\"_BLANK\">x</a>",
     "<a href=\"http://x.org/\" target=\"_blank\" rel=\"noopener noreferrer\">x</a>"},
    {"NamedWindowTarget", "<a href=\"http://x.org/\" target=\"portal\">x</a>", "<a href=\"http://x.org/\">x</a>"},
    {"TableKept", "<table border=1 onclick=x><tr><td colspan=2 bgcolor=#fff>c</td></tr></table>",
     "<table border=\"1\"><tbody><tr><td colspan=\"2\" bgcolor=\"#fff\">c</td></tr></tbody></table>"},
    {"PreLeadingLineBreak", "<pre>\n\nx</pre>", "<pre>\n\nx</pre>"},
    {"FileAddress", "<img src=\"file:///etc/passwd\"><img src=\"C:\\x.png\">", "<img><img>"},
    {"LocalPicturePaths",
     "<img src=\"/home/ann/local.png\"><img src=\"local.png\"><img src=\"ftp://x.org/a.png\">"
     "<table background=\"../back.png\"><tr><td background=\"/tmp/cell.png\">c</td></tr></table>",
     "<img><img><img><table><tbody><tr><td>c</td></tr></tbody></table>"},
    {"WebEmbeddedAndMailPictures",
     "<img src=\"https://x.org/a.png\"><img src=\"cid:part1.abc@mail\"><table background=\"http://x.org/b.gif\">"
     "<tr><td>c</td></tr></table>",
     "<img src=\"https://x.org/a.png\"><img src=\"cid:part1.abc@mail\"><table background=\"http://x.org/b.gif\">"
     "<tbody><tr><td>c</td></tr></tbody></table>"},
};

// Names each instantiated test after its Case name, so those names must be unique valid
// identifiers.
INSTANTIATE_TEST_SUITE_P(Cases, SafeHtmlTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Document mode keeps the html, head and title elements but drops head scripts and styles; the
// body keeps bgcolor and text while losing its event handler and its javascript background. Body
// mode returns just the body element.
TEST(SafeHtml, DocumentKeepsTitleAndSafeBodyAttributes) {
  const std::string html =
      "<html><head><title>A &lt;b&gt;</title><script>x()</script><style>p{}</style></head>"
      "<body onload=\"x()\" bgcolor=\"#ffffff\" text=\"#000000\" background=\"javascript:x\"><p>t</p></body></html>";
  EXPECT_EQ(
      SafeHtml(html, HtmlPart::kDocument),
      "<html><head><title>A &lt;b&gt;</title></head><body bgcolor=\"#ffffff\" text=\"#000000\"><p>t</p></body></html>");
  EXPECT_EQ(SafeHtml(html, HtmlPart::kBody), "<body bgcolor=\"#ffffff\" text=\"#000000\"><p>t</p></body>");
}

TEST(SafeHtml, LinksWithoutTargetTakeTheTargetOfTheirAddress) {
  EXPECT_EQ(SafeHtml("<a href=\"http://a/\">a</a><a href=\"http://b/\" target=_self>b</a>", HtmlPart::kFragment,
                     {{"http://a/", "_top"}, {"http://b/", "_blank"}}),
            "<a href=\"http://a/\" target=\"_top\">a</a><a href=\"http://b/\" target=\"_self\">b</a>");
}

// A hundred thousand unclosed div and span pairs must neither exhaust the stack nor drop the
// innermost text.
TEST(SafeHtml, DeepNestingNeitherCrashesNorLosesTheText) {
  std::string html;
  for (int i = 0; i < 100000; ++i) html += "<div><span>";
  html += "deep";
  EXPECT_NE(SafeHtml(html, HtmlPart::kFragment).find("deep"), std::string::npos);
}

// Each of the two invalid bytes becomes its own replacement character, written as three UTF-8
// bytes.
TEST(SafeHtml, InvalidUtf8BecomesReplacementCharacters) {
  EXPECT_EQ(SafeHtml("a\xff\xfe b", HtmlPart::kFragment), "a\xEF\xBF\xBD\xEF\xBF\xBD b");
}

}  // namespace
}  // namespace vex::lib
