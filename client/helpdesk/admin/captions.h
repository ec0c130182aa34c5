// The texts of a window's widgets, each given once as its source text and set again whenever the
// language changes: labels, buttons and check boxes, group boxes, and tool tips.
#pragma once

#include <QWidget>
#include <vector>

namespace vex::client {

class Captions {
 public:
  // `source` is a text of the context "Admin" (marked QT_TRANSLATE_NOOP("Admin", ...)); the
  // widget takes it as its text, or as its title for a group box.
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

}  // namespace vex::client
