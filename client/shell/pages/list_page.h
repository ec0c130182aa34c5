// A list page of the main window made from its descriptor: its grids (one shown at a time) over
// the desk's lists with the paging bar, the owner and activity filter where it has one, and its
// commands (Print, Preview, Refresh, Delete, Preview Details) with the grid's pop-up menu. A double
// click opens the row's window through the desk's window openers, a link cell follows its link,
// and the grids keep their layouts in the user's settings.
#pragma once

#include <QWidget>
#include <memory>
#include <vector>

#include "client/shell/listviews/list_grid.h"
#include "client/shell/listviews/paging_bar.h"
#include "client/shell/pages/list_page_descriptor.h"
#include "client/shell/windows/main_window.h"

class QComboBox;
class QPrinter;
class QStackedWidget;

namespace vex::client {

class ListPage : public QWidget {
  Q_OBJECT

 public:
  // The descriptor and the window outlive the page.
  ListPage(const PageDescriptor& descriptor, MainWindow& window);

  const PageDescriptor& Descriptor() const { return descriptor_; }
  MainWindow& Window() const { return window_; }
  Desk& TheDesk() const { return window_.TheDesk(); }
  Prompts& WindowPrompts() const { return window_.WindowPrompts(); }

  int ShownGrid() const { return shown_; }
  void ShowGrid(int index);
  ListGrid& Grid(int index) const { return *grids_.at(static_cast<std::size_t>(index)); }
  ListGrid& Grid() const { return Grid(shown_); }
  const GridDescriptor& ShownDescriptor() const { return descriptor_.grids.at(static_cast<std::size_t>(shown_)); }
  PagingBar& Paging() const { return *paging_; }
  // "actPrint", "actPreview", "actRefresh", "actDelete" or "actViewNotes".
  QAction* Command(const char* name) const;
  QComboBox* OwnerBox() const { return owner_; }
  QComboBox* ActivityBox() const { return activity_; }

  // What the main window binds for the page.
  MainWindow::PageContent Content();

  // The shown grid's list, loaded in the fetch frame with the grid's order unless loaded already;
  // true when it loaded now.
  bool LoadShown();
  void FirstLoad();
  // The Refresh command; RefreshShown reloads the shown grid's list alone.
  void Refresh();
  void RefreshShown();
  // The window of the row under the double click, and the window of an item by kind and id,
  // opened under the status text.
  void Open(int row);
  void OpenItem(const std::string& kind, std::int32_t id, const char* status);
  // Delete: the one algorithm of every list (see list_page_commands.cpp).
  void DeleteSelected();
  // Print and Preview of the shown grid's rows.
  QString Report() const;
  void Print(bool preview);
  void PrintTo(QPrinter& printer) const;

  // The action under the hourglass and the status text (a text of the "ListPages" context).
  void WithStatus(const char* status, const std::function<void()>& action);

  // The owner and activity boxes' values stored as the list's filters and the list reloaded
  // (the Filter button); SetSelection does it for given values, and only when they differ.
  void ApplySelection();
  bool SetSelection(int owner, int activity);
  // The boxes show the filters kept (every visit).
  void ShowSelection();

 protected:
  void changeEvent(QEvent* event) override;

 private:
  QWidget* MakeFilterBar();
  void PopUp(ListGrid& grid, const QPoint& point);
  void Retranslate();
  void SaveLayouts();

  const PageDescriptor& descriptor_;
  MainWindow& window_;
  std::vector<ListGrid*> grids_;
  QStackedWidget* stack_;
  PagingBar* paging_;
  QComboBox* owner_ = nullptr;
  QComboBox* activity_ = nullptr;
  std::map<std::string, QAction*> commands_;
  int shown_ = 0;
};

// A delete's follow-up that reloads the page.
void RefreshPage(ListPage& page);

}  // namespace vex::client
