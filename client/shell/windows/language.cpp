#include "client/shell/windows/language.h"

#include <QCoreApplication>
#include <QDir>
#include <QTranslator>
#include <memory>

namespace vex::client {
namespace {

const QString kTranslations = QStringLiteral(":/i18n");

struct LanguageInfo {
  Language language;
  const char* suffix;  // of the translation files
  const char* name;
};

constexpr LanguageInfo kLanguages[] = {
    {kEnglish, "en", "English"}, {kFrench, "fr", "Français"}, {kGerman, "de", "Deutsch"}, {kSpanish, "es", "Español"}};

// Every window family carries its own translation file in the resources.
QStringList TranslationFiles(const LanguageInfo& info) {
  return QDir(kTranslations).entryList({QStringLiteral("*_%1.qm").arg(info.suffix)}, QDir::Files, QDir::Name);
}

const LanguageInfo* InfoOf(int language) {
  for (const LanguageInfo& info : kLanguages)
    if (info.language == language) return &info;
  return nullptr;
}

}  // namespace

std::vector<Language> OfferedLanguages() {
  std::vector<Language> offered;
  for (const LanguageInfo& info : kLanguages)
    if (IsOffered(info.language)) offered.push_back(info.language);
  return offered;
}

bool IsOffered(int language) {
  const LanguageInfo* info = InfoOf(language);
  return info != nullptr && (language == kEnglish || !TranslationFiles(*info).isEmpty());
}

QString LanguageName(Language language) { return QString::fromUtf8(InfoOf(language)->name); }

// Installing or removing a translator tells every window (QEvent::LanguageChange).
Language SetLanguage(ClientSettings& settings, int language) {
  static std::vector<std::unique_ptr<QTranslator>> installed;
  for (const auto& translator : installed) QCoreApplication::removeTranslator(translator.get());
  installed.clear();
  const Language chosen = IsOffered(language) ? static_cast<Language>(language) : kEnglish;
  if (chosen != kEnglish) {
    const QDir folder(kTranslations);
    for (const QString& file : TranslationFiles(*InfoOf(chosen))) {
      auto translator = std::make_unique<QTranslator>();
      if (translator->load(folder.filePath(file))) installed.push_back(std::move(translator));
    }
  }
  for (const auto& translator : installed) QCoreApplication::installTranslator(translator.get());
  settings.WriteInteger("language", chosen);
  return chosen;
}

}  // namespace vex::client
