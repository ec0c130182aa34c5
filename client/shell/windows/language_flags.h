// The row of language buttons the set-up wizards show: English and French (German and Spanish
// have no texts, so their buttons stay hidden).
#pragma once

#include <QHBoxLayout>

#include "client/shell/session/client_settings.h"

namespace vex::client {

// A row with one button per language with texts; a click switches the whole client.
QHBoxLayout* NewLanguageFlags(ClientSettings& settings, QWidget* owner);

}  // namespace vex::client
