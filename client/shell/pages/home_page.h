// The home page: the day's counters of the user's modules, each a link to its list with a
// fitting filter, a quick contact search, links to help, the printable "VEX Today" summary, and
// for a user who only administers the system a hint on how to start.
#pragma once

#include <QWidget>
#include <map>

#include "client/shell/windows/main_window.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPrinter;

namespace vex::client {

class ListPage;

class HomePage : public QWidget {
  Q_OBJECT

 public:
  // The pages its links lead to; all outlive it.
  HomePage(MainWindow& window, std::map<DeskhubPage, ListPage*> pages);

  MainWindow::PageContent Content();

  // The counters asked from the server, then the sections the user's rights show.
  void CheckHome();
  void RefreshHome();
  QLabel* Counter(const QString& name) const;
  QLineEdit* ContactSearch() const { return search_; }
  // The contacts whose File As holds the text, on the Contacts page.
  void SearchContacts(const QString& text);
  // A counter's or caption's link ("tasks", "helpcalls", "appointments", ...).
  void FollowLink(const QString& link);

  QString Report() const;
  void PrintTo(QPrinter& printer) const;

 protected:
  void changeEvent(QEvent* event) override;

 private:
  struct Section {
    QGroupBox* box;
    lib::ModuleSet modules;
  };
  QGroupBox* AddSection(const char* name, lib::ModuleSet modules);
  void AddCounter(QGroupBox* box, const char* name, const char* link);
  void AddLink(QGroupBox* box, const char* name, const char* link);
  void ShowCounters();
  void ShowSections();
  void Retranslate();
  bool Holds(lib::ModuleSet modules) const;
  bool AdminOnly() const;

  MainWindow& window_;
  std::map<DeskhubPage, ListPage*> pages_;
  std::vector<Section> sections_;
  std::map<QString, QLabel*> counters_;
  std::map<QString, QLabel*> captions_;  // by name: the English text they translate
  QLineEdit* search_;
  QGroupBox* admin_hint_;
  QLabel* admin_text_;
  QAction* print_;
  QAction* preview_;
  QAction* refresh_;
};

}  // namespace vex::client
