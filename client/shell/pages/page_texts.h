// The pages' texts in the translation contexts several of their files share.
#pragma once

#include <QCoreApplication>
#include <QString>

namespace vex::client {

inline QString ListPagesText(const char* text) { return QCoreApplication::translate("ListPages", text); }
inline QString InventoryCommandsText(const char* text) { return QCoreApplication::translate("InventoryCommands", text); }
inline QString NetworksPageText(const char* text) { return QCoreApplication::translate("NetworksPage", text); }

}  // namespace vex::client
