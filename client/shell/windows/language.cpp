#include "client/shell/windows/language.h"

#include <QCoreApplication>
#include <QTranslator>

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
    french = new QTranslator;
    if (french->load(QStringLiteral(":/i18n/vexdeskhub_fr.qm"))) QCoreApplication::installTranslator(french);
  }
  settings.WriteInteger("language", language);
}

}  // namespace vex::client
