/*
 * Keeps each translatable text paired with a setter that writes it to its widget or command. Every
 * Add applies the text at once and records the pair; Retranslate replays all pairs with fresh
 * translations. Only the source pointers are stored, so they must outlive the Captions object, as
 * string literals do.
 */
#include "client/shell/windows/captions.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>

#include "client/shell/session/prompts.h"

namespace vex::client {

QString Captions::Tr(const char* source) const { return client::Text(context_, source); }

QLabel* Captions::Label(const char* source) {
  auto* label = new QLabel;
  Add(label, source);
  return label;
}

QGroupBox* Captions::Group(const char* source) {
  auto* group = new QGroupBox;
  Add([group](const QString& text) { group->setTitle(text); }, source);
  return group;
}

void Captions::Add(std::function<void(const QString&)> set, const char* source) {
  set(Tr(source));
  texts_.emplace_back(std::move(set), source);
}

void Captions::Add(QAction* action, const char* text, const char* hint) {
  Add([action](const QString& shown) { action->setText(shown); }, text);
  if (hint != nullptr) Add([action](const QString& shown) { action->setToolTip(shown); }, hint);
}

void Captions::Add(QLabel* label, const char* source) {
  Add([label](const QString& text) { label->setText(text); }, source);
}

void Captions::AddHint(QWidget* widget, const char* hint) {
  Add([widget](const QString& text) { widget->setToolTip(text); }, hint);
}

void Captions::AddWidgetText(QWidget* widget, const char* source) {
  Add(
      [widget](const QString& text) {
        // A widget that is none of these three kinds silently receives nothing, now and on every
        // retranslation.
        if (auto* label = qobject_cast<QLabel*>(widget))
          label->setText(text);
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
          button->setText(text);
        else if (auto* group = qobject_cast<QGroupBox*>(widget))
          group->setTitle(text);
      },
      source);
}

void Captions::Retranslate() const {
  // Each setter captures a raw pointer, so every registered widget or action must still exist when
  // this runs.
  for (const auto& [set, source] : texts_) set(Tr(source));
}

}  // namespace vex::client
