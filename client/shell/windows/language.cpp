#include "client/shell/windows/language.h"

#include <QCoreApplication>
#include <QTranslator>

// The translations are a resource of this static library: nothing else makes the linker keep it.
static void LoadTranslationResource() { Q_INIT_RESOURCE(vex_client_windows_translations); }

namespace vex::client {

// Installing or removing a translator tells every window (QEvent::LanguageChange).
void SetLanguage(ClientSettings& settings, int language) {
  static QTranslator* french = nullptr;
  if (french != nullptr) {
    QCoreApplication::removeTranslator(french);
    delete french;
    french = nullptr;
  }
  if (language == kFrench) {
    LoadTranslationResource();
    french = new QTranslator;
    if (french->load(QStringLiteral(":/i18n/vexdeskhub_fr.qm"))) QCoreApplication::installTranslator(french);
  }
  settings.WriteInteger("language", language);
}

}  // namespace vex::client
