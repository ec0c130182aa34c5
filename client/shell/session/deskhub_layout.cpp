/*
 * Holds the main window's fixed tables: its pages, the navigation groups that gather pages under a
 * module, its commands and the extra commands of each page's bar. It also holds the checks that
 * hide what a user's modules do not allow, and the addresses opened in a browser. Each table is a
 * function-local static built on the first call and returned by reference, so every caller shares
 * one copy that lives until the program ends. The tables are tied by names: a page names its
 * action and its bar group, and a bar group lists action names that are rows of DeskhubCommands.
 */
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

// Each row gives the page, its tab's object name, the tab caption, the title, the action that goes
// to the page, its bar group and a flag that is false only for Welcome and Appointments.
// QT_TRANSLATE_NOOP only marks the texts for the translation tools under the "Deskhub" context.
// The rows keep the English, and whoever shows them has to translate with that context.
const std::vector<PageInfo>& DeskhubPages() {
  using P = DeskhubPage;
  static const std::vector<PageInfo> pages = {
      {P::kWelcome, "tabWelcome", QT_TRANSLATE_NOOP("Deskhub", "Welcome"),
       QT_TRANSLATE_NOOP("Deskhub", "Welcome to VEX Deskhub"), "actGoWelcome", "barGrpHome", false},
      {P::kUsers, "tabUsers", QT_TRANSLATE_NOOP("Deskhub", "Users"), QT_TRANSLATE_NOOP("Deskhub", "System Users"),
       "actGoUsers", "barGrpUsers", true},
      {P::kGroups, "tabGroups", QT_TRANSLATE_NOOP("Deskhub", "Groups"), QT_TRANSLATE_NOOP("Deskhub", "System Groups"),
       "actGoGroups", "barGrpGroups", true},
      {P::kNetworks, "tabNetworks", QT_TRANSLATE_NOOP("Deskhub", "Networks"), QT_TRANSLATE_NOOP("Deskhub", "Networks"),
       "actGoNetworks", "barGrpNetworks", true},
      {P::kMachines, "tabMachines", QT_TRANSLATE_NOOP("Deskhub", "Machines"), QT_TRANSLATE_NOOP("Deskhub", "Machines"),
       "actGoMachines", "barGrpMachines", true},
      {P::kAlerts, "tabAlerts", QT_TRANSLATE_NOOP("Deskhub", "Alerts"), QT_TRANSLATE_NOOP("Deskhub", "Alerts"),
       "actGoAlerts", "barGrpAlerts", true},
      {P::kSpareParts, "tabSpareParts", QT_TRANSLATE_NOOP("Deskhub", "Spare Parts"),
       QT_TRANSLATE_NOOP("Deskhub", "Spare Parts"), "actGoSpareParts", "barGrpParts", true},
      {P::kSoftwareLicensing, "tabSoftwareLicensing", QT_TRANSLATE_NOOP("Deskhub", "Software Licensing"),
       QT_TRANSLATE_NOOP("Deskhub", "Software and Licensing"), "actGoSoftwareLicensing", "barGrpSoftware", true},
      {P::kMiscellany, "tabMiscellany", QT_TRANSLATE_NOOP("Deskhub", "Miscellany"),
       QT_TRANSLATE_NOOP("Deskhub", "Miscellany"), "actGoMiscellany", "barGrpMiscellany", true},
      {P::kProjects, "tabProjects", QT_TRANSLATE_NOOP("Deskhub", "Projects"), QT_TRANSLATE_NOOP("Deskhub", "Projects"),
       "actGoProjects", "barGrpProjects", true},
      {P::kTasks, "tabTasks", QT_TRANSLATE_NOOP("Deskhub", "Tasks"), QT_TRANSLATE_NOOP("Deskhub", "Tasks"),
       "actGoTasks", "barGrpTasks", true},
      {P::kAppointments, "tabAppointments", QT_TRANSLATE_NOOP("Deskhub", "Appointments"),
       QT_TRANSLATE_NOOP("Deskhub", "Appointments"), "actGoAppointments", "barGrpAppointments", false},
      {P::kContacts, "tabContacts", QT_TRANSLATE_NOOP("Deskhub", "Contacts"), QT_TRANSLATE_NOOP("Deskhub", "Contacts"),
       "actGoContacts", "barGrpContacts", true},
      {P::kMessages, "tabMessages", QT_TRANSLATE_NOOP("Deskhub", "Messages"), QT_TRANSLATE_NOOP("Deskhub", "Messages"),
       "actGoMessages", "barGrpMessages", true},
      {P::kHelpcalls, "tabHelpcalls", QT_TRANSLATE_NOOP("Deskhub", "Helpcalls"),
       QT_TRANSLATE_NOOP("Deskhub", "Helpcalls"), "actGoHelpcalls", "barGrpHelpcalls", true},
      {P::kArticles, "tabArticles", QT_TRANSLATE_NOOP("Deskhub", "Articles"), QT_TRANSLATE_NOOP("Deskhub", "Articles"),
       "actGoArticles", "barGrpArticles", true},
  };
  return pages;
}

// A linear search of the sixteen rows. A page without a row throws std::logic_error, so a new page
// needs its row in DeskhubPages before anything looks it up.
const PageInfo& PageOf(DeskhubPage page) {
  for (const PageInfo& info : DeskhubPages())
    if (info.page == page) return info;
  throw std::logic_error("a page without its row");
}

const std::vector<NavGroupInfo>& NavGroups() {
  using P = DeskhubPage;
  // Each group is shown only to a user who holds its module. The Welcome page is in no group's
  // list; GroupHoldsPage places it.
  static const std::vector<NavGroupInfo> groups = {
      {NavGroup::kSystem, QT_TRANSLATE_NOOP("Deskhub", "System"), TModuleCode::modAdmin, {P::kUsers, P::kGroups}},
      {NavGroup::kCalendar,
       QT_TRANSLATE_NOOP("Deskhub", "Calendar"),
       TModuleCode::modCalendar,
       {P::kProjects, P::kTasks, P::kAppointments, P::kContacts}},
      {NavGroup::kHelpdesk,
       QT_TRANSLATE_NOOP("Deskhub", "Helpdesk"),
       TModuleCode::modHelpDesk,
       {P::kMessages, P::kHelpcalls, P::kArticles}},
      {NavGroup::kInventory,
       QT_TRANSLATE_NOOP("Deskhub", "Inventory"),
       TModuleCode::modInventory,
       {P::kNetworks, P::kMachines, P::kAlerts, P::kSpareParts, P::kSoftwareLicensing, P::kMiscellany}},
  };
  return groups;
}

bool GroupHoldsPage(NavGroup group, DeskhubPage page) {
  // Welcome counts under System and Calendar: GroupHoldsPage(kSystem, kWelcome) is true, and
  // GroupHoldsPage(kHelpdesk, kWelcome) is false.
  if (page == DeskhubPage::kWelcome) return group == NavGroup::kSystem || group == NavGroup::kCalendar;
  for (const NavGroupInfo& info : NavGroups()) {
    // Only the first row for the group is looked at. GroupHoldsPage(kInventory, kAlerts) is true,
    // GroupHoldsPage(kCalendar, kAlerts) is false, and a group with no row gives false.
    if (info.group != group) continue;
    return std::any_of(info.items.begin(), info.items.end(), [page](DeskhubPage item) { return item == page; });
  }
  return false;
}

const std::vector<CommandInfo>& DeskhubCommands() {
  using M = CommandMenu;
  // These locals are read only while the static table is first built; later calls leave the table
  // as it was.
  const auto cal = TModuleCode::modCalendar;
  const auto desk = TModuleCode::modHelpDesk;
  const auto inv = TModuleCode::modInventory;
  const auto admin = TModuleCode::modAdmin;
  // Each row gives the action's object name, caption, shortcut, status tip, menu, a flag, the
  // module the user must hold (empty for every user) and, for the new-item commands, a table name.
  // Fields left off take their defaults. The fourteen Ctrl+Alt letters are all different. F10 on
  // actClose is the key the stalled-list test presses to end the program.
  static const std::vector<CommandInfo> commands = {
      {"actNewProject", QT_TRANSLATE_NOOP("Deskhub", "New Project"), "Ctrl+Alt+J",
       QT_TRANSLATE_NOOP("Deskhub", "Create a new project"), M::kFileNew, false, cal, "qmProjects"},
      {"actNewTask", QT_TRANSLATE_NOOP("Deskhub", "New Task"), "Ctrl+Alt+T",
       QT_TRANSLATE_NOOP("Deskhub", "Create a new task"), M::kFileNew, false, cal, "qmTasks"},
      {"actNewAppointment", QT_TRANSLATE_NOOP("Deskhub", "New Appointment"), "Ctrl+Alt+A",
       QT_TRANSLATE_NOOP("Deskhub", "Create a new appointment"), M::kFileNew, false, cal, "qmAppointments"},
      {"actNewContact", QT_TRANSLATE_NOOP("Deskhub", "New Contact"), "Ctrl+Alt+C",
       QT_TRANSLATE_NOOP("Deskhub", "Create a new contact or organization"), M::kFileNew, false, cal, "qmContacts"},
      {"actNewHelpcall", QT_TRANSLATE_NOOP("Deskhub", "New Helpcall"), "Ctrl+Alt+H",
       QT_TRANSLATE_NOOP("Deskhub", "Create a new helpcall"), M::kFileNew, true, desk, "qmHelpcalls"},
      {"actNewMessage", QT_TRANSLATE_NOOP("Deskhub", "New Message"), "Ctrl+Alt+E",
       QT_TRANSLATE_NOOP("Deskhub", "Compose a new message"), M::kFileNew, false, desk, "qmMessages"},
      {"actNewArticle", QT_TRANSLATE_NOOP("Deskhub", "New Article"), "Ctrl+Alt+K",
       QT_TRANSLATE_NOOP("Deskhub", "Create a new article"), M::kFileNew, false, desk, "qmArticles"},
      {"actNewNetwork", QT_TRANSLATE_NOOP("Deskhub", "New Network"), "Ctrl+Alt+N",
       QT_TRANSLATE_NOOP("Deskhub", "Create a new network"), M::kFileNew, true, inv, "qmNetworks"},
      {"actNewMachine", QT_TRANSLATE_NOOP("Deskhub", "New Machine"), "Ctrl+Alt+M",
       QT_TRANSLATE_NOOP("Deskhub", "Create a new machine"), M::kFileNew, false, inv, "qmMachines"},
      {"actNewPart", QT_TRANSLATE_NOOP("Deskhub", "New Part"), "Ctrl+Alt+P",
       QT_TRANSLATE_NOOP("Deskhub", "Create a new device"), M::kFileNew, false, inv, "qmPNPDevices"},
      {"actNewSoftware", QT_TRANSLATE_NOOP("Deskhub", "New Software"), "Ctrl+Alt+S",
       QT_TRANSLATE_NOOP("Deskhub", "Create a new software product"), M::kFileNew, false, inv, "qmSoftware"},
      {"actNewMiscellany", QT_TRANSLATE_NOOP("Deskhub", "New Miscellany"), "Ctrl+Alt+Y",
       QT_TRANSLATE_NOOP("Deskhub", "Create a new miscellany item"), M::kFileNew, false, inv, "qmMiscellany"},
      {"actNewUser",
       QT_TRANSLATE_NOOP("Deskhub", "New User"),
       "Ctrl+Alt+U",
       QT_TRANSLATE_NOOP("Deskhub", "Create a new system user"),
       M::kNone,
       false,
       {}, "qmUsers"},
      {"actNewGroup",
       QT_TRANSLATE_NOOP("Deskhub", "New Group"),
       "Ctrl+Alt+G",
       QT_TRANSLATE_NOOP("Deskhub", "Create a new system group"),
       M::kNone,
       false,
       {}, "qmGroups"},
      {"actScanNetwork", QT_TRANSLATE_NOOP("Deskhub", "Scan Network"), "",
       QT_TRANSLATE_NOOP("Deskhub", "Scan the selected network"), M::kFile, true, inv},
      {"actAuditMachine", QT_TRANSLATE_NOOP("Deskhub", "Audit"), "",
       QT_TRANSLATE_NOOP("Deskhub", "Audit the selected machines"), M::kFile, false, inv},
      {"actLogOff",
       QT_TRANSLATE_NOOP("Deskhub", "Log &Out"),
       "",
       QT_TRANSLATE_NOOP("Deskhub", "Forget the saved password and close VEX Deskhub"),
       M::kFileEnd,
       true,
       {}},
      {"actClose",
       QT_TRANSLATE_NOOP("Deskhub", "E&xit"),
       "F10",
       QT_TRANSLATE_NOOP("Deskhub", "Close VEX Deskhub"),
       M::kFileEnd,
       false,
       {}},
      {"actProfileManager",
       QT_TRANSLATE_NOOP("Deskhub", "&Profile Editor"),
       "",
       QT_TRANSLATE_NOOP("Deskhub", "Edit your profile"),
       M::kTools,
       false,
       {}},
      {"actSearch",
       QT_TRANSLATE_NOOP("Deskhub", "&Search"),
       "Ctrl+F",
       QT_TRANSLATE_NOOP("Deskhub", "Search for items within the current area"),
       M::kTools,
       true,
       {}},
      {"actOptions", QT_TRANSLATE_NOOP("Deskhub", "S&ettings"), "",
       QT_TRANSLATE_NOOP("Deskhub", "Edit the settings of the VEX Server"), M::kTools, true, admin},
      {"actAlertHandlers", QT_TRANSLATE_NOOP("Deskhub", "&Alert Handlers"), "",
       QT_TRANSLATE_NOOP("Deskhub", "Show the rules that handle alerts"), M::kTools, false, inv},
      {"actFieldChooser",
       QT_TRANSLATE_NOOP("Deskhub", "Field &Chooser..."),
       "",
       QT_TRANSLATE_NOOP("Deskhub", "Choose the columns of the current view"),
       M::kTools,
       true,
       {}},
      {"actLangEnglish",
       QT_TRANSLATE_NOOP("Deskhub", "English"),
       "",
       QT_TRANSLATE_NOOP("Deskhub", "Show VEX Deskhub in English"),
       M::kLanguage,
       false,
       {}},
      {"actLangFrench",
       QT_TRANSLATE_NOOP("Deskhub", "French"),
       "",
       QT_TRANSLATE_NOOP("Deskhub", "Show VEX Deskhub in French"),
       M::kLanguage,
       false,
       {}},
      {"actLangGerman",
       QT_TRANSLATE_NOOP("Deskhub", "German"),
       "",
       QT_TRANSLATE_NOOP("Deskhub", "Show VEX Deskhub in German"),
       M::kLanguage,
       false,
       {}},
      {"actGoWelcome",
       QT_TRANSLATE_NOOP("Deskhub", "&Home"),
       "Ctrl+H",
       QT_TRANSLATE_NOOP("Deskhub", "Show the home page"),
       M::kView,
       false,
       {}},
      {"actGoReports", QT_TRANSLATE_NOOP("Deskhub", "&Reports"), "Ctrl+R",
       QT_TRANSLATE_NOOP("Deskhub", "Show the reports"), M::kView, false, TModuleCode::modReportLoom},
      {"actGoKnowledgeBase",
       QT_TRANSLATE_NOOP("Deskhub", "&Knowledge Base"),
       "Ctrl+K",
       QT_TRANSLATE_NOOP("Deskhub", "Show the knowledge base in your browser"),
       M::kView,
       false,
       {}},
      {"actHelp",
       QT_TRANSLATE_NOOP("Deskhub", "&Help Topics"),
       "F1",
       QT_TRANSLATE_NOOP("Deskhub", "Show the help contents"),
       M::kHelp,
       false,
       {},
       nullptr,
       QT_TRANSLATE_NOOP("Deskhub", "Help Topics")},
      {"actWhatsThis",
       QT_TRANSLATE_NOOP("Deskhub", "What's &This"),
       "Shift+F1",
       QT_TRANSLATE_NOOP("Deskhub", "Show the what's this cursor, to get context sensitive help"),
       M::kHelp,
       false,
       {}},
      {"actHelpTutorials",
       QT_TRANSLATE_NOOP("Deskhub", "Tuto&rials"),
       "",
       QT_TRANSLATE_NOOP("Deskhub", "Show the tutorials in your browser"),
       M::kHelp,
       true,
       {}},
      {"actHelpAbout",
       QT_TRANSLATE_NOOP("Deskhub", "&About"),
       "",
       QT_TRANSLATE_NOOP("Deskhub", "Show the versions of VEX Deskhub and of your server"),
       M::kHelp,
       true,
       {}},
      {"actNewFolder",
       QT_TRANSLATE_NOOP("Deskhub", "New Folder"),
       "",
       QT_TRANSLATE_NOOP("Deskhub", "Create a new message folder"),
       M::kNone,
       false,
       {}},
      {"actNewCategory",
       QT_TRANSLATE_NOOP("Deskhub", "New Category"),
       "",
       QT_TRANSLATE_NOOP("Deskhub", "Create a new article category"),
       M::kNone,
       false,
       {}},
      {"actNewNetworkMachine",
       QT_TRANSLATE_NOOP("Deskhub", "New Machine"),
       "",
       QT_TRANSLATE_NOOP("Deskhub", "Add a machine to the selected network"),
       M::kNone,
       false,
       {}},
      {"actViewInBrowser",
       QT_TRANSLATE_NOOP("Deskhub", "View in Browser"),
       "",
       QT_TRANSLATE_NOOP("Deskhub", "Show the selected category in your browser"),
       M::kNone,
       false,
       {}},
      {"actMergeOrganizations",
       QT_TRANSLATE_NOOP("Deskhub", "Merge Organizations"),
       "",
       QT_TRANSLATE_NOOP("Deskhub", "Merge two organizations"),
       M::kNone,
       false,
       {}},
      {"actMergeSoftware",
       QT_TRANSLATE_NOOP("Deskhub", "Merge Software"),
       "",
       QT_TRANSLATE_NOOP("Deskhub", "Merge two software products"),
       M::kNone,
       false,
       {}},
      {"actMergeHelpcalls",
       QT_TRANSLATE_NOOP("Deskhub", "Merge Helpcalls"),
       "",
       QT_TRANSLATE_NOOP("Deskhub", "Merge two helpcalls"),
       M::kNone,
       false,
       {}},
      {"actAutoHandle",
       QT_TRANSLATE_NOOP("Deskhub", "Auto Handle"),
       "",
       QT_TRANSLATE_NOOP("Deskhub", "Handle the alerts by their rules"),
       M::kNone,
       false,
       {}},
      {"actCheckMail",
       QT_TRANSLATE_NOOP("Deskhub", "Check Mail"),
       "",
       QT_TRANSLATE_NOOP("Deskhub", "Send and receive the helpdesk's mail now"),
       M::kNone,
       false,
       {}},
      {"actMergeMessageHelpcalls",
       QT_TRANSLATE_NOOP("Deskhub", "Merge Helpcalls"),
       "",
       QT_TRANSLATE_NOOP("Deskhub", "Merge the helpcalls of the selected messages"),
       M::kNone,
       false,
       {}},
      {"actInstallParts",
       QT_TRANSLATE_NOOP("Deskhub", "Install Parts"),
       "",
       QT_TRANSLATE_NOOP("Deskhub", "Install the selected parts in a machine"),
       M::kNone,
       false,
       {}},
      {"actClaim",
       QT_TRANSLATE_NOOP("Deskhub", "Claim"),
       "",
       QT_TRANSLATE_NOOP("Deskhub", "Assign the selected helpcalls to yourself"),
       M::kNone,
       false,
       {}},
  };
  // actHelp is the only row that fills the fields after the module: its table name is nullptr and
  // its last field is a further translated text. Rows with kNone sit in no menu.
  return commands;
}

const std::vector<BarGroup>& BarGroups() {
  // Each row names a bar group and lists its extra commands by action name. The first eight rows
  // match the bar groups of Networks, Alerts, Spare Parts, Software Licensing, Contacts, Messages,
  // Helpcalls and Articles; the other eight pages' bar groups have no row here and get no extra
  // commands. actClaim appears under both Messages and Helpcalls. actScanNetwork and
  // actAuditMachine are also in the File menu, and actSearch and actFieldChooser in Tools.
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

bool CommandShown(const CommandInfo& command, const contract::TUserAccess& access) {
  // An empty module means every user sees the command; otherwise the user's access must include
  // that module, so actGoReports shows only with modReportLoom.
  return !command.module || lib::HasModule(access, *command.module);
}

bool NavigationShown(const contract::TUserAccess& access) {
  // True when the user holds the module of at least one of the four groups. Access with
  // modReportLoom alone gives false, since no group is tied to that module.
  return std::any_of(NavGroups().begin(), NavGroups().end(),
                     [&](const NavGroupInfo& group) { return lib::HasModule(access, group.module); });
}

QString ReportsPage(const std::string& server, const std::string& user_name) {
  // The user name is percent-encoded so that a blank or "&" in it cannot break the query; for
  // example, "j doe" is sent as "j%20doe".
  return QString::fromStdString(lib::GetServerBaseURL(server)) +
         "/VexISAPI.dll?username=" + QString::fromUtf8(QUrl::toPercentEncoding(QString::fromStdString(user_name))) +
         "&goto=wpReports";
}

QString KnowledgeBasePage(const std::string& server) {
  // Uses the same server base as ReportsPage, followed by the knowledge base's path.
  return QString::fromStdString(lib::GetServerBaseURL(server)) + "/VexISAPI.dll/wpFAQ";
}

// The address passes through translate under "Deskhub", so a translation can give each language
// its own address; without a translation the given address is returned.
QString TutorialsPage() { return QCoreApplication::translate("Deskhub", "https://www.example.org/vex/tutorials"); }

}  // namespace vex::client
