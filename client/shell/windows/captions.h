// The texts a window shows, kept with the widgets that show them so that a change of the client's
// language sets them all again: labels, buttons, group titles, command texts and their hints.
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
  // The widget takes the text (a label's or button's text, a group box's title), or the hint as
  // its tool tip; the widget is handed back.
  template <class Widget>
  Widget* Text(Widget* widget, const char* source) {
    AddWidgetText(widget, source);
    return widget;
  }
  template <class Widget>
  Widget* Hint(Widget* widget, const char* source) {
    AddHint(widget, source);
    return widget;
  }

  // Every text again, in the client's language.
  void Retranslate() const;

 private:
  void AddWidgetText(QWidget* widget, const char* source);

  const char* context_;
  std::vector<std::pair<std::function<void(const QString&)>, const char*>> texts_;
};

}  // namespace vex::client
