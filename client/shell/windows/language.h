// The client's language for the whole run: English source texts, and each other language whose
// translations the build compiled in (French today; German and Spanish are declared but have
// none, so they are not offered).
#pragma once

#include <QString>
#include <vector>

#include "client/shell/session/client_settings.h"

namespace vex::client {

enum Language { kEnglish = 1, kFrench = 2, kGerman = 3, kSpanish = 4 };

// English and every language with translations, in their order.
std::vector<Language> OfferedLanguages();
bool IsOffered(int language);

// The language's own name ("Français").
QString LanguageName(Language language);

// Switches the whole program at once: every window's texts, Qt's own (its dialogs and buttons)
// and the locale that writes and reads dates, month and day names; stores the choice as
// "language". A language that is not offered falls back to English, which is then stored;
// answers the language in force.
Language SetLanguage(ClientSettings& settings, int language);

}  // namespace vex::client
