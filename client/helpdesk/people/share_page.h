// The Shares page of the task and project windows: the share options (Public, for a task in a
// project Inherited, Private), the grid of the groups with their access level, which counts
// only while Private is chosen, and for a user who may not change them the owner's hint with a
// link to the owner. Options and levels are written only when the user clicks them, so showing
// the page changes nothing.
#pragma once

#include <QWidget>
#include <vector>

#include "client/helpdesk/people/share_options.h"
#include "client/helpdesk/people/widget_texts.h"

class QButtonGroup;
class QGridLayout;
class QGroupBox;
class QLabel;
class QRadioButton;

namespace vex::client {

class SharePage : public QWidget {
  Q_OBJECT
 public:
  // `heading` and `owned_by` are texts of the context "People" ("Share Task", "Task owned by").
  SharePage(const char* heading, const char* owned_by, bool offers_inherited, QWidget* parent = nullptr);

  // The option checked; Inherited is offered only when `inherited_offered`.
  void ShowOption(ShareOption option, bool inherited_offered);
  ShareOption Option() const;
  // One row per share with its group's name and access level; the table outlives the page.
  void ShowShares(const data::ClientTable& shares);
  // A user who may not change the shares sees the owner's hint in place of the choice.
  void ShowOwner(bool may_change, const QString& owner_name);

  QRadioButton* OptionButton(ShareOption option) const;
  // The level button of a share row: 0 Full, 1 Read Only, 2 None.
  QRadioButton* LevelButton(int row, int level) const;

  void Retranslate();

 signals:
  void OptionChosen(ShareOption option);
  void LevelChosen(int row, int level);
  void OwnerClicked();

 private:
  void UpdateGrid();

  WidgetTexts texts_;
  QWidget* owner_hint_;
  QLabel* owner_link_;
  QGroupBox* options_;
  QButtonGroup* option_group_;
  QRadioButton* public_;
  QRadioButton* inherited_;
  QRadioButton* private_;
  QWidget* grid_;
  QGridLayout* rows_;
  std::vector<QButtonGroup*> levels_;
  const data::ClientTable* shown_ = nullptr;  // the item's, which outlive the page
};

}  // namespace vex::client
