/*
 * Offers to create a missing organisation or project on the server, keeps typed names in local
 * pick lists, and caches the start page's counters and the currency symbol. DeskServices asks the
 * user through Prompts and calls the service through ServerAccess. Each server result goes through
 * the ResultCheck. After a creation, the matching lists reload, either directly or through a
 * speaker in DeskhubLists. Two free functions turn a time-zone offset in minutes and a device
 * problem code into display text.
 */
#include "client/shell/lists/desk_services.h"

#include <cstdio>
#include <iterator>

#include "vex/lib/text.h"

namespace vex::client {

namespace {

// A name of only white space counts as blank, the same as an empty one.
bool Blank(const std::string& name) { return lib::Trim(name).empty(); }

}  // namespace

std::optional<std::int32_t> DeskServices::AskCreateOrganization(const std::string& name, contract::TOrganizationFilter kind,
                                                                std::optional<std::int32_t> current) {
  // One row per organisation kind that has its own list: the untranslated texts of the question
  // and the subscriber name of the list to refresh.
  struct Offer {
    contract::TOrganizationFilter kind;
    const char* missing;
    const char* question;
    const char* list;
  };
  static const Offer kOffers[] = {
      {contract::TOrganizationFilter::ogtPublisher, QT_TRANSLATE_NOOP("Lists", "%1 is not listed as a publisher on your VEX Server."),
       QT_TRANSLATE_NOOP("Lists", "Would you like to automatically add this to your list of publishers?"), "refPublishers"},
      {contract::TOrganizationFilter::ogtVendor, QT_TRANSLATE_NOOP("Lists", "%1 is not listed as a vendor on your VEX Server."),
       QT_TRANSLATE_NOOP("Lists", "Would you like to automatically add this to your list of vendors?"), "refVendors"},
      {contract::TOrganizationFilter::ogtServiceProvider,
       QT_TRANSLATE_NOOP("Lists", "%1 is not listed as a service providers on your VEX Server."),
       QT_TRANSLATE_NOOP("Lists", "Would you like to automatically add this to your list of service providers?"), "refServicors"},
      {contract::TOrganizationFilter::ogtSite, QT_TRANSLATE_NOOP("Lists", "%1 is not listed as a site that you manage."),
       QT_TRANSLATE_NOOP("Lists", "Would you like to automatically add this to your list of managed sites?"), "refSites"}};
  const Offer* offer = nullptr;
  // The kinds in the table differ, so at most one offer matches. A kind with no row, such as
  // ogtAll, leaves offer null.
  for (const Offer& candidate : kOffers) {
    if (candidate.kind == kind) offer = &candidate;
  }
  // A blank name returns before anything is asked or sent.
  if (Blank(name)) return current;
  // With no offer (ogtAll, for one), no question is asked and the server is called directly.
  if (offer != nullptr) {
    const QString prompt = Text("Lists", offer->missing).arg(QString::fromStdString(name)) + ' ' + Text("Lists", offer->question);
    if (!prompts_.AskConfirm(prompt)) return std::nullopt;
  }
  std::int32_t id = 0;
  // The new id comes back through the out parameter. When the check refuses the result, the
  // caller's `current` id is kept.
  if (!check_(access_.Service().QuickCreateOrganization(access_.Token(), name, kind, id))) return current;
  // ogtAll speaks spkOrganizations, which reloads every list wired to it. A single kind refreshes
  // only its own list.
  if (kind == contract::TOrganizationFilter::ogtAll) {
    lists_.Speaker("spkOrganizations").Speak();
  } else if (offer != nullptr) {
    lists_.List(offer->list).Subscriber().Refresh();
  }
  return id;
}

std::optional<std::int32_t> DeskServices::AskCreateProject(const std::string& name, std::optional<std::int32_t> current) {
  if (Blank(name)) return current;
  const QString prompt = Text("Lists", "The project \"%1\" does not exist on your VEX Server.").arg(QString::fromStdString(name)) +
                         ' ' + Text("Lists", "Would you like to automatically create a project with this name?");
  if (!prompts_.AskConfirm(prompt)) return std::nullopt;
  std::int32_t id = 0;
  if (!check_(access_.Service().QuickCreateProject(access_.Token(), name, id))) return current;
  // spkProjects reloads refProjects, refTasks and refProjectList, the lists wired to it.
  lists_.Speaker("spkProjects").Speak();
  return id;
}

void DeskServices::AddPickListName(const std::string& list, const std::string& name) {
  ServerList& pick_list = lists_.List(list);
  ListTableModel& model = pick_list.Model();
  // The list loads before the blank test, so even a blank name leaves it loaded.
  if (!model.IsOpen()) pick_list.Subscriber().EnsureLoaded();
  if (Blank(name)) return;
  const std::string& key = pick_list.Definition().key_field;
  for (int row = 0; row < model.rowCount(); ++row) {
    // Names are compared as text without regard to case, so "Linux" and "linux" count as the same
    // entry.
    if (lib::SameText(lib::VarToStr(ToVariant(model.Value(row, key))), name)) return;
  }
  // The local row holds just the name, for the list's key field.
  model.AddLocalRow({data::Value(name)});
}

void DeskServices::RefreshToday() {
  std::unique_ptr<contract::TVEXToday> today;
  // today_ changes only when the check passes and the server returned an object. Otherwise the
  // previous counters stay.
  if (check_(access_.Service().GetVEXToday(access_.Token(), today)) && today) today_.Assign(*today);
}

const std::string& DeskServices::CurrencySymbol() {
  if (!currency_symbol_) {
    const std::unique_ptr<contract::TSystemInfos> infos = access_.Service().GetSystemInfo();
    // A null answer caches an empty symbol, so the server is not asked again until
    // ForgetSystemInfo.
    currency_symbol_ = infos ? infos->CurrencySymbol : std::string();
  }
  return *currency_symbol_;
}

std::string TimeZoneText(std::optional<std::int32_t> minutes) {
  if (!minutes) return Text("Lists", "Unknown").toStdString();
  if (*minutes == 0) return "GMT ";
  // The minutes are widened to 64 bits before negation, so the most negative int32 does not
  // overflow.
  const std::int64_t value = *minutes < 0 ? -std::int64_t{*minutes} : *minutes;
  char text[32];
  // The sign is written separately and hours and minutes come from the absolute value: 330 gives 5
  // and 30, so the text is "GMT +05:30".
  std::snprintf(text, sizeof text, "GMT %c%02lld:%02lld", *minutes < 0 ? '-' : '+', static_cast<long long>(value / 60),
                static_cast<long long>(value % 60));
  return text;
}

std::string ConfigManagerErrorText(std::uint8_t code) {
  static const char* const kTexts[] = {
      QT_TRANSLATE_NOOP("Lists", "This device is working properly."),
      QT_TRANSLATE_NOOP("Lists", "This device is not configured correctly."),
      QT_TRANSLATE_NOOP("Lists", "Windows cannot load the driver for this device."),
      QT_TRANSLATE_NOOP("Lists", "The driver for this device might be corrupted, or your system may be running low on memory or other resources."),
      QT_TRANSLATE_NOOP("Lists", "This device is not working properly. One of its drivers or your registry might be corrupted."),
      QT_TRANSLATE_NOOP("Lists", "The driver for this device needs a resource that Windows cannot manage."),
      QT_TRANSLATE_NOOP("Lists", "The boot configuration for this device conflicts with other devices."),
      QT_TRANSLATE_NOOP("Lists", "Cannot filter."),
      QT_TRANSLATE_NOOP("Lists", "The driver loader for the device is missing."),
      QT_TRANSLATE_NOOP("Lists", "This device is not working properly because the controlling firmware is reporting the resources for the device incorrectly."),
      QT_TRANSLATE_NOOP("Lists", "This device cannot start."),
      QT_TRANSLATE_NOOP("Lists", "This device failed."),
      QT_TRANSLATE_NOOP("Lists", "This device cannot find enough free resources that it can use."),
      QT_TRANSLATE_NOOP("Lists", "Windows cannot verify this device's resources."),
      QT_TRANSLATE_NOOP("Lists", "This device cannot work properly until you restart your computer."),
      QT_TRANSLATE_NOOP("Lists", "This device is not working properly because there is probably a re-enumeration problem."),
      QT_TRANSLATE_NOOP("Lists", "Windows cannot identify all the resources this device uses."),
      QT_TRANSLATE_NOOP("Lists", "This device is asking for an unknown resource type."),
      QT_TRANSLATE_NOOP("Lists", "Reinstall the drivers for this device."),
      QT_TRANSLATE_NOOP("Lists", "Your registry might be corrupted."),
      QT_TRANSLATE_NOOP("Lists", "Failure using the VxD loader."),
      QT_TRANSLATE_NOOP("Lists", "System failure: Try changing the driver for this device. If that does not work, see your hardware documentation. Windows is removing this device."),
      QT_TRANSLATE_NOOP("Lists", "This device is disabled."),
      QT_TRANSLATE_NOOP("Lists", "System failure: Try changing the driver for this device. If that doesn't work, see your hardware documentation."),
      QT_TRANSLATE_NOOP("Lists", "This device is not present, is not working properly, or does not have all its drivers installed."),
      QT_TRANSLATE_NOOP("Lists", "Windows is still setting up this device."),
      QT_TRANSLATE_NOOP("Lists", "Windows is still setting up this device."),
      QT_TRANSLATE_NOOP("Lists", "This device does not have valid log configuration."),
      QT_TRANSLATE_NOOP("Lists", "The drivers for this device are not installed."),
      QT_TRANSLATE_NOOP("Lists", "This device is disabled because the firmware of the device did not give it the required resources."),
      QT_TRANSLATE_NOOP("Lists", "This device is using an Interrupt Request (IRQ) resource that another device is using."),
      QT_TRANSLATE_NOOP("Lists", "This device is not working properly because Windows cannot load the drivers required for this device.")};
  // The code indexes the table directly, so any code past its last entry yields empty text.
  if (code >= std::size(kTexts)) return {};
  return Text("Lists", kTexts[code]).toStdString();
}

}  // namespace vex::client
