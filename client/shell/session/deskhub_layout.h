// The main window's shape as data: its pages and the navigation groups that reach them, its
// commands with the module right that shows each, the toolbar buttons each page shows, and the
// rules that keep the navigation groups tidy on a small screen.
#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "vex/lib/module_rights.h"

namespace vex::client {

enum class DeskhubPage {
  kWelcome,
  kUsers,
  kGroups,
  kNetworks,
  kMachines,
  kAlerts,
  kSpareParts,
  kSoftwareLicensing,
  kMiscellany,
  kProjects,
  kTasks,
  kAppointments,
  kContacts,
  kMessages,
  kHelpcalls,
  kArticles
};

enum class NavGroup { kSystem, kCalendar, kHelpdesk, kInventory };

struct PageInfo {
  DeskhubPage page;
  const char* name;     // "tabUsers"
  const char* caption;  // "Users"
  const char* header;   // the right caption of the page's header
  const char* go;       // the command that reaches it
  const char* bar_group;
  bool grid_controls;  // Search and Field Chooser
};

// Every page, in the window's order.
const std::vector<PageInfo>& DeskhubPages();
const PageInfo& PageOf(DeskhubPage page);

struct NavGroupInfo {
  NavGroup group;
  const char* caption;
  contract::TModuleCode module;
  std::vector<DeskhubPage> items;  // the pages its items reach, top to bottom
};

// The navigation bar's groups, top to bottom.
const std::vector<NavGroupInfo>& NavGroups();

// The page's groups in the "group follows page" rule: Welcome belongs to System and Calendar.
bool GroupHoldsPage(NavGroup group, DeskhubPage page);

// Under this height the navigation keeps one group open (expanding one collapses the others, and
// each group follows the current page).
inline constexpr int kTallNavigation = 800;

// kFile holds the commands between the Preview and Delete slots, kFileEnd those after Delete.
enum class CommandMenu { kNone, kFileNew, kFile, kFileEnd, kTools, kView, kHelp, kLanguage };

struct CommandInfo {
  const char* name;      // "actGoReports"
  const char* caption;   // "&Reports"; captions and hints are texts of the "Deskhub" context
  const char* shortcut;  // a QKeySequence text, or ""
  const char* hint;
  CommandMenu menu;
  bool separator_before;
  std::optional<contract::TModuleCode> module;  // shown only to holders of that right
  // A New command: the kind of item it asks the window openers to create.
  const char* item_type = nullptr;
  // The toolbar's text, which a language may make shorter than the menu's so that every page's
  // commands fit the toolbar at 1280 pixels; none shows the caption.
  const char* toolbar_caption = nullptr;
};

// The window's commands, in menu order within each menu.
const std::vector<CommandInfo>& DeskhubCommands();

// The page-specific toolbar buttons: only the current page's group shows. Search and Field
// Chooser form "barGrpGridControls", shown on the pages with a grid.
struct BarGroup {
  const char* name;
  std::vector<const char*> commands;
};
const std::vector<BarGroup>& BarGroups();
inline constexpr char kGridControls[] = "barGrpGridControls";

// The five toolbar places each page binds to its own commands, with their fixed shortcuts.
struct ToolbarSlot {
  const char* name;  // "miNew"
  const char* shortcut;
};
inline constexpr ToolbarSlot kToolbarSlots[] = {
    {"miNew", "Ctrl+N"}, {"miPrint", "Ctrl+P"}, {"miPreview", ""}, {"miRefresh", "F5"}, {"miDelete", ""}};

// Whether the user's rights show the command; commands without a module are shown to all.
bool CommandShown(const CommandInfo& command, const contract::TUserAccess& access);
// The navigation bar shows when any group does.
bool NavigationShown(const contract::TUserAccess& access);

// The portal's pages under the server base: the reports page names the user.
QString ReportsPage(const std::string& server, const std::string& user_name);
QString KnowledgeBasePage(const std::string& server);
// The tutorials page of the maker's support site.
QString TutorialsPage();

}  // namespace vex::client
