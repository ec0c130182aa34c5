// The client's language for the whole run: English source texts, French from the translation
// the build compiles in. German and Spanish are declared but have no texts.
#pragma once

#include "client/shell/session/client_settings.h"

namespace vex::client {

enum Language { kEnglish = 1, kFrench = 2, kGerman = 3, kSpanish = 4 };

// Switches every window's texts at once and stores the choice as "language".
void SetLanguage(ClientSettings& settings, int language);

}  // namespace vex::client
