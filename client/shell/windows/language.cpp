#include "client/shell/windows/language.h"

#include <QCoreApplication>
#include <QDir>
#include <QTranslator>
#include <memory>
#include <vector>

namespace vex::client {
namespace {

// Every window family carries its own translation file in the resources; all of the language's
// files are loaded.
std::vector<std::unique_ptr<QTranslator>> LoadTranslations(const QString& suffix) {
  std::vector<std::unique_ptr<QTranslator>> loaded;
  const QDir folder(QStringLiteral(":/i18n"));
  for (const QString& file : folder.entryList({"*_" + suffix + ".qm"}, QDir::Files, QDir::Name)) {
    auto translator = std::make_unique<QTranslator>();
    if (translator->load(folder.filePath(file))) loaded.push_back(std::move(translator));
  }
  return loaded;
}

}  // namespace

// Installing or removing a translator tells every window (QEvent::LanguageChange).
void SetLanguage(ClientSettings& settings, int language) {
  static std::vector<std::unique_ptr<QTranslator>> installed;
  for (const auto& translator : installed) QCoreApplication::removeTranslator(translator.get());
  installed.clear();
  if (language == kFrench) installed = LoadTranslations(QStringLiteral("fr"));
  for (const auto& translator : installed) QCoreApplication::installTranslator(translator.get());
  settings.WriteInteger("language", language);
}

}  // namespace vex::client
