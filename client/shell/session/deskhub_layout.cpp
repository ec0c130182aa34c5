#include "client/shell/session/deskhub_layout.h"

#include <QCoreApplication>
#include <QUrl>
#include <QtGlobal>
#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "vex/lib/server_url.h"

namespace vex::client {

using contract::TModuleCode;

#define T(text) QT_TRANSLATE_NOOP("Deskhub", text)

const std::vector<PageInfo>& DeskhubPages() {
  using P = DeskhubPage;
  static const std::vector<PageInfo> pages = {
      {P::kWelcome, "tabWelcome", T("Welcome"), T("Welcome to VEX Deskhub"), "actGoWelcome", "barGrpHome", false},
      {P::kUsers, "tabUsers", T("Users"), T("System Users"), "actGoUsers", "barGrpUsers", true},
      {P::kGroups, "tabGroups", T("Groups"), T("System Groups"), "actGoGroups", "barGrpGroups", true},
      {P::kNetworks, "tabNetworks", T("Networks"), T("Networks"), "actGoNetworks", "barGrpNetworks", true},
      {P::kMachines, "tabMachines", T("Machines"), T("Machines"), "actGoMachines", "barGrpMachines", true},
      {P::kAlerts, "tabAlerts", T("Alerts"), T("Alerts"), "actGoAlerts", "barGrpAlerts", true},
      {P::kSpareParts, "tabSpareParts", T("Spare Parts"), T("Spare Parts"), "actGoSpareParts", "barGrpParts", true},
      {P::kSoftwareLicensing, "tabSoftwareLicensing", T("Software Licensing"), T("Software and Licensing"),
       "actGoSoftwareLicensing", "barGrpSoftware", true},
      {P::kMiscellany, "tabMiscellany", T("Miscellany"), T("Miscellany"), "actGoMiscellany", "barGrpMiscellany", true},
      {P::kProjects, "tabProjects", T("Projects"), T("Projects"), "actGoProjects", "barGrpProjects", true},
      {P::kTasks, "tabTasks", T("Tasks"), T("Tasks"), "actGoTasks", "barGrpTasks", true},
      {P::kAppointments, "tabAppointments", T("Appointments"), T("Appointments"), "actGoAppointments",
       "barGrpAppointments", false},
      {P::kContacts, "tabContacts", T("Contacts"), T("Contacts"), "actGoContacts", "barGrpContacts", true},
      {P::kMessages, "tabMessages", T("Messages"), T("Messages"), "actGoMessages", "barGrpMessages", true},
      {P::kHelpcalls, "tabHelpcalls", T("Helpcalls"), T("Helpcalls"), "actGoHelpcalls", "barGrpHelpcalls", true},
      {P::kArticles, "tabArticles", T("Articles"), T("Articles"), "actGoArticles", "barGrpArticles", true},
  };
  return pages;
}

const PageInfo& PageOf(DeskhubPage page) {
  for (const PageInfo& info : DeskhubPages())
    if (info.page == page) return info;
  throw std::logic_error("a page without its row");
}

const std::vector<NavGroupInfo>& NavGroups() {
  using P = DeskhubPage;
  static const std::vector<NavGroupInfo> groups = {
      {NavGroup::kSystem, "navSystem", T("System"), TModuleCode::modAdmin, {{"niUsers", P::kUsers}, {"niGroups", P::kGroups}}},
      {NavGroup::kCalendar, "navCalendar", T("Calendar"), TModuleCode::modCalendar,
       {{"niProjects", P::kProjects}, {"niTasks", P::kTasks}, {"niAppointments", P::kAppointments},
        {"niContacts", P::kContacts}}},
      {NavGroup::kHelpdesk, "navHelpdesk", T("Helpdesk"), TModuleCode::modHelpDesk,
       {{"niMessages", P::kMessages}, {"hiHelpcalls", P::kHelpcalls}, {"niArticles", P::kArticles}}},
      {NavGroup::kInventory, "navInventory", T("Inventory"), TModuleCode::modInventory,
       {{"niNetworks", P::kNetworks}, {"niMachines", P::kMachines}, {"niAlerts", P::kAlerts},
        {"niSpareParts", P::kSpareParts}, {"niSoftwareLicensing", P::kSoftwareLicensing},
        {"niMiscellany", P::kMiscellany}}},
  };
  return groups;
}

bool GroupHoldsPage(NavGroup group, DeskhubPage page) {
  if (page == DeskhubPage::kWelcome) return group == NavGroup::kSystem || group == NavGroup::kCalendar;
  for (const NavGroupInfo& info : NavGroups()) {
    if (info.group != group) continue;
    return std::any_of(info.items.begin(), info.items.end(), [page](const NavItem& item) { return item.page == page; });
  }
  return false;
}

const std::vector<CommandInfo>& DeskhubCommands() {
  using M = CommandMenu;
  const auto cal = TModuleCode::modCalendar;
  const auto desk = TModuleCode::modHelpDesk;
  const auto inv = TModuleCode::modInventory;
  const auto admin = TModuleCode::modAdmin;
  static const std::vector<CommandInfo> commands = {
      {"actNewProject", T("New Project"), "Ctrl+Alt+J", T("Create a new project"), M::kFileNew, false, cal},
      {"actNewTask", T("New Task"), "Ctrl+Alt+T", T("Create a new task"), M::kFileNew, false, cal},
      {"actNewAppointment", T("New Appointment"), "Ctrl+Alt+A", T("Create a new appointment"), M::kFileNew, false, cal},
      {"actNewContact", T("New Contact"), "Ctrl+Alt+C", T("Create a new contact or organization"), M::kFileNew, false, cal},
      {"actNewHelpcall", T("New Helpcall"), "Ctrl+Alt+H", T("Create a new helpcall"), M::kFileNew, true, desk},
      {"actNewMessage", T("New Message"), "Ctrl+Alt+E", T("Compose a new message"), M::kFileNew, false, desk},
      {"actNewArticle", T("New Article"), "Ctrl+Alt+K", T("Create a new article"), M::kFileNew, false, desk},
      {"actNewNetwork", T("New Network"), "Ctrl+Alt+N", T("Create a new network"), M::kFileNew, true, inv},
      {"actNewMachine", T("New Machine"), "Ctrl+Alt+M", T("Create a new machine"), M::kFileNew, false, inv},
      {"actNewPart", T("New Part"), "Ctrl+Alt+P", T("Create a new device"), M::kFileNew, false, inv},
      {"actNewSoftware", T("New Software"), "Ctrl+Alt+S", T("Create a new software product"), M::kFileNew, false, inv},
      {"actNewMiscellany", T("New Miscellany"), "Ctrl+Alt+Y", T("Create a new miscellany item"), M::kFileNew, false, inv},
      {"actNewUser", T("New User"), "Ctrl+Alt+U", T("Create a new system user"), M::kNone, false, {}},
      {"actNewGroup", T("New Group"), "Ctrl+Alt+G", T("Create a new system group"), M::kNone, false, {}},
      {"actScanNetwork", T("Scan Network"), "", T("Scan the selected network"), M::kFile, true, inv},
      {"actAuditMachine", T("Audit"), "", T("Audit the selected machines"), M::kFile, false, inv},
      {"actLogOff", T("Log &Out"), "", T("Forget the saved password and close VEX Deskhub"), M::kFileEnd, true, {}},
      {"actClose", T("E&xit"), "F10", T("Close VEX Deskhub"), M::kFileEnd, false, {}},
      {"actProfileManager", T("&Profile Editor"), "", T("Edit your profile"), M::kTools, false, {}},
      {"actSearch", T("&Search"), "", T("Search the current view"), M::kTools, true, {}},
      {"actOptions", T("S&ettings"), "", T("Edit the settings of the VEX Server"), M::kTools, true, admin},
      {"actAlertHandlers", T("&Alert Handlers"), "", T("Show the rules that handle alerts"), M::kTools, false, inv},
      {"actFieldChooser", T("Field &Chooser..."), "", T("Choose the columns of the current view"), M::kTools, true, {}},
      {"actLangEnglish", T("English"), "", T("Show VEX Deskhub in English"), M::kLanguage, false, {}},
      {"actLangFrench", T("French"), "", T("Show VEX Deskhub in French"), M::kLanguage, false, {}},
      {"actLangGerman", T("German"), "", T("Show VEX Deskhub in German"), M::kLanguage, false, {}},
      {"actGoWelcome", T("&Home"), "Ctrl+H", T("Show the home page"), M::kView, false, {}},
      {"actGoReports", T("&Reports"), "Ctrl+R", T("Show the reports"), M::kView, false, cal},
      {"actGoKnowledgeBase", T("&Knowledge Base"), "Ctrl+K", T("Show the knowledge base in your browser"), M::kView, false, {}},
      {"actHelp", T("&Help Topics"), "F1", T("Show the help contents"), M::kHelp, false, {}},
      {"actWhatsThis", T("What's &This"), "Shift+F1", T("Show the what's this cursor, to get context sensitive help"),
       M::kHelp, false, {}},
      {"actHelpTutorials", T("Tuto&rials"), "", T("Show the tutorials in your browser"), M::kHelp, true, {}},
      {"actHelpAbout", T("&About"), "", T("Show the versions of VEX Deskhub and of your server"), M::kHelp, true, {}},
      {"actNewFolder", T("New Folder"), "", T("Create a new message folder"), M::kNone, false, {}},
      {"actNewCategory", T("New Category"), "", T("Create a new article category"), M::kNone, false, {}},
      {"actNewNetworkMachine", T("New Machine"), "", T("Add a machine to the selected network"), M::kNone, false, {}},
      {"actViewInBrowser", T("View in Browser"), "", T("Show the selected category in your browser"), M::kNone, false, {}},
      {"actMergeOrganizations", T("Merge Organizations"), "", T("Merge two organizations"), M::kNone, false, {}},
      {"actMergeSoftware", T("Merge Software"), "", T("Merge two software products"), M::kNone, false, {}},
      {"actMergeHelpcalls", T("Merge Helpcalls"), "", T("Merge two helpcalls"), M::kNone, false, {}},
      {"actAutoHandle", T("Auto Handle"), "", T("Handle the alerts by their rules"), M::kNone, false, {}},
      {"actCheckMail", T("Check Mail"), "", T("Send and receive the helpdesk's mail now"), M::kNone, false, {}},
      {"actMergeMessageHelpcalls", T("Merge Helpcalls"), "", T("Merge the helpcalls of the selected messages"),
       M::kNone, false, {}},
      {"actInstallParts", T("Install Parts"), "", T("Install the selected parts in a machine"), M::kNone, false, {}},
      {"actClaim", T("Claim"), "", T("Assign the selected helpcalls to yourself"), M::kNone, false, {}},
  };
  return commands;
}

const std::vector<BarGroup>& BarGroups() {
  static const std::vector<BarGroup> groups = {
      {"barGrpNetworks", {"actScanNetwork", "actAuditMachine", "actNewNetworkMachine"}},
      {"barGrpAlerts", {"actAutoHandle"}},
      {"barGrpParts", {"actInstallParts"}},
      {"barGrpSoftware", {"actMergeSoftware"}},
      {"barGrpContacts", {"actMergeOrganizations"}},
      {"barGrpMessages", {"actNewFolder", "actCheckMail", "actClaim", "actMergeMessageHelpcalls"}},
      {"barGrpHelpcalls", {"actClaim", "actMergeHelpcalls"}},
      {"barGrpArticles", {"actNewCategory", "actViewInBrowser"}},
      {kGridControls, {"actSearch", "actFieldChooser"}},
  };
  return groups;
}

#undef T

bool CommandShown(const CommandInfo& command, const contract::TUserAccess& access) {
  return !command.module || lib::HasModule(access, *command.module);
}

bool NavigationShown(const contract::TUserAccess& access) {
  return std::any_of(NavGroups().begin(), NavGroups().end(),
                     [&](const NavGroupInfo& group) { return lib::HasModule(access, group.module); });
}

QString ReportsPage(const std::string& server, const std::string& user_name) {
  return QString::fromStdString(lib::GetServerBaseURL(server)) + "/VexISAPI.dll?username=" +
         QString::fromUtf8(QUrl::toPercentEncoding(QString::fromStdString(user_name))) + "&goto=wpReports";
}

QString KnowledgeBasePage(const std::string& server) {
  return QString::fromStdString(lib::GetServerBaseURL(server)) + "/VexISAPI.dll/wpFAQ";
}

QString TutorialsPage() { return QCoreApplication::translate("Deskhub", "https://www.example.org/vex/tutorials"); }

}  // namespace vex::client
