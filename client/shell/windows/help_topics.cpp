/*
 * Maps the topic names the windows use to one help page per area, and shows that page in one
 * shared QTextBrowser. The map is built once, with lowercased keys, so lookups ignore case.
 * HelpTopicPage turns a found page into a qrc address; ShowHelpTopic opens it, building the
 * browser on first use and again after the user has closed it.
 */
#include "client/shell/windows/help_topics.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>
#include <map>
#include <vector>

#include "client/shell/windows/language.h"

namespace vex::client {
namespace {

// The topics the windows name, by the page of their area.
const std::map<QString, const char*>& TopicPages() {
  static const std::map<QString, const char*> kPages = [] {
    const std::pair<const char*, std::vector<const char*>> kAreas[] = {
        {"overview", {"Contents", "InterfaceOverview", "Logon", "DesktopCreatingadatabase", "DesktopServerAdministrator"}},
        {"helpdesk",
         {"HelpcallDetails", "MessageDetails", "ComposingMessages", "MessageFolders", "ArticleDetails", "ArticlesOverview",
          "UsingtheWYSIWYGeditor"}},
        {"people", {"Contacts", "ContactDetails", "OrganisationDetails", "ProjectDetails", "TaskDetails", "AppointmentDetails"}},
        {"inventory",
         {"Addingnewnetworks", "NetworkDetails", "MonitorDetails", "Scanninganetwork", "AddingNewMachines",
          "Addingamachinefromasnapshotfil", "Auditingamachine", "MachineDetails", "Machinedetailssoftware",
          "Softwareinstalldetails", "PartDetailsWindow", "DiskDrivesAdvanced", "ProcessorsAdvanced",
          "NetworkAdaptersAdvanced", "VideoControllersAdvanced", "Viewingandhandlingalerts", "Managingalerthandlers",
          "Addingnewsparepartstothe", "InstallingSpareParts", "MiscellanyDetails", "LoaningMiscellany", "SoftwareDetails",
          "AssetDetailswindow", "SoftwareMaintenanceContracts"}},
        {"administration",
         {"UsersOverview", "UserDetails", "GroupsOverview", "Groupdetails", "SystemSettings", "ModifyingyourProfile"}},
    };
    std::map<QString, const char*> pages;
    for (const auto& [page, topics] : kAreas)
      for (const char* topic : topics) pages.emplace(QString::fromLatin1(topic).toLower(), page);
    return pages;
  }();
  return kPages;
}

}  // namespace

QString HelpTopicPage(const ServerAccess& access, const QString& topic) {
  // The topic is lowercased as the keys were, e.g. "UserDetails" finds "userdetails", whose page
  // is administration.
  const auto found = TopicPages().find(topic.toLower());
  if (found == TopicPages().end()) return {};
  // Only French has its own pages here; every other language, German and Spanish included, gets
  // the English one, e.g. qrc:/help/en/administration.html.
  return QString("qrc:/help/%1/%2.html").arg(access.Language() == kFrench ? "fr" : "en", found->second);
}

void ShowHelpTopic(const ServerAccess& access, const QString& topic, HelpFocus focus) {
  const QString page = HelpTopicPage(access, topic);
  if (page.isEmpty()) {
    QMessageBox::information(QApplication::activeWindow(), QCoreApplication::translate("Help", "Help"),
                             QCoreApplication::translate("Help", "There is no help page for \"%1\".").arg(topic));
    return;
  }
  // One help window for the program; it lives until the program ends.
  static QPointer<QTextBrowser> window;
  if (window == nullptr) {
    window = new QTextBrowser;
    window->setObjectName("help");
    // Closing the window deletes it; the QPointer then reads null and the next call builds a new
    // one.
    window->setAttribute(Qt::WA_DeleteOnClose);
    // Links, external ones included, are not handed to the desktop browser.
    window->setOpenExternalLinks(false);
    window->resize(720, 560);
  }
  window->setSource(QUrl(page));
  // The title is set after setSource, so documentTitle is the new page's.
  window->setWindowTitle(QCoreApplication::translate("Help", "VEX Help") + " - " + window->documentTitle());
  // Set on every call, so a stay-behind showing does not carry over to a later one that takes the
  // focus.
  window->setAttribute(Qt::WA_ShowWithoutActivating, focus == HelpFocus::kStayBehind);
  window->show();
  if (focus == HelpFocus::kTake) {
    // show alone does nothing to a window already visible; raise and activateWindow bring it
    // forward.
    window->raise();
    window->activateWindow();
  }
}

}  // namespace vex::client
