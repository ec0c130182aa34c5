// A received message taken apart with GMime, so tests compare what a reader would see.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace vex::mail::testing {

struct ParsedMail {
  std::string from;    // as GMime formats the address list
  std::string sender;
  std::string to;
  std::string subject;  // decoded
  std::string mailer;
  std::string body;     // the text part, decoded
  std::map<std::string, std::vector<std::uint8_t>> attachments;  // by file name, decoded
};

ParsedMail ParseMail(const std::string& data);

}  // namespace vex::mail::testing
