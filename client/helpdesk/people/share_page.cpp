/*
 * Builds and refreshes the Shares page. The option radio buttons sit in one QButtonGroup whose ids
 * are the ShareOption values. Each share row gets its own QButtonGroup of three level buttons
 * whose ids are the levels. ShowOption and ShowShares only check buttons, which emits no
 * idClicked, so only user clicks reach OptionChosen and LevelChosen. ShowShares rebuilds the whole
 * grid each time and keeps the table so Retranslate can rebuild it in the new language.
 */
#include "client/helpdesk/people/share_page.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "client/shell/session/edit_repository.h"

namespace vex::client {
namespace {

constexpr int kLevels = 3;  // 0 Full, 1 Read Only, 2 None

// The level captions come from the "cxAccessLevel" list, so they follow the language only when the
// grid is rebuilt.
QString LevelText(int level) { return EditText(EditRepositoryItem("cxAccessLevel"), level); }

}  // namespace

SharePage::SharePage(const char* heading, const char* owned_by, bool offers_inherited, QWidget* parent)
    : QWidget(parent),
      owner_link_(new QLabel),
      options_(new QGroupBox),
      option_group_(new QButtonGroup(this)),
      public_(new QRadioButton),
      inherited_(new QRadioButton),
      private_(new QRadioButton),
      grid_(new QFrame),
      rows_(new QGridLayout(grid_)) {
  setObjectName("tabShares");
  public_->setObjectName("optPublic");
  inherited_->setObjectName("optInherited");
  private_->setObjectName("optPrivate");
  owner_link_->setObjectName("lblOwner");
  grid_->setObjectName("grdShares");
  texts_.Text(public_, QT_TRANSLATE_NOOP("People", "Public (all users can view and modify)"));
  texts_.Text(inherited_, QT_TRANSLATE_NOOP("People", "Inherited (same as project)"));
  texts_.Text(private_, QT_TRANSLATE_NOOP("People", "Private (use the following permissions)"));
  // Button ids are the ShareOption values, which Option and OptionButton cast back.
  option_group_->addButton(public_, static_cast<int>(ShareOption::kPublic));
  option_group_->addButton(inherited_, static_cast<int>(ShareOption::kInherited));
  option_group_->addButton(private_, static_cast<int>(ShareOption::kPrivate));
  inherited_->setVisible(offers_inherited);
  static_cast<QFrame*>(grid_)->setFrameShape(QFrame::StyledPanel);
  rows_->setColumnStretch(0, 1);

  auto* options_layout = new QVBoxLayout(options_);
  options_layout->addWidget(public_);
  options_layout->addWidget(inherited_);
  options_layout->addWidget(private_);
  options_layout->addWidget(grid_, 1);

  auto* owner_text = texts_.Text(new QLabel, QT_TRANSLATE_NOOP("People",
                                                               "This task has been shared with you by another VEX "
                                                               "Server user. Only the user who created this task can "
                                                               "modify these shares."));
  owner_hint_ = new QWidget;
  auto* owner_layout = new QVBoxLayout(owner_hint_);
  owner_layout->setContentsMargins(0, 0, 0, 0);
  owner_layout->addWidget(NewHint(owner_text));
  auto* owner_line = new QHBoxLayout;
  owner_line->addWidget(texts_.Text(new QLabel, owned_by));
  owner_line->addWidget(owner_link_);
  owner_line->addStretch(1);
  owner_layout->addLayout(owner_line);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(texts_.Text(NewHeading(), heading));
  layout->addWidget(owner_hint_);
  layout->addWidget(options_, 1);

  // The grid's enabled state is updated before the choice is sent on.
  connect(option_group_, &QButtonGroup::idClicked, this, [this](int option) {
    UpdateGrid();
    emit OptionChosen(static_cast<ShareOption>(option));
  });
  // Any link of the label emits OwnerClicked; the href "owner" is not read.
  connect(owner_link_, &QLabel::linkActivated, this, [this] { emit OwnerClicked(); });
}

void SharePage::ShowOption(ShareOption option, bool inherited_offered) {
  inherited_->setVisible(inherited_offered);
  OptionButton(option)->setChecked(true);
  UpdateGrid();
}

ShareOption SharePage::Option() const { return static_cast<ShareOption>(option_group_->checkedId()); }

QRadioButton* SharePage::OptionButton(ShareOption option) const {
  return static_cast<QRadioButton*>(option_group_->button(static_cast<int>(option)));
}

QRadioButton* SharePage::LevelButton(int row, int level) const {
  // levels_.at throws std::out_of_range for a row outside the grid; a level outside 0 to 2 gives a
  // null button.
  return static_cast<QRadioButton*>(levels_.at(static_cast<std::size_t>(row))->button(level));
}

// Only while Private is chosen do the levels count.
void SharePage::UpdateGrid() { grid_->setEnabled(private_->isChecked()); }

void SharePage::ShowShares(const data::ClientTable& shares) {
  // Taking item 0 until none is left empties the grid, the headings and the no-groups label
  // included; each widget is deleted with its layout item.
  while (QLayoutItem* item = rows_->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  // The old level groups are children of grid_, so they are deleted here; otherwise each rebuild
  // would leave them behind.
  for (QButtonGroup* choice : levels_) delete choice;
  levels_.clear();
  // The table is kept for Retranslate, which calls this again.
  shown_ = &shares;
  auto* group_heading = new QLabel(PeopleText(QT_TRANSLATE_NOOP("People", "Group Name")));
  auto* level_heading = new QLabel(PeopleText(QT_TRANSLATE_NOOP("People", "Access Level")));
  for (QLabel* heading : {group_heading, level_heading}) heading->setStyleSheet("font-weight: bold");
  rows_->addWidget(group_heading, 0, 0);
  rows_->addWidget(level_heading, 0, 1, 1, kLevels);
  for (std::size_t row = 0; row < shares.RowCount(); ++row) {
    const data::Value& name = shares.Get(row, "GroupName");
    const data::Value& level = shares.Get(row, "AccessLevel");
    // Grid row 0 holds the headings, so share row r sits on grid row r + 1.
    const int grid_row = static_cast<int>(row) + 1;
    rows_->addWidget(new QLabel(name.IsNull() ? QString() : QString::fromStdString(name.AsString())), grid_row, 0);
    auto* choice = new QButtonGroup(grid_);
    for (int option = 0; option < kLevels; ++option) {
      auto* button = new QRadioButton(LevelText(option));
      choice->addButton(button, option);
      rows_->addWidget(button, grid_row, option + 1);
    }
    // A null level shows as None (2); a level with no button leaves the row unchecked.
    if (QAbstractButton* held = choice->button(level.IsNull() ? 2 : level.AsInt32())) held->setChecked(true);
    connect(choice, &QButtonGroup::idClicked, this,
            [this, grid_row](int chosen) { emit LevelChosen(grid_row - 1, chosen); });
    levels_.push_back(choice);
  }
  if (shares.RowCount() == 0) {
    // The shares offered are the user's own groups: with none, the grid says why it is empty.
    auto* none = new QLabel(PeopleText(QT_TRANSLATE_NOOP(
        "People", "Only the groups you are a member of are offered here, and you are a member of none.")));
    none->setObjectName("lblNoGroups");
    none->setWordWrap(true);
    rows_->addWidget(none, 1, 0, 1, kLevels + 1);
  }
  // The stretch goes below the last row. For example, 3 shares fill rows 1 to 3 and row 4
  // stretches; with none, the label takes row 1 and row 2 stretches.
  rows_->setRowStretch(std::max(static_cast<int>(shares.RowCount()), 1) + 1, 1);
}

void SharePage::ShowOwner(bool may_change, const QString& owner_name) {
  // A user who may not change the shares sees the hint and the owner link; the options are
  // disabled and the grid is hidden.
  owner_hint_->setVisible(!may_change);
  options_->setEnabled(may_change);
  grid_->setVisible(may_change);
  // The name is HTML-escaped, so it shows as plain text inside the link.
  owner_link_->setText("<a href=\"owner\">" + owner_name.toHtmlEscaped() + "</a>");
}

void SharePage::Retranslate() {
  texts_.Retranslate();
  // Rebuilding the grid re-reads the levels from the table and renames the headings and level
  // buttons.
  if (shown_ != nullptr) ShowShares(*shown_);
}

}  // namespace vex::client
