/*
 * Renders whole templates over in-memory tables and checks the output. PDF pages are rasterized
 * with pdftoppm and compared pixel by pixel with reference PNGs under the tests' folder, and HTML
 * is searched for expected texts. Besides layout, the tests cover group totals and page links, one
 * detail query per master row, HTML escaping of data, an empty table, and errors from scripts and
 * images.
 */
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "memory_source.h"
#include "platform/report/base64.h"
#include "platform/report/report_renderer.h"
#include "render_support.h"

namespace vex::report {
namespace {

using testing::MemorySource;
using testing::MemoryTable;
using testing::ReadTestFile;
using testing::Render;

// Fourteen rows: sites[i / 5] puts pc-100 to pc-104 at Leeds, pc-105 to pc-109 at Paris and pc-110
// to pc-113 at York. Memory is 1024 × (i + 1), Audited alternates starting with f, and only row 3
// has a note long enough to wrap.
MemoryTable Machines() {
  using enum ValueKind;
  MemoryTable table{{{"Site", kText}, {"MachineName", kText}, {"Memory", kInteger}, {"Audited", kBoolean}, {"Notes", kText}}, {}};
  const char* sites[] = {"Leeds", "Paris", "York"};
  for (int i = 0; i < 14; ++i) {
    Cell notes = i == 3 ? Cell("A long note that wraps over several lines and so stretches its band downwards")
                        : std::nullopt;
    table.rows.push_back({sites[i / 5], "pc-" + std::to_string(100 + i), std::to_string(1024 * (i + 1)),
                          i % 2 ? "t" : "f", notes});
  }
  return table;
}

// Pages rendered by pdftoppm, compared with the reference images at a tolerance: fonts and
// anti-aliasing may move a few pixels, a lost band or a wrong number may not.
class PdfPages {
 public:
  // The folder name carries the report name and the process id. pdftoppm writes one PNG per page
  // at 60 dpi, and the destructor removes the folder with everything in it.
  PdfPages(const std::string& pdf, const std::string& name) : folder_(std::filesystem::temp_directory_path() / ("vex-report-" + name + "-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(folder_);
    std::ofstream(folder_ / "out.pdf", std::ios::binary) << pdf;
    std::string command = "pdftoppm -r 60 -png " + (folder_ / "out.pdf").string() + " " + (folder_ / "page").string();
    EXPECT_EQ(std::system(command.c_str()), 0);
  }
  ~PdfPages() { std::filesystem::remove_all(folder_); }

  // Sorted by name, so the files follow page order for the numbered references.
  std::vector<std::filesystem::path> Files() const {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder_))
      if (entry.path().extension() == ".png") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
  }

 private:
  std::filesystem::path folder_;
};

// Counts the pixels whose red, green or blue byte in the 32-bit cairo pixel differs by more than
// 64 out of 255, then divides by the pixel count; each row starts at its stride because rows may
// be padded. If either file fails to load, or the sizes differ, the result is 1, as for a wholly
// different image, so a missing reference fails.
double DifferingShare(const std::filesystem::path& a, const std::filesystem::path& b) {
  cairo_surface_t* x = cairo_image_surface_create_from_png(a.c_str());
  cairo_surface_t* y = cairo_image_surface_create_from_png(b.c_str());
  double share = 1;
  if (cairo_surface_status(x) == CAIRO_STATUS_SUCCESS && cairo_surface_status(y) == CAIRO_STATUS_SUCCESS &&
      cairo_image_surface_get_width(x) == cairo_image_surface_get_width(y) &&
      cairo_image_surface_get_height(x) == cairo_image_surface_get_height(y)) {
    int width = cairo_image_surface_get_width(x), height = cairo_image_surface_get_height(x);
    long differing = 0;
    for (int row = 0; row < height; ++row) {
      auto* p = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(x) + row * cairo_image_surface_get_stride(x));
      auto* q = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(y) + row * cairo_image_surface_get_stride(y));
      for (int col = 0; col < width; ++col)
        for (int shift : {0, 8, 16})
          if (std::abs(static_cast<int>((p[col] >> shift) & 0xFF) - static_cast<int>((q[col] >> shift) & 0xFF)) > 64) {
            ++differing;
            break;
          }
    }
    share = static_cast<double>(differing) / (static_cast<double>(width) * height);
  }
  cairo_surface_destroy(x);
  cairo_surface_destroy(y);
  return share;
}

// VEX_UPDATE_REFERENCES=1 writes the references anew, after a change meant to move pixels.
void ExpectPagesMatch(const std::string& pdf, const std::string& name, std::size_t pages) {
  // The number of rendered pages must match pages. With VEX_UPDATE_REFERENCES set, each page is
  // copied over name-N.png before the comparison, which then passes. The 0.004 limit means that on
  // a 500 by 700 pixel page fewer than 1,400 pixels may differ.
  PdfPages rendered(pdf, name);
  auto files = rendered.Files();
  ASSERT_EQ(files.size(), pages);
  for (std::size_t i = 0; i < files.size(); ++i) {
    std::filesystem::path reference =
        std::filesystem::path(VEX_REPORT_TESTS) / "reference" / (name + "-" + std::to_string(i + 1) + ".png");
    if (std::getenv("VEX_UPDATE_REFERENCES")) std::filesystem::copy_file(files[i], reference, std::filesystem::copy_options::overwrite_existing);
    EXPECT_LT(DifferingShare(files[i], reference), 0.004) << reference;
  }
}

TEST(Render, GroupsWithTotalsToPdfMatchTheReference) {
  MemorySource data([](const BuiltQuery&) { return Machines(); });
  std::string pdf = Render(ParseTemplate(ReadTestFile("templates/groups_totals.json")), data, OutputKind::kPdf);
  ASSERT_TRUE(pdf.starts_with("%PDF-"));
  EXPECT_NE(pdf.find("/FontFile"), std::string::npos);  // fonts embedded
  // The page count needs a counting pass, so the data is read twice.
  EXPECT_EQ(data.queries.size(), 2u);
  ExpectPagesMatch(pdf, "groups_totals", 3);
}

TEST(Render, GroupsWithTotalsToHtml) {
  MemorySource data([](const BuiltQuery&) { return Machines(); });
  std::string html = Render(ParseTemplate(ReadTestFile("templates/groups_totals.json")), data, OutputKind::kHtml);
  // Leeds's Memory adds up to 1024 × (1 + … + 5) = 15,360, Paris's to 1024 × 40 = 40,960 and
  // York's to 1024 × 50 = 51,200. Their sum, 107,520, shows with two decimals, while the last
  // row's own 14336 has no separators.
  for (const char* text : {">Leeds<", ">Paris<", ">York<", ">15,360<", ">40,960<", ">51,200<", ">107,520.00<", ">14336<",
                           "Page 1 of 3", "Page 3 of 3", ">2026-03-01<", "checked"})
    EXPECT_NE(html.find(text), std::string::npos) << text;
  // With three pages, the next link on page 1 and the previous link on page 3 both lead to page 2,
  // and no link leads past page 3.
  EXPECT_NE(html.find("href=\"#page2\">&gt;&gt;"), std::string::npos);
  EXPECT_NE(html.find("href=\"#page2\">&lt;&lt;"), std::string::npos);
  EXPECT_EQ(html.find("href=\"#page4\""), std::string::npos);
}

// The detail query's last parameter is the master link value; machine 1 has three products,
// machine 2 none, and any other machine twelve.
MemoryTable Software(const BuiltQuery& query) {
  using enum ValueKind;
  MemoryTable table{{{"MachineId", kInteger}, {"ProductName", kText}, {"Version", kText}}, {}};
  if (!query.params.back()) return table;  // described: no master row
  const std::string& machine = *query.params.back();
  int count = machine == "1" ? 3 : machine == "2" ? 0 : 12;
  for (int i = 0; i < count; ++i) table.rows.push_back({machine, "Product " + std::to_string(i), "1." + std::to_string(i)});
  return table;
}

TEST(Render, MasterDetailRunsTheDetailViewPerMasterRow) {
  MemorySource data([](const BuiltQuery& q) {
    if (q.sql.find("qmMachinesSoftware") != std::string::npos) return Software(q);
    return MemoryTable{{{"Id", ValueKind::kInteger}, {"MachineName", ValueKind::kText}},
                       {{"1", "alpha"}, {"2", "bravo"}, {"3", "charlie"}}};
  });
  Template t = ParseTemplate(ReadTestFile("templates/master_detail.json"));
  std::string pdf = Render(t, data, OutputKind::kPdf);
  // Four opens: the master view first, then the detail view once for each master row in row order,
  // so the third open is bound to the second row's Id.
  ASSERT_EQ(data.queries.size(), 4u);
  EXPECT_EQ(data.queries[2].params, (std::vector<Cell>{"2"}));
  // The detail column's type, which the link is read as, is asked once a pass, not once a master row.
  EXPECT_EQ(data.described.size(), 1u);
  ExpectPagesMatch(pdf, "master_detail", 2);

  std::string html = Render(t, data, OutputKind::kHtml);
  // charlie's twelve products run from Product 0 to Product 11.
  for (const char* text : {">alpha #3<", ">charlie #12<", ">Product 11<"}) EXPECT_NE(html.find(text), std::string::npos) << text;
}

// The data, the report name, a rich text and a font family each carry markup. Data texts and the
// name must appear escaped; the rich text keeps its b and i tags but has its img tag escaped; and
// the quote in the font family must become a CSS escape, not an HTML entity.
TEST(Render, HtmlEscapesEveryDataText) {
  Template t = ParseTemplate(ReadTestFile("templates/groups_totals.json"));
  t.name = "R&D <report>";
  Component rich;
  rich.kind = ComponentKind::kRichText;
  rich.text = "<b>bold</b> <img src=x onerror=alert(1)> <i>it</i>";
  rich.width = 100;
  rich.height = 5;
  rich.font.family = "Evil';background:url(https://example.org/x);font:'";
  t.main.title.components.push_back(rich);
  MemorySource data([](const BuiltQuery&) {
    MemoryTable table = Machines();
    // One row is enough; columns 0, 1 and 4 are Site, MachineName and Notes.
    table.rows.resize(1);
    table.rows[0][0] = "<script>alert('site')</script>";
    table.rows[0][1] = "<script>";
    table.rows[0][4] = "\"quoted\" & <b>not bold</b>";
    return table;
  });
  std::string html = Render(t, data, OutputKind::kHtml);
  EXPECT_EQ(html.find("<script"), std::string::npos);
  EXPECT_EQ(html.find("<img"), std::string::npos);
  EXPECT_EQ(html.find("<b>not bold"), std::string::npos);
  // The font family stays one CSS string: the quote that would end it is a CSS escape.
  EXPECT_EQ(html.find("Evil'"), std::string::npos);
  EXPECT_EQ(html.find("Evil&#39;"), std::string::npos);
  EXPECT_NE(html.find(R"(pt 'Evil\27 ;background:url(https://example.org/x);font:\27 ')"), std::string::npos) << html;
  for (const char* text : {"&lt;script&gt;alert(&#39;site&#39;)&lt;/script&gt;", ">&lt;script&gt;<",
                           "&quot;quoted&quot; &amp; &lt;b&gt;not bold&lt;/b&gt;", "<title>R&amp;D &lt;report&gt;</title>",
                           "<b>bold</b>", "<i>it</i>", "&lt;img src=x onerror=alert(1)&gt;"})
    EXPECT_NE(html.find(text), std::string::npos) << text;
}

TEST(Render, NoRowsPrintsOnePageAndAFailedScriptStopsTheRun) {
  // The same columns with no rows still give one page.
  MemorySource empty([](const BuiltQuery&) { return MemoryTable{Machines().columns, {}}; });
  Template t = ParseTemplate(ReadTestFile("templates/groups_totals.json"));
  std::string html = Render(t, empty, OutputKind::kHtml);
  EXPECT_NE(html.find("Page 1 of 1"), std::string::npos);

  // A script error raised in the detail band comes out of Render as a ScriptError.
  t.main.detail.before_print = "error('stop here')";
  MemorySource data([](const BuiltQuery&) { return Machines(); });
  EXPECT_THROW(Render(t, data, OutputKind::kPdf), ScriptError);
}

// An 8 by 8 image encoded as PNG in memory; the write callback appends each chunk to the string
// passed as its closure.
std::string SquarePng() {
  cairo_surface_t* square = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 8, 8);
  std::string png;
  cairo_surface_write_to_png_stream(
      square,
      [](void* closure, const unsigned char* data, unsigned int length) {
        static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
        return CAIRO_STATUS_SUCCESS;
      },
      &png);
  cairo_surface_destroy(square);
  return png;
}

// A valid PNG, given in base64 in the template, must appear as an image object in the PDF; bytes
// that do not decode as PNG end the render with a TemplateError.
TEST(Render, ImagesAreDrawnIntoThePdfAndABrokenOneStopsTheRun) {
  auto with_image = [](const std::string& png) {
    return ParseTemplate(R"j({"format":"vex-report","version":1,"section":{"title":{"components":[)j"
                         R"j({"type":"image","width":20,"height":20,"png":")j" + EncodeBase64(png) + R"j("}]}}})j");
  };
  MemorySource none([](const BuiltQuery&) { return MemoryTable{}; });
  std::string pdf = Render(with_image(SquarePng()), none, OutputKind::kPdf);
  EXPECT_NE(pdf.find("/Subtype /Image"), std::string::npos);
  EXPECT_THROW(Render(with_image("not a png at all"), none, OutputKind::kPdf), TemplateError);
}

}  // namespace
}  // namespace vex::report
