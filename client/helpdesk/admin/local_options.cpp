#include "client/helpdesk/admin/local_options.h"

#include "client/shell/windows/file_dialogs.h"

namespace vex::client {
namespace {

const QString kPollServer = QStringLiteral("Poll Server");
const QString kPollInterval = QStringLiteral("Poll Server Interval");
const QString kAlertSound = QStringLiteral("Mail Alert Sound");
const QString kSaveGrids = QStringLiteral("Save Grid Customizations");

}  // namespace

LocalOptions ReadLocalOptions(const ClientSettings& settings) {
  const LocalOptions defaults;
  return {settings.ReadBool(kPollServer, defaults.poll_server),
          settings.ReadInteger(kPollInterval, defaults.poll_interval),
          settings.ReadString(kAlertSound, defaults.alert_sound),
          settings.ReadBool(kSaveGrids, defaults.save_grid_customizations),
          settings.ReadBool(kOldStyleDialogs, defaults.old_style_dialogs)};
}

void WriteLocalOptions(ClientSettings& settings, const LocalOptions& options) {
  settings.WriteBool(kPollServer, options.poll_server);
  settings.WriteInteger(kPollInterval, options.poll_interval);
  settings.WriteString(kAlertSound, options.alert_sound);
  settings.WriteBool(kSaveGrids, options.save_grid_customizations);
  settings.WriteBool(kOldStyleDialogs, options.old_style_dialogs);
}

}  // namespace vex::client
