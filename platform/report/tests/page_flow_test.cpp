// How bands go onto pages: what the page footer may read, text that continues across pages,
// group headers repeated and kept with their first row, the title above the page header, and
// texts a reader's tools find whole.
#include <gtest/gtest.h>

#include <algorithm>

#include "memory_source.h"
#include "render_support.h"

namespace vex::report {
namespace {

using testing::HtmlPages;
using testing::HtmlTop;
using testing::HtmlWords;
using testing::MemorySource;
using testing::MemoryTable;
using testing::PdfPageTexts;
using testing::Render;
using testing::Words;

// A small page: 90 mm between the margins, a 10 mm page header.
std::string SmallPage(const std::string& section) {
  // A 120 by 100 mm page with 5 mm margins leaves 90 mm of height and 110 mm of width for bands;
  // the section JSON is spliced in exactly as given.
  return R"j({"format":"vex-report","version":1,"name":"Flow",
    "page":{"width":120,"height":100,"top":5,"right":5,"bottom":5,"left":5},
    "dataViews":[{"name":"m","table":"qmMachines"}],"section":)j" +
         section + "}";
}

// The first a_rows rows are at Leeds and the rest at York; row i is named pc-(100 + i) and its
// Notes, column 2, is null. So Sites(6, 9) gives Leeds pc-100 to pc-105 and York pc-106 to pc-114.
MemoryTable Sites(int a_rows, int b_rows) {
  MemoryTable table{{{"Site", ValueKind::kText}, {"MachineName", ValueKind::kText}, {"Notes", ValueKind::kText}}, {}};
  for (int i = 0; i < a_rows + b_rows; ++i)
    table.rows.push_back({i < a_rows ? "Leeds" : "York", "pc-" + std::to_string(100 + i), std::nullopt});
  return table;
}

// seen counts every row printed so far, while onPage starts again on each page; the footer's
// script and expression show the values as they stand after the page's last row.
TEST(PageFlow, ThePageFooterReadsVariablesExpressionsAndScripts) {
  Template t = ParseTemplate(SmallPage(R"j({"dataView":"m",
    "variables":[{"name":"seen","aggregate":"count"},{"name":"onPage","aggregate":"count","reset":"page"}],
    "detail":{"height":8,"components":[{"type":"field","source":"MachineName","width":50,"height":6}]},
    "pageFooter":{"height":6,"beforePrint":"text.Note = 'script ' .. vars.seen .. ' ' .. (row.MachineName or '')",
      "components":[{"type":"variable","source":"onPage","width":20,"height":5},
                    {"type":"expression","source":"'total ' .. vars.seen","x":20,"width":30,"height":5},
                    {"type":"label","name":"Note","x":50,"width":60,"height":5}]}})j"));
  MemorySource data([](const BuiltQuery&) { return Sites(14, 0); });
  for (OutputKind kind : {OutputKind::kHtml, OutputKind::kPdf}) {
    std::string out = Render(t, data, kind);
    std::vector<std::string> pages = kind == OutputKind::kHtml ? HtmlPages(out) : PdfPageTexts(out);
    // Page 1 holds pc-100 to pc-109, so onPage is 10 and row.MachineName is pc-109; page 2 holds
    // pc-110 to pc-113, where onPage is back at 4 and seen reaches 14.
    ASSERT_EQ(pages.size(), 2u);
    // 84 mm of rows a page: ten rows, then four.
    for (const char* text : {"10", "total 10", "script 10 pc-109"})
      EXPECT_NE(pages[0].find(text), std::string::npos) << text;
    for (const char* text : {"4", "total 14", "script 14 pc-113"})
      EXPECT_NE(pages[1].find(text), std::string::npos) << text;
  }
}

// One memo of 1,500 words, with a line break after every 97th, is far taller than a 90 mm page.
// The text read back from either output must hold exactly these words in order, with none lost,
// repeated or split at a page break.
TEST(PageFlow, AMemoLongerThanThePageContinuesOnThePagesAfter) {
  std::string memo;
  for (int i = 0; i < 1500; ++i) memo += "word" + std::to_string(i) + (i % 97 == 96 ? "\n" : " ");
  Template t = ParseTemplate(SmallPage(R"j({"dataView":"m",
    "detail":{"height":12,"components":[
      {"type":"field","source":"MachineName","width":40,"height":5,"font":{"bold":true}},
      {"type":"memo","source":"Notes","y":6,"width":110,"height":5,"font":{"size":9}}]},
    "summary":{"height":6,"components":[{"type":"label","text":"the end","width":40,"height":5}]}})j"));
  MemorySource data([&](const BuiltQuery&) {
    MemoryTable table = Sites(2, 0);
    // Column 2 is Notes: only pc-100 carries the memo, so pc-101 and the summary must come after
    // the memo's last word.
    table.rows[0][2] = memo;
    return table;
  });
  std::vector<std::string> expected = Words("pc-100 " + memo + " pc-101 the end");

  std::vector<std::string> pdf_words;
  std::vector<std::string> pages = PdfPageTexts(Render(t, data, OutputKind::kPdf));
  EXPECT_GT(pages.size(), 5u);
  for (const std::string& page : pages)
    for (std::string& word : Words(page)) pdf_words.push_back(std::move(word));
  EXPECT_EQ(pdf_words, expected);

  std::string html;
  for (const std::string& page : HtmlPages(Render(t, data, OutputKind::kHtml))) {
    // Every text box of the page ends above the bottom margin.
    for (std::size_t at = page.find("top:"); at != std::string::npos; at = page.find("top:", at + 1)) {
      // Each top: value is paired with the first height: after it in the same style; their sum may
      // be at most 95 mm, the page height less the bottom margin, with 0.01 mm allowed for
      // rounding.
      double top = std::strtod(page.c_str() + at + 4, nullptr);
      std::size_t height = page.find("height:", at);
      EXPECT_LE(top + std::strtod(page.c_str() + height + 7, nullptr), 95.01) << page.substr(at, 80);
    }
    html += page;
  }
  // The pages are joined before the words are read, so the word order is checked across page
  // breaks too.
  EXPECT_EQ(HtmlWords(html), expected);
}

// Page 1: title, page header, Leeds and its six rows, which fill the page to 6 mm above the
// margin: room for York's header but not for its first row, so York starts page 2. York's nine
// rows run over to page 3, which repeats its header in the continued form.
constexpr char kGrouped[] = R"j({"dataView":"m",
    "title":{"height":8,"components":[{"type":"label","text":"Sites report","width":60,"height":6}]},
    "pageHeader":{"height":10,"components":[{"type":"label","text":"Machine","width":40,"height":6}]},
    "groups":[{"name":"site","field":"Site",
      "header":{"height":6,"components":[{"type":"field","source":"Site","width":40,"height":5}]},
      "continuedHeader":{"height":6,"components":[
        {"type":"expression","source":"row.Site .. ' (continued)'","width":60,"height":5}]}}],
    "detail":{"height":10,"components":[{"type":"field","source":"MachineName","x":5,"width":40,"height":6}]}})j";

TEST(PageFlow, GroupHeadersRepeatOnTheirPagesAndStayWithTheirFirstRow) {
  Template t = ParseTemplate(SmallPage(kGrouped));
  MemorySource data([](const BuiltQuery&) { return Sites(6, 9); });
  std::vector<std::string> pages = HtmlPages(Render(t, data, OutputKind::kHtml));
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_LT(HtmlTop(pages[0], "Sites report"), HtmlTop(pages[0], "Machine"));  // the title comes first
  EXPECT_LT(HtmlTop(pages[0], "Machine"), HtmlTop(pages[0], "Leeds"));
  // HtmlTop returns -1 when no element shows the text, so York appears nowhere on page 1.
  EXPECT_EQ(HtmlTop(pages[0], "York"), -1);
  EXPECT_LT(HtmlTop(pages[1], "Machine"), HtmlTop(pages[1], "York"));
  EXPECT_LT(HtmlTop(pages[1], "York"), HtmlTop(pages[1], "pc-106"));
  EXPECT_EQ(HtmlTop(pages[1], "Leeds (continued)"), -1);  // a group that ended is not repeated
  // Page 2 holds the page header (10 mm), York's header (6 mm) and seven 10 mm rows in the 74 mm
  // left, pc-106 to pc-112, so page 3 goes on at pc-113.
  EXPECT_LT(HtmlTop(pages[2], "Machine"), HtmlTop(pages[2], "York (continued)"));
  EXPECT_LT(HtmlTop(pages[2], "York (continued)"), HtmlTop(pages[2], "pc-113"));
  EXPECT_EQ(HtmlTop(pages[2], "Sites report"), -1);

  // Without a continued form the header itself is repeated; the PDF has the same pages.
  t.main.groups[0].continued_header = {};
  std::vector<std::string> texts = PdfPageTexts(Render(t, data, OutputKind::kPdf));
  ASSERT_EQ(texts.size(), 3u);
  // The first four words of a page, or all of them if the page has fewer.
  auto first_words = [&](std::size_t page) {
    std::vector<std::string> words = Words(texts[page]);
    words.resize(std::min<std::size_t>(words.size(), 4));
    return words;
  };
  EXPECT_EQ(first_words(0), (std::vector<std::string>{"Sites", "report", "Machine", "Leeds"}));
  // pc-105 is Leeds's last row: York's header, which would fit in the 6 mm left at the foot of
  // page 1, is not printed there.
  EXPECT_EQ(Words(texts[0]).back(), "pc-105");
  EXPECT_EQ(first_words(1), (std::vector<std::string>{"Machine", "York", "pc-106", "pc-107"}));
  EXPECT_EQ(first_words(2), (std::vector<std::string>{"Machine", "York", "pc-113", "pc-114"}));
}

// Nine labels, each 12 mm below the one before, repeat the same words at nine font sizes from 6 to
// 16. pdftotext must read every word whole at every size, with no word split by its letter spacing
// or run into the next.
TEST(PageFlow, PdfTextReadsEveryWordWholeAtEverySize) {
  const std::vector<std::string> words = Words(
      "openssh-client libreoffice-calc fonts-dejavu-core Illuminated millilitre fiftyfifty WWW.example.org "
      "Wolfgang Kilimanjaro 1,234,567.89 iiiiii llllll mmmmmm MWMWMW AVAVAV rfrfrf");
  std::string components;
  double y = 0;
  for (int size : {6, 7, 8, 9, 10, 11, 12, 14, 16}) {
    std::string text;
    for (const std::string& word : words) text += word + " ";
    // Labels are JSON objects joined with commas, the first without one; the words go in unescaped
    // because none holds a quote or a backslash.
    components += std::string(components.empty() ? "" : ",") + R"j({"type":"label","y":)j" + std::to_string(y) +
                  R"j(,"width":400,"height":12,"font":{"size":)j" + std::to_string(size) + R"j(},"text":")j" + text +
                  "\"}";
    y += 12;
  }
  Template t = ParseTemplate(R"j({"format":"vex-report","version":1,"page":{"width":420,"height":297},
    "section":{"title":{"components":[)j" + components + "]}}}");
  MemorySource none([](const BuiltQuery&) { return MemoryTable{}; });
  std::vector<std::string> pages = PdfPageTexts(Render(t, none, OutputKind::kPdf));
  ASSERT_EQ(pages.size(), 1u);
  std::vector<std::string> read = Words(pages[0]);
  std::vector<std::string> expected;
  // The expected words are the list once per label, nine times over, in reading order from the
  // top.
  for (int line = 0; line < 9; ++line) expected.insert(expected.end(), words.begin(), words.end());
  EXPECT_EQ(read, expected);
}

// A chain of kMaxSubReportDepth + 1 sub-reports, each in the detail band of the one above, must
// make rendering throw a TemplateError that names the depth limit; a Render call that returns
// records a failure.
TEST(PageFlow, SubReportsNestedTooDeepStopTheRunWithAnError) {
  Template t;
  Section* section = &t.main;
  std::vector<std::shared_ptr<Section>> nested;
  for (int depth = 0; depth <= kMaxSubReportDepth; ++depth) {
    auto inner = std::make_shared<Section>();
    Component sub;
    sub.kind = ComponentKind::kSubReport;
    // The copy of the component pushed into the detail shares ownership of inner, which keeps the
    // section pointer valid after inner goes out of scope.
    sub.section = inner;
    section->detail.present = true;
    section->detail.components.push_back(sub);
    section = inner.get();
  }
  MemorySource none([](const BuiltQuery&) { return MemoryTable{}; });
  try {
    Render(t, none, OutputKind::kHtml);
    ADD_FAILURE() << "rendered";
  } catch (const TemplateError& e) {
    EXPECT_NE(std::string(e.what()).find("nested deeper than 10"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace vex::report
