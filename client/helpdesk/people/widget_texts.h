// The texts of a window's widgets in the family's translation context "People", each given once
// as its source text and set again whenever the language changes: labels, buttons, check boxes
// and group boxes take it as their text or title, and hints as their tool tips.
#pragma once

#include <QLabel>
#include <QWidget>
#include <vector>

namespace vex::client {

class WidgetTexts {
 public:
  // `source` is marked QT_TRANSLATE_NOOP("People", ...).
  template <class Widget>
  Widget* Text(Widget* widget, const char* source) {
    entries_.push_back({widget, source, false});
    return widget;
  }
  template <class Widget>
  Widget* Hint(Widget* widget, const char* source) {
    entries_.push_back({widget, source, true});
    return widget;
  }

  void Retranslate() const;

 private:
  struct Entry {
    QWidget* widget;
    const char* source;
    bool hint;
  };
  std::vector<Entry> entries_;
};

// A text of the context "People" in the client's language.
QString PeopleText(const char* source);

// The bold heading at the top of a window's page ("Contact Details", "Share Task").
QLabel* NewHeading();

// A hint above a page's fields: the information picture beside the text, which wraps.
QWidget* NewHint(QLabel* text);

}  // namespace vex::client
