/*
 * Renders a template into a string and reads the result back. PdfPageTexts runs pdftotext and
 * splits its output at form feeds. The Html functions cut the HTML writer's page divs and text
 * divs (class t) out by plain string search and undo its escaping, so they depend on exactly that
 * markup.
 */
#include "render_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace vex::report::testing {

namespace {

constexpr std::string_view kTables[] = {"qmMachines"};
// What the HTML writer escapes, "&amp;" last so that an escaped entity stays as written.
const std::pair<std::string, std::string> kEntities[] = {
    {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&amp;", "&"}};

// A file that cannot be opened reads as an empty string.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

// The clock is fixed so that dates printed in reports are the same on every run.
ReportRun TestRun(DataSource& data) {
  ReportRun run;
  run.tables = kTables;
  run.data = &data;
  run.now = lib::EncodeDateTime({2026, 3, 1, 9, 30});
  return run;
}

std::string Render(const Template& report, DataSource& data, OutputKind kind) {
  std::string out;
  RenderReport(report, TestRun(data), kind, [&](std::string_view bytes) { out += bytes; });
  return out;
}

// The folder name carries the process id so parallel test processes do not share it. The folder is
// removed before the exit status is checked, so a failure leaves nothing behind. pdftotext ends
// each page with a form feed, so each feed closes one page and any text after the last one is
// dropped.
std::vector<std::string> PdfPageTexts(const std::string& pdf) {
  auto folder = std::filesystem::temp_directory_path() / ("vex-pdftext-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "in.pdf", std::ios::binary) << pdf;
  std::string command = "pdftotext " + (folder / "in.pdf").string() + " " + (folder / "out.txt").string();
  int status = std::system(command.c_str());
  std::string text = ReadFile(folder / "out.txt");
  std::filesystem::remove_all(folder);
  if (status != 0) throw std::runtime_error("pdftotext failed");
  std::vector<std::string> pages;
  std::size_t start = 0;
  for (std::size_t feed; (feed = text.find('\f', start)) != std::string::npos; start = feed + 1)
    pages.push_back(text.substr(start, feed - start));
  return pages;
}

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// Entities are replaced in kEntities order with &amp; last, so &amp;lt; becomes &lt; and stays
// that way, where decoding &amp; first would turn it into <.
std::vector<std::string> HtmlTexts(const std::string& html) {
  std::vector<std::string> texts;
  const std::string mark = "<div class=\"t\"";
  for (std::size_t at = html.find(mark); at != std::string::npos; at = html.find(mark, at + 1)) {
    std::size_t open = html.find('>', at) + 1;
    std::string text = html.substr(open, html.find("</div>", open) - open);
    for (std::size_t br; (br = text.find("<br>")) != std::string::npos;) text.replace(br, 4, " ");
    for (const auto& [entity, character] : kEntities)
      for (std::size_t found; (found = text.find(entity)) != std::string::npos;) text.replace(found, entity.size(), character);
    texts.push_back(std::move(text));
  }
  return texts;
}

std::vector<std::string> HtmlWords(const std::string& html) {
  std::vector<std::string> words;
  for (const std::string& text : HtmlTexts(html))
    for (std::string& word : Words(text)) words.push_back(std::move(word));
  return words;
}

std::vector<std::string> HtmlPages(const std::string& html) {
  std::vector<std::string> pages;
  const std::string mark = "<div class=\"page\"";
  for (std::size_t at = html.find(mark); at != std::string::npos;) {
    std::size_t next = html.find(mark, at + 1);
    // A page runs from its mark to the next mark, and the last page runs to the end of the
    // document; anything before the first mark is dropped.
    pages.push_back(html.substr(at, next == std::string::npos ? std::string::npos : next - at));
    at = next;
  }
  return pages;
}

double HtmlTop(const std::string& page, const std::string& text) {
  // The text must fill the element exactly, and the nearest top: before it is read as that
  // element's own position.
  std::size_t shown = page.find(">" + text + "</div>");
  if (shown == std::string::npos) return -1;
  std::size_t top = page.rfind("top:", shown);
  return std::strtod(page.c_str() + top + 4, nullptr);
}

}  // namespace vex::report::testing
