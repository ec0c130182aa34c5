// The pages of a window chosen through navigation items on its left, with no tabs: for windows
// whose fields are too many for one page (a profile, a user, the system settings).
#pragma once

#include <QWidget>

class QListWidget;
class QStackedWidget;

namespace vex::client {

class NavigatedPages : public QWidget {
  Q_OBJECT
 public:
  explicit NavigatedPages(QWidget* parent = nullptr);

  // A page and its navigation item, whose caption is set apart so that it follows the language.
  void AddPage(QWidget* page);
  void SetCaption(int page, const QString& caption);

  void ShowPage(int page);
  // Shows the page that holds the widget (none when no page does).
  void ShowPageOf(const QWidget* widget);
  int CurrentPage() const;
  QListWidget* Navigation() const { return navigation_; }

 private:
  QListWidget* navigation_;
  QStackedWidget* pages_;
};

}  // namespace vex::client
