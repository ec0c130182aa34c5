/*
 * Shows a modal dialog for building a recipient list: addresses picked from a paged address book
 * grid are copied into a side list that the caller gets back as one text value. The constructor
 * seeds the side list by splitting the starting text. The constructor also wires the Add and
 * Remove buttons and row activation to the two list edits. The first showEvent triggers loading of
 * the book, and Execute runs the dialog and returns the joined list only when the user accepts.
 */
#include "client/helpdesk/mail/address_picker.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>
#include <set>

#include "client/helpdesk/mail/message_rules.h"
#include "client/shell/listviews/list_grid.h"
#include "client/shell/listviews/paging_bar.h"
#include "client/shell/windows/help_topics.h"
#include "client/shell/windows/window_placement.h"

namespace vex::client {

AddressPicker::AddressPicker(Desk& desk, const QString& addresses, QWidget* parent)
    : QDialog(parent),
      desk_(desk),
      book_(desk.lists.List("refAddressList")),
      prompts_(this, nullptr),
      chosen_(new QListWidget),
      grid_(new ListGrid(book_)),
      paging_(new PagingBar) {
  setObjectName("frmSelectAddress");
  setWindowTitle(tr("Select Addresses"));
  chosen_->setObjectName("lstSelected");
  chosen_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // Each entry that AddressesOf gives for the starting text becomes one row, so a caller's
  // existing recipients appear already chosen.
  chosen_->addItems(AddressesOf(addresses));
  grid_->setObjectName("vwAddresses");
  // Extended selection lets one Add press copy several book rows, since AddSelected walks every
  // selected row.
  grid_->View()->setSelectionMode(QAbstractItemView::ExtendedSelection);
  paging_->SetSubscriber(&book_.Subscriber());
  paging_->SetDataFetchText(tr("Getting address list"));
  paging_->SetNoStatusText(tr("No addresses"));
  // The paging bar fills the three placeholders with the first row, last row and total count.
  paging_->SetStatusText(tr("Rows %1 to %2 of %3 total"));
  book_.Model().SetCaption("FileAs", tr("Filed As"));
  book_.Model().SetCaption("Email", tr("Email"));

  auto* add = new QPushButton(tr("Add >>"));
  add->setObjectName("btnAdd");
  auto* remove = new QPushButton(tr("<< Remove"));
  remove->setObjectName("btnRemove");
  auto* middle = new QVBoxLayout;
  middle->addStretch(1);
  middle->addWidget(add);
  middle->addWidget(remove);
  middle->addStretch(1);
  auto* book = new QVBoxLayout;
  book->addWidget(new QLabel(tr("Address book")));
  book->addWidget(grid_, 1);
  book->addWidget(paging_);
  auto* chosen = new QVBoxLayout;
  chosen->addWidget(new QLabel(tr("Selected addresses")));
  chosen->addWidget(chosen_, 1);
  auto* columns = new QHBoxLayout;
  // Extra width is shared 3:2 between the book and the chosen list, and the button column between
  // them gets none.
  columns->addLayout(book, 3);
  columns->addLayout(middle);
  columns->addLayout(chosen, 2);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help);
  buttons->button(QDialogButtonBox::Ok)->setObjectName("btnOK");
  buttons->button(QDialogButtonBox::Cancel)->setObjectName("btnCancel");
  buttons->button(QDialogButtonBox::Help)->setObjectName("btnHelp");
  buttons->button(QDialogButtonBox::Ok)->setText(tr("OK"));
  buttons->button(QDialogButtonBox::Cancel)->setText(tr("Cancel"));
  buttons->button(QDialogButtonBox::Help)->setText(tr("Help"));
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(columns, 1);
  layout->addWidget(buttons);
  connect(add, &QPushButton::clicked, this, &AddressPicker::AddSelected);
  connect(remove, &QPushButton::clicked, this, &AddressPicker::RemoveSelected);
  // Activating a row adds it just as the Add button does, including the duplicate check.
  connect(grid_, &ListGrid::RowActivated, this, &AddressPicker::AddSelected);
  connect(grid_, &ListGrid::Reloaded, paging_, &PagingBar::UpdateStatus);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(buttons, &QDialogButtonBox::helpRequested, this, [this] { ShowHelpTopic(desk_.access, "ComposingMessages"); });
  resize(800, 500);
  // Centring comes after resize so it uses the final 800 by 500 size.
  CentreOnScreen(*this);
}

std::optional<QString> AddressPicker::Execute(Desk& desk, const QString& addresses, QWidget* parent) {
  AddressPicker picker(desk, addresses, parent);
  // A cancelled dialog gives nullopt rather than an empty string. This keeps it apart from an
  // accepted dialog in which every address was removed.
  if (picker.exec() != QDialog::Accepted) return std::nullopt;
  return picker.Addresses();
}

void AddressPicker::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Loading waits until the dialog is first shown, so building the picker does not fetch the book.
  paging_->EnsureLoaded();
  const ListTableModel& model = book_.Model();
  // Runs after loading over whatever columns the model then reports; a column named Id is hidden
  // and every other column is explicitly shown.
  for (int column = 0; column < model.columnCount(); ++column)
    grid_->View()->setColumnHidden(column, model.FieldName(column) == "Id");
  grid_->View()->header()->setStretchLastSection(true);
}

QString AddressPicker::Addresses() const {
  QStringList addresses;
  for (int row = 0; row < chosen_->count(); ++row) addresses << chosen_->item(row)->text();
  // Rows are joined in their list order, which is the order they were seeded or added.
  return AddressText(addresses);
}

void AddressPicker::AddSelected() {
  const ListTableModel& model = book_.Model();
  for (const int row : grid_->SelectedRows()) {
    const data::Value& email = model.Value(row, "Email");
    // Book rows with no email are skipped, and so are rows whose trimmed email is empty.
    if (email.IsNull()) continue;
    const QString address = QString::fromStdString(email.AsString()).trimmed();
    if (!address.isEmpty() && chosen_->findItems(address, Qt::MatchFixedString).isEmpty()) chosen_->addItem(address);
  }
}

// Deleting a QListWidgetItem also takes it out of its list, so this removes every selected row in
// one step.
void AddressPicker::RemoveSelected() { qDeleteAll(chosen_->selectedItems()); }

}  // namespace vex::client
