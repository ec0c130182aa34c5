/*
 * Writes report pages as one HTML document in which every page is an absolutely positioned block
 * holding its text items and disabled check boxes, measured in millimetres. Begin writes the head
 * with a stylesheet sized to the page, Write is called once per page in order, and End closes the
 * document. The navigation block under a page stays open after its Write: the next Write closes it
 * with a forward link, and End closes the last one.
 */
#include "platform/report/html_renderer.h"

#include <cstdio>

namespace vex::report {

namespace {

// Two decimals with the unit, so 210 becomes "210.00mm".
std::string Millimetres(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2fmm", value);
  return text;
}

// The font family is escaped twice, first for the single-quoted CSS string and then for the style
// attribute around it. Each run's tags open bold, italic, underline and close in reverse order, so
// the markup stays properly nested.
void AppendText(std::string& out, const TextItem& item) {
  out += "<div class=\"t\" style=\"left:" + Millimetres(item.x) + ";top:" + Millimetres(item.y) +
         ";width:" + Millimetres(item.width) + ";height:" + Millimetres(item.height) +
         ";font:" + (item.font.italic ? "italic " : "") + (item.font.bold ? "bold " : "") +
         std::to_string(item.font.size) + "pt '" + EscapeHtml(EscapeCssString(item.font.family)) + "'" +
         (item.align == Align::kCenter ? ";text-align:center" : item.align == Align::kRight ? ";text-align:right" : "") +
         (item.wrap ? "" : ";white-space:nowrap") + "\">";
  for (const TextRun& run : item.runs) {
    if (run.bold) out += "<b>";
    if (run.italic) out += "<i>";
    if (run.underline) out += "<u>";
    out += EscapeHtml(run.text);
    if (run.underline) out += "</u>";
    if (run.italic) out += "</i>";
    if (run.bold) out += "</b>";
  }
  out += "</div>";
}

}  // namespace

// Inside a quoted CSS string every character that could end it or start an escape, and every
// control character, becomes a hexadecimal escape; the space after one ends the escape.
std::string EscapeCssString(std::string_view text) {
  std::string out;
  for (char c : text) {
    auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F || c == '\'' || c == '"' || c == '\\' || c == '<' || c == '>' || c == '&') {
      char escape[8];
      // The trailing space ends the hexadecimal escape, so a hex digit that follows is not read
      // into it; a double quote (0x22) becomes "\22 ".
      std::snprintf(escape, sizeof escape, "\\%X ", byte);
      out += escape;
    } else {
      out += c;
    }
  }
  return out;
}

std::string EscapeHtml(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      // Line breaks become <br> and carriage returns are dropped, so "a\r\nb" shows one break.
      case '\n': out += "<br>"; break;
      case '\r': break;
      default: out += c;
    }
  }
  return out;
}

void HtmlRenderer::Begin(const PageSetup& page, const std::string& title, int) {
  writer_("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + EscapeHtml(title) +
          "</title>\n<style>.page{position:relative;margin:1em auto;border:1px solid #999;width:" +
          Millimetres(page.width) + ";height:" + Millimetres(page.height) +
          "}.t{position:absolute;overflow:hidden}.c{position:absolute;margin:0}.nav{text-align:center}</style>"
          "</head>\n<body>\n");
}

// Each page ends with its links; the link to the next page is written when that page comes,
// so the last page has none.
void HtmlRenderer::Write(const Page& page) {
  // The buffer is cleared rather than rebuilt, so its capacity carries over from page to page.
  buffer_.clear();
  std::string number = std::to_string(page.number);
  // From page 2 on, the previous page's navigation block is finished first, with a link to this
  // page.
  if (page.number > 1) buffer_ += "<a href=\"#page" + number + "\">&gt;&gt;</a></div>\n";
  buffer_ += "<div class=\"page\" id=\"page" + number + "\">\n";
  for (const PageItem& item : page.items) {
    if (const auto* text = std::get_if<TextItem>(&item)) {
      AppendText(buffer_, *text);
      buffer_ += '\n';
    } else if (const auto* check = std::get_if<CheckItem>(&item)) {
      buffer_ += "<input class=\"c\" type=\"checkbox\" disabled" + std::string(check->checked ? " checked" : "") +
                 " style=\"left:" + Millimetres(check->x) + ";top:" + Millimetres(check->y) + "\">\n";
    }
  }
  buffer_ += "</div>\n<div class=\"nav\">";
  // Only the backward link is written here; the forward link or End's closing tag completes this
  // block.
  if (page.number > 1) buffer_ += "<a href=\"#page" + std::to_string(page.number - 1) + "\">&lt;&lt;</a> ";
  writer_(buffer_);
}

void HtmlRenderer::End() { writer_("</div>\n</body></html>\n"); }

}  // namespace vex::report
