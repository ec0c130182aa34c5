/*
 * Builds the row of language buttons that the set-up wizards show. A stretch pushes one EN and one
 * FR tool button to the right. Clicking a button calls SetLanguage with the shared settings, which
 * switches every window and stores the choice.
 */
#include "client/shell/windows/language_flags.h"

#include <QToolButton>

#include "client/shell/windows/language.h"

namespace vex::client {

QHBoxLayout* NewLanguageFlags(ClientSettings& settings, QWidget* owner) {
  auto* row = new QHBoxLayout;
  row->addStretch();
  const struct {
    const char* name;
    const char* text;
    int language;
  } flags[] = {{"flagEnglish", "EN", kEnglish}, {"flagFrench", "FR", kFrench}};
  for (const auto& flag : flags) {
    auto* button = new QToolButton(owner);
    button->setObjectName(flag.name);
    button->setText(flag.text);
    // The French tooltip does not go through tr, so it reads in French whatever language is in
    // force, and it is not refreshed when the language changes.
    button->setToolTip(flag.language == kEnglish ? QObject::tr("Change language to English")
                                                 : QString::fromUtf8("Changez la langue à Français"));
    // The settings are captured by reference, so they must outlive every button this row creates.
    QObject::connect(button, &QToolButton::clicked, owner,
                     [&settings, language = flag.language] { SetLanguage(settings, language); });
    row->addWidget(button);
  }
  return row;
}

}  // namespace vex::client
