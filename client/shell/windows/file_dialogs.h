// How the client's file dialogs look: Qt's own dialog instead of the desktop's when the user
// chose "Old Style Dialogs" among his local options.
#pragma once

#include <QFileDialog>

#include "client/shell/session/client_settings.h"

namespace vex::client {

// The setting's name, which the profile window writes.
inline constexpr char kOldStyleDialogs[] = "Old Style Dialogs";

// The options a file dialog of the client opens with.
QFileDialog::Options FileDialogOptions(const ClientSettings& settings);

}  // namespace vex::client
