// What a whole HTML document says about its page beside its content: the body's colours and
// background picture, and the target of each link. The editor keeps them, since its text
// document holds none of them.
#pragma once

#include <string>
#include <string_view>

#include "vex/lib/safe_html.h"

namespace vex::client {

struct HtmlPage {
  // Colours as the document names them ("#rrggbb" or a colour name); empty when not set.
  std::string text_color;
  std::string link_color;
  std::string visited_link_color;
  std::string active_link_color;
  std::string background_color;
  std::string background_picture;  // an address; empty for none
  lib::LinkTargets link_targets;

  bool operator==(const HtmlPage&) const = default;
};

HtmlPage ReadHtmlPage(std::string_view html);

// The <body ...> start tag of the page (its values escaped).
std::string BodyTag(const HtmlPage& page);

}  // namespace vex::client
