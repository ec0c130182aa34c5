// The texts a window shows, kept with the widgets that show them so that a change of the client's
// language sets them all again: captions, group titles, command texts and their hints.
#pragma once

#include <QString>
#include <functional>
#include <vector>

class QAction;
class QGroupBox;
class QLabel;
class QWidget;

namespace vex::client {

class Captions {
 public:
  // `context` is the translation context of every source text given.
  explicit Captions(const char* context) : context_(context) {}

  QString Tr(const char* source) const;

  // A new label showing the text.
  QLabel* Label(const char* source);
  QGroupBox* Group(const char* source);
  // Text (and hint) of an existing widget or command; `set` writes a text to whatever shows it.
  void Add(std::function<void(const QString&)> set, const char* source);
  void Add(QAction* action, const char* text, const char* hint = nullptr);
  void Add(QLabel* label, const char* source);
  void AddHint(QWidget* widget, const char* hint);

  // Every text again, in the client's language.
  void Retranslate() const;

 private:
  const char* context_;
  std::vector<std::pair<std::function<void(const QString&)>, const char*>> texts_;
};

}  // namespace vex::client
