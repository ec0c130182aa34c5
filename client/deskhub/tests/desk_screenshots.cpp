#include "client/deskhub/tests/desk_screenshots.h"

#include "client/helpdesk/admin/tests/admin_screenshots.h"
#include "client/helpdesk/htmleditor/tests/htmleditor_screenshots.h"
#include "client/shell/pages/tests/page_screenshots.h"

namespace vex::client::testing {

// A family's scenes are one line here.
const std::vector<std::function<void(ScreenshotSession&)>>& DeskScreenshotScenes() {
  static const std::vector<std::function<void(ScreenshotSession&)>> scenes = {
      ShellScreenshots,
      PageScreenshots,
      AdminScreenshots,
      HtmlEditorScreenshots,
  };
  return scenes;
}

}  // namespace vex::client::testing
