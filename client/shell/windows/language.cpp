#include "client/shell/windows/language.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <memory>

namespace vex::client {
namespace {

const QString kTranslations = QStringLiteral(":/i18n");

struct LanguageInfo {
  Language language;
  const char* suffix;  // of the translation files
  const char* name;
  QLocale::Language locale;
};

constexpr LanguageInfo kLanguages[] = {{kEnglish, "en", "English", QLocale::English},
                                       {kFrench, "fr", "Français", QLocale::French},
                                       {kGerman, "de", "Deutsch", QLocale::German},
                                       {kSpanish, "es", "Español", QLocale::Spanish}};

// Every window family carries its own translation file in the resources.
QStringList TranslationFiles(const LanguageInfo& info) {
  return QDir(kTranslations).entryList({QStringLiteral("*_%1.qm").arg(info.suffix)}, QDir::Files, QDir::Name);
}

const LanguageInfo* InfoOf(int language) {
  for (const LanguageInfo& info : kLanguages)
    if (info.language == language) return &info;
  return nullptr;
}

// Dates, month and day names in the language: the system's own forms when the system speaks it
// (its country's), else the language's main country's. English keeps the plain C forms of a
// system that names no language.
QLocale LocaleOf(const LanguageInfo& info) {
  const QLocale system = QLocale::system();
  if (system.language() == info.locale || (info.language == kEnglish && system.language() == QLocale::C)) return system;
  return QLocale(info.locale);
}

std::unique_ptr<QTranslator> Loaded(const QString& file, const QString& folder = {}) {
  auto translator = std::make_unique<QTranslator>();
  if (!translator->load(file, folder)) return nullptr;
  return translator;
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

// The locale changes first, so that the windows redoing their texts (QEvent::LanguageChange, sent
// when a translator comes or goes) write their dates in the new language too. Widgets follow the
// default locale through QEvent::LocaleChange, the calendars among them.
Language SetLanguage(ClientSettings& settings, int language) {
  static std::vector<std::unique_ptr<QTranslator>> installed;
  const Language chosen = IsOffered(language) ? static_cast<Language>(language) : kEnglish;
  const LanguageInfo& info = *InfoOf(chosen);
  QLocale::setDefault(LocaleOf(info));
  if (QCoreApplication::instance() != nullptr) {
    QEvent change(QEvent::LocaleChange);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
  }
  for (const auto& translator : installed) QCoreApplication::removeTranslator(translator.get());
  installed.clear();
  if (chosen != kEnglish) {
    // Qt's own texts: its dialogs' buttons and captions (file dialogs, print preview).
    if (auto qt =
            Loaded(QStringLiteral("qtbase_%1").arg(info.suffix), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
      installed.push_back(std::move(qt));
    const QDir folder(kTranslations);
    for (const QString& file : TranslationFiles(info))
      if (auto own = Loaded(folder.filePath(file))) installed.push_back(std::move(own));
  }
  for (const auto& translator : installed) QCoreApplication::installTranslator(translator.get());
  settings.WriteInteger("language", chosen);
  return chosen;
}

}  // namespace vex::client
