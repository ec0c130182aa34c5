// The group window: a group's name, renamed and saved, and its members listed page by page as the
// server orders and filters them; a member opens in his user window. New groups are made by the
// New Group window, which Save and New opens.
#pragma once

#include <memory>

#include "client/shell/lists/desk.h"
#include "client/shell/lists/list_state_settings.h"
#include "client/shell/windows/record_window.h"

class QLabel;
class QLineEdit;

namespace vex::client {

class ListGrid;
class PagingBar;
class ServerList;

class GroupWindow : public RecordWindow {
  Q_OBJECT
 public:
  GroupWindow(Desk& desk, std::int32_t id);
  ~GroupWindow() override;

  // The group's window, or its open one brought forward (null then).
  static GroupWindow* Open(Desk& desk, std::int32_t id);

  ServerList& Members() const { return *members_; }
  ListGrid* MemberGrid() const { return grid_; }
  PagingBar* MemberPaging() const { return paging_; }

 protected:
  QString Caption() const override;
  data::Fields NewItemFields() const override;
  void ShowItem() override;
  bool SaveItem() override;
  void OpenNewItem() override;
  QString ItemReport() const override;
  QString HelpTopic() const override { return "Groupdetails"; }
  void Retranslate() override;

 private:
  // The grid shows the members' id, user name and name only.
  void ShowMemberColumns();
  void DeleteGroup();
  void GroupsChanged();

  Desk& desk_;
  ListStateSettings member_state_;
  std::unique_ptr<ServerList> members_;
  QLabel* name_caption_;
  QLineEdit* name_;
  ListGrid* grid_;
  PagingBar* paging_;
};

}  // namespace vex::client
