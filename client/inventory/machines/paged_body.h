// A window's pages chosen from a navigation bar on its left (the pages show no tabs); each page
// is built on its first visit, so a window opens with only its first page made.
#pragma once

#include <QWidget>
#include <functional>
#include <vector>

#include "client/shell/windows/captions.h"

class QListWidget;
class QStackedWidget;

namespace vex::client {

class PagedBody : public QWidget {
  Q_OBJECT
 public:
  // The navigation items' texts join the captions.
  explicit PagedBody(Captions& captions, QWidget* parent = nullptr);

  // A page and its navigation item; its number.
  int AddPage(const char* name, const char* caption, std::function<QWidget*()> build);
  // A hidden page's navigation item is hidden; going to it does nothing.
  void SetPageVisible(int page, bool visible);
  bool IsPageVisible(int page) const;
  // Builds the page on its first visit; what the build raises (a list that could not be loaded)
  // goes on, the page shown and the navigation as they were.
  void GoTo(int page);
  int Current() const { return current_; }
  // The page once built; null before its first visit.
  QWidget* Built(int page) const;
  // Builds the page when it is not built yet.
  QWidget* Page(int page);

 signals:
  void PageChanged(int page);

 private:
  // Wide enough for the longest navigation text in the client's language.
  void FitNavigation();

  struct Entry {
    std::function<QWidget*()> build;
    QWidget* page = nullptr;
  };
  Captions& captions_;
  QListWidget* navigation_;
  QStackedWidget* stack_;
  std::vector<Entry> pages_;
  int current_ = -1;
};

// A page of caption and editor rows that scrolls when the window is small.
QWidget* Scrolled(QWidget* content);

}  // namespace vex::client
