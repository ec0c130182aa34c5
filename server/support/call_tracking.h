// The call-tracking block that help-desk mail carries ("<tag>number</tag>"), and reading the
// help-call number back from the answer, in plain text or in HTML where the tag appears
// encoded, with "&nbsp;" for its blanks and with mark-up in between.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "vex/settings/settings.h"

namespace vex {

// Only the characters "&;<>/", ASCII letters and digits.
std::string FilterTagChars(std::string_view text);
std::string DigitsOnly(std::string_view text);
std::string RemoveNbsp(std::string_view text);
// RemoveNbsp of FilterTagChars: makes an HTML body and an encoded tag comparable.
std::string NormalizeTagText(std::string_view text);

// The digits between the first "<tag>" and the first "</tag>" after it, searched exactly in the
// body and then in its normalised form; nullopt when the close tag is missing or comes first.
std::optional<std::string> ExtractTaggedNumber(std::string_view tag, std::string_view body);

// Puts the setting "Auto Response Text", with the tagged call number for "<%CALL_TRACKING_TAG%>",
// in front of a plain body, or as a block quote right after the start tag of an HTML body.
void InsertCallTrackingTag(const SettingsFile& settings, std::string_view callNumber, std::string& body,
                           bool isHTML);

}  // namespace vex
