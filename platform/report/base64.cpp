/*
 * Converts between bytes and base64 text written with the standard alphabet and '=' padding;
 * decoding skips white space and raises TemplateError for any character outside the alphabet.
 */
#include "platform/report/base64.h"

#include "platform/report/template_model.h"

namespace vex::report {

namespace {
constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
}

std::string DecodeBase64(std::string_view text) {
  std::string out;
  unsigned buffer = 0;
  int bits = 0;
  for (char ch : text) {
    if (ch == ' ' || ch == '\n' || ch == '\r' || ch == '\t') continue;
    // Padding ends the text; any pending bits, always fewer than eight, are dropped.
    if (ch == '=') break;
    auto index = kAlphabet.find(ch);
    if (index == std::string_view::npos) throw TemplateError("Report template: bad base64 text");
    // Each character adds six bits at the bottom of the buffer, and once eight or more are pending
    // their top eight form a byte; at most 13 bits are ever pending, so bits shifted out of the
    // unsigned are never needed.
    buffer = (buffer << 6) | static_cast<unsigned>(index);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<char>((buffer >> bits) & 0xFF));
    }
  }
  return out;
}

std::string EncodeBase64(std::string_view bytes) {
  std::string out;
  std::size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) | (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                 static_cast<unsigned char>(bytes[i + 2]);
    for (int shift : {18, 12, 6, 0}) out.push_back(kAlphabet[(v >> shift) & 63]);
  }
  // One or two bytes remain and are read as the top of a 24-bit group: one byte gives two
  // characters and "==", two bytes give three characters and "=".
  if (i < bytes.size()) {
    unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    out.push_back(kAlphabet[(v >> 18) & 63]);
    out.push_back(kAlphabet[(v >> 12) & 63]);
    out.push_back(i + 1 < bytes.size() ? kAlphabet[(v >> 6) & 63] : '=');
    out.push_back('=');
  }
  return out;
}

}  // namespace vex::report
