/*
 * Builds and holds every server list the desk shows, and the speakers that tell the lists to
 * reload. The constructor reads the saved filters, creates one ServerList per definition (each
 * with its fetch and update call), and subscribes each list to the speakers of the data it depends
 * on. The fetch lambdas keep a reference to `selections`, so the filter setters only change those
 * fields and, where needed, refresh one list. The new filters are read at the next fetch. List and
 * Speaker look things up by name and raise on an unknown one.
 */
#include "client/shell/lists/deskhub_lists.h"

#include <QDate>

namespace vex::client {

namespace {

using contract::IVexService;
using contract::TModuleCode;
using contract::TResultCode;
using Code = TResultCode;
using Filter = contract::TqmFilterCriteriaList;

// kWhole, used as a page size, asks for the whole list in one page.
constexpr std::int32_t kWhole = lib::RefreshSubscriber::kWholeList;
constexpr auto kP = LoadWay::kPagedClosedFirst;  // the ways, short for the table below
constexpr auto kK = LoadWay::kPagedKeptOnFailure;
constexpr auto kR = LoadWay::kReopened;
constexpr auto kReported = ListTotal::kReported;
constexpr auto kRowsRead = ListTotal::kRowsRead;
constexpr auto kNone = ListTotal::kNone;

using PagedCall = BinaryAnswer (IVexService::*)(const std::string&, std::int32_t, std::int32_t, const std::string&,
                                                 const Filter*, std::int32_t&, Code&);
using WholeCall = BinaryAnswer (IVexService::*)(const std::string&, Code&);

// Adapts a paged service method to the common ListFetch signature, passing the page, size, order
// and criteria of the request, and the total, through to it.
ListFetch Paged(PagedCall call) {
  return [call](IVexService& s, const std::string& t, const PageRequest& r, std::int32_t& total, Code& code) {
    return (s.*call)(t, r.page, r.size, r.order, r.criteria, total, code);
  };
}

// Adapts a method that takes only the token: the page request is ignored and the total is left as
// it is.
ListFetch Whole(WholeCall call) {
  return [call](IVexService& s, const std::string& t, const PageRequest&, std::int32_t&, Code& code) {
    return (s.*call)(t, code);
  };
}

// Every organisation of the kind, whatever page size or order the user keeps for the list.
ListFetch Organizations(contract::TOrganizationFilter kind) {
  // Always page 1 with kWhole and a fixed order, so the list holds all organisations of the kind.
  return [kind](IVexService& s, const std::string& t, const PageRequest&, std::int32_t& total, Code& code) {
    return s.GetOrganizationList(t, 1, kWhole, "Description DESC", kind, total, code);
  };
}

ListFetch AlertHandlers(contract::TAlertHandlerType type) {
  // The request and the total are ignored, and only the handler type goes to the service.
  return [type](IVexService& s, const std::string& t, const PageRequest&, std::int32_t&, Code& code) {
    return s.GetAlertHandlers(t, type, code);
  };
}

// The one update call shared by every list that writes back: it sends the list's delta with the
// token.
const UpdateCall kUpdateData = [](IVexService& s, const std::string& t, const rpc::Binary* delta, Code& code) {
  return s.UpdateData(t, delta, code);
};

lib::ModuleSet Modules(std::initializer_list<TModuleCode> modules) { return lib::ModuleSetOf(modules); }

// The end of the month after the origin's month, as an OLE date.
double EndOfNextMonth(double origin) {
  const lib::DateTimeParts start = lib::DecodeDateTime(lib::DateTime{origin});
  // Counts the month two after the origin's month and carries the year: month 11 gives 13, so the
  // year grows by (13-1)/12 = 1 and the month is (13-1)%12+1 = 1.
  const int month = start.month + 2;
  // Day 1 at midnight of that month is the instant the next month ends.
  return lib::EncodeDateTime({start.year + (month - 1) / 12, (month - 1) % 12 + 1, 1, 0, 0, 0, 0}).value;
}

// A list's subscriber name and the speakers it listens to, for the wiring table below.
struct Wiring {
  const char* subscriber;
  std::vector<const char*> speakers;
};

}  // namespace

const std::vector<std::string>& DeskhubLists::SpeakerNames() {
  // The constructor makes one speaker per name here. A name used elsewhere that is missing from
  // this table makes Speaker raise.
  static const std::vector<std::string> kNames = {
      "spkNetworks", "spkMachines", "spkMiscellany", "spkSoftware", "spkOrganizations", "spkParts", "spkAppointments",
      "spkProjects", "spkTasks", "spkAlerts", "spkContacts", "spkMessages", "spkHelpcalls"};
  return kNames;
}

DeskhubLists::DeskhubLists(ServerAccess& access, const ResultCheck& check)
    : access_(access), state_(access.Settings()) {
  // The speakers have to exist before the wiring at the end of the constructor looks them up.
  for (const std::string& name : SpeakerNames()) speakers_[name] = std::make_unique<lib::RefreshSpeaker>();
  const QDate today = QDate::currentDate();
  // The calendar starts on today's date at midnight.
  selections.calendar_date = lib::EncodeDateTime({today.year(), today.month(), today.day(), 0, 0, 0, 0}).value;
  ClientSettings& settings = access.Settings();
  // The saved filters have to be read before the lists are built, because the task and help-call
  // fetches read them at every call.
  selections.task_activity = static_cast<contract::TActivityFilter>(settings.ReadInteger("Task Activity Filter", 1));
  selections.task_owner = static_cast<contract::TOwnerFilter>(settings.ReadInteger("Task Owner Filter", 0));
  selections.helpcall_activity = static_cast<contract::TActivityFilter>(settings.ReadInteger("Helpcall Activity Filter", 1));
  selections.helpcall_owner = static_cast<contract::TOwnerFilter>(settings.ReadInteger("Helpcall Owner Filter", 0));

  const lib::ModuleSet inventory = Modules({TModuleCode::modInventory});
  const lib::ModuleSet calendar = Modules({TModuleCode::modCalendar});
  const lib::ModuleSet helpdesk = Modules({TModuleCode::modHelpDesk});
  const lib::ModuleSet admin = Modules({TModuleCode::modAdmin});
  const lib::ModuleSet organizations = Modules({TModuleCode::modMonitor, TModuleCode::modCalendar, TModuleCode::modInventory});
  const lib::ModuleSet pick_lists = Modules({TModuleCode::modMonitor, TModuleCode::modInventory});
  const lib::ModuleSet customers = Modules({TModuleCode::modMonitor, TModuleCode::modHelpDesk, TModuleCode::modInventory});
  // The lambdas below capture this reference to the member, so they see later changes and must not
  // outlive this object.
  ListSelections& s = selections;
  using contract::TOrganizationFilter;
  using contract::TAlertHandlerType;

  const std::vector<ListDefinition> definitions = {
      {"refMiscellany", "MiscellanySummary", "Id", "Description ASC", 100, kP, kReported, inventory, Paged(&IVexService::GetMiscellanySummary), kUpdateData},
      {"refMachines", "MachineSummary", "Id", "MachineName ASC", 100, kP, kReported, inventory, Paged(&IVexService::GetMachineSummary), kUpdateData},
      {"refNetworks", "Networks", "Id", "Description ASC", kWhole, kP, kReported, inventory, Paged(&IVexService::GetNetworks), kUpdateData},
      {"refSoftware", "SoftwareSummary", "Id", "Product ASC", 100, kP, kReported, inventory, Paged(&IVexService::GetSoftwareSummary), kUpdateData},
      {"refConnections", "NetworkMachinesSummary", "Id", "RemoteName ASC", 100, kP, kReported, inventory,
       [&s](IVexService& v, const std::string& t, const PageRequest& r, std::int32_t& total, Code& code) {
         // The network comes from the selections, not from the request, so SetNetworkFilter
         // changes which rows the next fetch returns.
         return v.GetNetworkMachinesSummary(t, s.network, r.page, r.size, r.order, r.criteria, total, code);
       }, kUpdateData},
      {"refPublishers", "OrganizationList", "Id", "Description ASC", 100, kK, kNone, organizations, Organizations(TOrganizationFilter::ogtPublisher), {}},
      {"refVendors", "OrganizationList", "Id", "Description ASC", 100, kK, kNone, organizations, Organizations(TOrganizationFilter::ogtVendor), {}},
      {"refServicors", "OrganizationList", "Id", "Description ASC", 100, kK, kNone, organizations, Organizations(TOrganizationFilter::ogtServiceProvider), {}},
      {"refSites", "OrganizationList", "Id", "Description ASC", 100, kK, kNone, organizations, Organizations(TOrganizationFilter::ogtSite), {}},
      {"refPlatforms", "PlatformList", "Platform", "Platform ASC", 100, kR, kNone, pick_lists, Whole(&IVexService::GetPlatformList), {}},
      {"refMachineUsers", "MachineUserList", "UserName", "UserName ASC", 100, kR, kNone, pick_lists, Whole(&IVexService::GetMachineUserList), {}},
      {"refOperatingSystems", "OperatingSystemList", "OperatingSystem", "OperatingSystem ASC", 100, kR, kNone, pick_lists, Whole(&IVexService::GetOperatingSystemList), {}},
      {"refParts", "PNPDeviceSummary", "Id", "Description ASC", 100, kP, kReported, inventory, Paged(&IVexService::GetPartSummary), kUpdateData},
      {"refCustomTypes", "TypeList", "CustomType", "Description ASC", 100, kR, kNone, pick_lists, Whole(&IVexService::GetTypeList), {}},
      {"refAlerts", "AlertSummary", "Id", "AlertTimeInfo ASC", 100, kP, kReported, inventory, Paged(&IVexService::GetAlertsSummary), {}},
      {"refMachineList", "MachineList", "Id", "Description ASC", 100, kR, kNone, pick_lists, Whole(&IVexService::GetMachineList), {}},
      {"refProductList", "ProductList", "Id", "Description ASC", 100, kR, kNone, pick_lists, Whole(&IVexService::GetProductList), {}},
      {"refProjects", "ProjectSummary", "Id", "ProjectName ASC", 100, kP, kReported, calendar, Paged(&IVexService::GetProjectSummary), kUpdateData},
      {"refTasks", "TaskSummary", "Id", "Priority ASC", 100, kP, kReported, calendar,
       [&s](IVexService& v, const std::string& t, const PageRequest& r, std::int32_t& total, Code& code) {
         return v.GetTaskSummary(t, r.page, r.size, r.order, s.task_owner, s.task_activity, r.criteria, total, code);
       }, kUpdateData},
      // The calendar asks for its own range and order, whatever the list keeps.
      {"refAppointments", "Appointments", "Id", "Description ASC", 100, kP, kReported, calendar,
       [&s](IVexService& v, const std::string& t, const PageRequest& r, std::int32_t& total, Code& code) {
         // The range runs from the calendar origin to the end of the month after it, so it changes
         // when SetCalendarOrigin changes the origin.
         return v.GetAppointmentsDA(t, r.page, r.size, "StartDate Desc", s.calendar_origin, EndOfNextMonth(s.calendar_origin), total, code);
       }, kUpdateData},
      {"refContacts", "ContactsAndOrganizations", "Id", "FileAs ASC", 100, kP, kReported, calendar, Paged(&IVexService::GetContactsAndOrgs), kUpdateData},
      {"refFolders", "Folders", "Id", "Description ASC", 100, kK, kReported, helpdesk,
       [](IVexService& v, const std::string& t, const PageRequest&, std::int32_t& total, Code& code) {
         // The page request is ignored, so all folders come back in one page by description.
         return v.GetFolders(t, 1, kWhole, "Description ASC", total, code);
       }, kUpdateData},
      {"refMessages", "FolderMessages", "Id", "DateSent Desc", 100, kK, kReported, helpdesk,
       [&s](IVexService& v, const std::string& t, const PageRequest& r, std::int32_t& total, Code& code) {
         // The folder comes from the selections. SetMessageFolder only stores it, so the caller
         // decides when to reload.
         return v.GetFolderMessagesDA(t, s.message_folder, r.page, r.size, r.order, r.criteria, total, code);
       }, kUpdateData},
      {"refHelpcalls", "Helpcalls", "Id", "DateOpened Desc", 100, kK, kReported, helpdesk,
       [&s](IVexService& v, const std::string& t, const PageRequest& r, std::int32_t& total, Code& code) {
         return v.GetHelpCallsSummary(t, r.page, r.size, r.order, s.helpcall_owner, s.helpcall_activity, r.criteria, total, code);
       }, kUpdateData},
      {"refCategories", "Categories", "Id", "Description ASC", 100, kK, kReported, helpdesk,
       [](IVexService& v, const std::string& t, const PageRequest&, std::int32_t& total, Code& code) {
         // Categories always come whole and in display order, whatever order the list keeps.
         return v.GetCategoriesDA(t, 1, kWhole, "DisplayOrder ASC", total, code);
       }, kUpdateData},
      {"refArticles", "Articles", "Id", "Subject ASC", 100, kK, kReported, helpdesk,
       [&s](IVexService& v, const std::string& t, const PageRequest& r, std::int32_t& total, Code& code) {
         // The category is read from the selections at each fetch, like the message folder.
         return v.GetCategoryArticlesDA(t, s.article_category, r.page, r.size, r.order, r.criteria, total, code);
       }, kUpdateData},
      {"refTechnicians", "TechnicianList", "Id", "Description ASC", 100, kR, kNone, helpdesk, Whole(&IVexService::GetTechnicianList), {}},
      {"refIgnores", "AlertHandlers", "Id", "Description ASC", 100, kR, kNone, inventory, AlertHandlers(TAlertHandlerType::ahtIgnore), kUpdateData},
      {"refExcludes", "AlertHandlers", "Id", "Description ASC", 100, kR, kNone, inventory, AlertHandlers(TAlertHandlerType::ahtExclude), kUpdateData},
      {"refUpdates", "AlertHandlers", "Id", "Description ASC", 100, kR, kNone, inventory, AlertHandlers(TAlertHandlerType::ahtSmartUpdate), kUpdateData},
      {"refProjectList", "ProjectList", "Id", "Description ASC", 100, kR, kNone, calendar, Whole(&IVexService::GetProjectList), {}},
      {"refDisconnected", "DisconnectedMachines", "Id", "MachineName ASC", 100, kP, kReported, inventory, Paged(&IVexService::GetDisconnectedMachines), kUpdateData},
      {"refCurrencies", "Currencies", "Id", "Description ASC", 100, kR, kNone, 0, Whole(&IVexService::GetCurrencies), kUpdateData},
      {"refAddressList", "AddressList", "Id", "FileAs ASC", 100, kK, kReported, calendar,
       [](IVexService& v, const std::string& t, const PageRequest& r, std::int32_t& total, Code& code) {
         return v.GetAddressList(t, r.page, r.size, r.order, total, code);
       }, kUpdateData},
      {"refUsers", "Users", "Id", "FileAs ASC", 100, kK, kReported, admin, Paged(&IVexService::GetUsers), kUpdateData},
      {"refGroups", "GroupSummary", "Id", "GroupName ASC", 100, kK, kReported, admin, Paged(&IVexService::GetGroupSummary), kUpdateData},
      {"refUserList", "UserList", "Id", "FileAs ASC", 100, kR, kNone, 0, Whole(&IVexService::GetUserList), {}},
      {"refOrganizations", "OrganizationList", "Id", "Description ASC", 100, kK, kNone, organizations, Organizations(TOrganizationFilter::ogtAll), {}},
      {"refCustomerList", "CustomerList", "Id", "CustomerName ASC", 100, kK, kNone, customers, Whole(&IVexService::GetCustomerList), {}},
      {"refOpenHelpcalls", "OpenHelpcallSummary", "Id", "DateOpened Desc", 100, kR, kNone, helpdesk, Whole(&IVexService::GetOpenHelpcallSummary), kUpdateData},
      {"refMonitors", "Monitors", "Id", "Description ASC", kWhole, kP, kRowsRead, inventory, Whole(&IVexService::GetMonitors), kUpdateData},
      // Their key names no field of theirs: the row is not found again by key after a reload.
      {"refMachineMakeList", "MachineMakeList", "CustomType", "Make ASC", 100, kR, kNone, pick_lists, Whole(&IVexService::GetMachineMakeList), {}},
      {"refMachineModelList", "MachineModelList", "CustomType", "Model ASC", 100, kR, kNone, pick_lists, Whole(&IVexService::GetMachineModelList), {}},
  };
  // Each ServerList gets the same access, check and shared state. Its subscriber name is the key
  // that List searches by.
  for (const ListDefinition& definition : definitions) {
    lists_.push_back(std::make_unique<ServerList>(definition, access, check, &state_));
  }

  // When a speaker speaks, every list wired to it reloads. refConnections, for one, reloads on a
  // change to networks or to machines.
  static const Wiring kWiring[] = {
      {"refMiscellany", {"spkMiscellany"}}, {"refMachines", {"spkMachines"}}, {"refNetworks", {"spkNetworks"}},
      {"refSoftware", {"spkSoftware"}}, {"refConnections", {"spkNetworks", "spkMachines"}},
      {"refPublishers", {"spkOrganizations"}}, {"refVendors", {"spkOrganizations"}},
      {"refServicors", {"spkOrganizations"}}, {"refSites", {"spkOrganizations"}},
      {"refMachineUsers", {"spkMachines"}}, {"refParts", {"spkParts"}}, {"refAlerts", {"spkAlerts"}},
      {"refMachineList", {"spkMachines"}}, {"refProductList", {"spkSoftware"}}, {"refProjects", {"spkProjects"}},
      {"refTasks", {"spkTasks", "spkProjects"}}, {"refAppointments", {"spkAppointments"}},
      {"refContacts", {"spkContacts", "spkOrganizations"}}, {"refFolders", {"spkMessages"}},
      {"refMessages", {"spkMessages", "spkHelpcalls"}}, {"refHelpcalls", {"spkHelpcalls", "spkMessages"}},
      {"refIgnores", {"spkAlerts"}}, {"refExcludes", {"spkAlerts"}}, {"refUpdates", {"spkAlerts"}},
      {"refProjectList", {"spkProjects"}}, {"refDisconnected", {"spkNetworks", "spkMachines"}},
      {"refAddressList", {"spkContacts"}}, {"refUsers", {"spkContacts"}}, {"refUserList", {"spkContacts"}},
      {"refOrganizations", {"spkOrganizations"}}, {"refCustomerList", {"spkOrganizations", "spkContacts"}},
      {"refOpenHelpcalls", {"spkHelpcalls", "spkMessages"}}, {"refMonitors", {"spkNetworks"}},
      {"refMachineMakeList", {"spkMachines", "spkParts"}}, {"refMachineModelList", {"spkMachines"}}};
  for (const Wiring& wiring : kWiring) {
    // List and Speaker raise on an unknown name, so a misspelt name in this table fails during
    // construction.
    for (const char* speaker : wiring.speakers) List(wiring.subscriber).Subscriber().Listen(Speaker(speaker));
  }
}

ServerList& DeskhubLists::List(const std::string& subscriber) const {
  // A linear search that returns the first list with that subscriber name.
  for (const auto& list : lists_) {
    if (list->Definition().subscriber == subscriber) return *list;
  }
  throw std::out_of_range("No list " + subscriber);
}

// at() raises std::out_of_range for a name that was not created in the constructor.
lib::RefreshSpeaker& DeskhubLists::Speaker(const std::string& name) { return *speakers_.at(name); }

// The filters are stored and saved to the settings, which the constructor reads back next time.
// Nothing reloads here: the next help-call fetch uses them.
void DeskhubLists::SetHelpcallFilters(contract::TOwnerFilter owner, contract::TActivityFilter activity) {
  selections.helpcall_owner = owner;
  selections.helpcall_activity = activity;
  access_.Settings().WriteInteger("Helpcall Owner Filter", static_cast<int>(owner));
  access_.Settings().WriteInteger("Helpcall Activity Filter", static_cast<int>(activity));
}

// The same as the help-call filters, for the task list and its own settings keys.
void DeskhubLists::SetTaskFilters(contract::TOwnerFilter owner, contract::TActivityFilter activity) {
  selections.task_owner = owner;
  selections.task_activity = activity;
  access_.Settings().WriteInteger("Task Owner Filter", static_cast<int>(owner));
  access_.Settings().WriteInteger("Task Activity Filter", static_cast<int>(activity));
}

void DeskhubLists::SetNetworkFilter(std::int32_t network) {
  // An unchanged network returns early, so setting the same value again does not reload.
  if (network == selections.network) return;
  selections.network = network;
  // The value -2 refreshes refDisconnected, and any other value refreshes refConnections.
  List(network == -2 ? "refDisconnected" : "refConnections").Subscriber().Refresh();
}

bool DeskhubLists::SetMessageFolder(std::int32_t folder) {
  // Returns whether the folder changed, and leaves the reload to the caller.
  if (folder == selections.message_folder) return false;
  selections.message_folder = folder;
  return true;
}

bool DeskhubLists::SetArticleCategory(std::int32_t category) {
  // Returns whether the category changed. Nothing reloads here.
  if (category == selections.article_category) return false;
  selections.article_category = category;
  return true;
}

void DeskhubLists::SetCalendarOrigin(double origin) {
  // An unchanged origin is ignored. Otherwise the appointments reload for the new range.
  if (origin == selections.calendar_origin) return;
  selections.calendar_origin = origin;
  List("refAppointments").Subscriber().Refresh();
}

void DeskhubLists::ForgetPreviousUser() {
  // First the selections: a list that draws again as it empties reads them.
  selections.network = 0;
  selections.message_folder = 0;
  selections.article_category = 0;
  selections.calendar_slot = 0;
  // The task and help-call filters are not reset here: they stay as saved in the settings.
  for (const std::unique_ptr<ServerList>& list : lists_) list->Forget();
}

// Returns the model rows whose StartDate falls on the selected calendar day, comparing year, month
// and day only and ignoring the time.
std::vector<int> DeskhubLists::CalendarDayAppointments() const {
  const lib::DateTimeParts day = lib::DecodeDateTime(lib::DateTime{selections.calendar_date});
  const ListTableModel& appointments = List("refAppointments").Model();
  std::vector<int> rows;
  for (int row = 0; row < appointments.rowCount(); ++row) {
    const data::Value& start = appointments.Value(row, "StartDate");
    // An appointment with no start date is never listed for a day.
    if (start.IsNull()) continue;
    const lib::DateTimeParts parts = lib::DecodeDateTime(start.AsDateTime());
    if (parts.year == day.year && parts.month == day.month && parts.day == day.day) rows.push_back(row);
  }
  return rows;
}

}  // namespace vex::client
