// What the desk's windows share beside the lists: offering to create a missing organisation or
// project, keeping typed names in the local pick lists, the start page's counters, the symbol
// of the server's default currency, and the device-problem and time-zone texts.
#pragma once

#include <optional>
#include <string>

#include "client/shell/lists/deskhub_lists.h"
#include "client/shell/session/prompts.h"

namespace vex::client {

class DeskServices {
 public:
  DeskServices(DeskhubLists& lists, ServerAccess& access, const ResultCheck& check, Prompts& prompts)
      : lists_(lists), access_(access), check_(check), prompts_(prompts) {}

  // Asks to create the named organisation of that kind (publisher, vendor, service provider or
  // site) or project: none when the user declines, `current` when the server refused, else the
  // new id; the lists that show the kind reload. A blank name asks nothing and keeps `current`.
  std::optional<std::int32_t> AskCreateOrganization(const std::string& name, contract::TOrganizationFilter kind,
                                                    std::optional<std::int32_t> current = std::nullopt);
  std::optional<std::int32_t> AskCreateProject(const std::string& name, std::optional<std::int32_t> current = std::nullopt);

  // A name typed in a record window joins the list's rows until its next reload (never sent):
  // not when blank or already listed, without regard to case, in the list's key field.
  void AddPickListName(const std::string& list, const std::string& name);

  // The start page's counters, asked afresh on every check.
  const contract::TVEXToday& Today() const { return today_; }
  void RefreshToday();
  // Another user logged on: the counters are none until asked again.
  void ForgetToday() { today_.Assign(contract::TVEXToday()); }

  // The symbol of the server's default currency ("Currency Symbol"; empty when it names none),
  // asked at its first use; raises what the call raises.
  const std::string& CurrencySymbol();
  // Asked again at its next use: the settings were saved, or another user logged on.
  void ForgetSystemInfo() { currency_symbol_.reset(); }

 private:
  DeskhubLists& lists_;
  ServerAccess& access_;
  const ResultCheck& check_;
  Prompts& prompts_;
  contract::TVEXToday today_;
  std::optional<std::string> currency_symbol_;
};

// "GMT -05:00" for -300 minutes, "GMT " for 0, "Unknown" (in the language) for none.
std::string TimeZoneText(std::optional<std::int32_t> minutes);
// The device manager's text of a problem code 0 to 31; empty for any other code.
std::string ConfigManagerErrorText(std::uint8_t code);

}  // namespace vex::client
