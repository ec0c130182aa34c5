/*
 * Turns the user's Old Style Dialogs setting, off while unset, into the QFileDialog option that
 * forces Qt's own dialog.
 */
#include "client/shell/windows/file_dialogs.h"

namespace vex::client {

QFileDialog::Options FileDialogOptions(const ClientSettings& settings) {
  return settings.ReadBool(kOldStyleDialogs, false) ? QFileDialog::DontUseNativeDialog : QFileDialog::Options();
}

}  // namespace vex::client
