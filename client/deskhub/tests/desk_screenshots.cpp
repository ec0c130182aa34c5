#include "client/deskhub/tests/desk_screenshots.h"

#include "client/helpdesk/admin/tests/admin_screenshots.h"
#include "client/helpdesk/articles/tests/article_screenshots.h"
#include "client/helpdesk/helpcalls/tests/helpcall_screenshots.h"
#include "client/helpdesk/htmleditor/tests/htmleditor_screenshots.h"
#include "client/helpdesk/people/tests/people_screenshots.h"
#include "client/helpdesk/mail/tests/mail_screenshots.h"
#include "client/inventory/machines/tests/machine_screenshots.h"
#include "client/inventory/networks/tests/networks_screenshots.h"
#include "client/inventory/software/tests/software_screenshots.h"
#include "client/shell/pages/tests/page_screenshots.h"
#include "client/shell/pages/tests/tree_calendar_screenshots.h"

namespace vex::client::testing {

// A family's scenes are one line here.
const std::vector<std::function<void(ScreenshotSession&)>>& DeskScreenshotScenes() {
  static const std::vector<std::function<void(ScreenshotSession&)>> scenes = {
      ShellScreenshots,
      PageScreenshots,
      TreeCalendarScreenshots,
      AdminScreenshots,
      HtmlEditorScreenshots,
      PeopleScreenshots,
      HelpcallScreenshots,
      MailScreenshots,
      ArticleScreenshots,
      MachineScreenshots,
      NetworksScreenshots,
      SoftwareScreenshots,
  };
  return scenes;
}

}  // namespace vex::client::testing
