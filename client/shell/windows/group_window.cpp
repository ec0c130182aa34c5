/*
 * Builds the group record window on RecordWindow: one name field whose edits go straight into the
 * item's GroupName, with GetGroupDA and UpdateGroupsDA handed to the base as the record's fetch
 * and save operations. ShowItem fills and focuses the field from the item, Caption titles the
 * window with the name, and Retranslate sets this window's texts before the base does its own.
 */
#include "client/shell/windows/group_window.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace vex::client {
namespace {

// The first operation fetches one group by its id; the second sends the changes as a binary delta.
// Both report through code.
RecordOperations GroupOperations() {
  return {[](contract::IVexService& service, const std::string& token, std::int32_t id, contract::TResultCode& code) {
            return service.GetGroupDA(token, id, code);
          },
          [](contract::IVexService& service, const std::string& token, const rpc::Binary* delta,
             contract::TResultCode& code) { return service.UpdateGroupsDA(token, delta, code); }};
}

}  // namespace

GroupWindow::GroupWindow(ServerAccess& access, const ResultCheck& check)
    : RecordWindow("frmGroupDetails", access, check, "Groups", GroupOperations()),
      name_caption_(new QLabel),
      name_(new QLineEdit) {
  name_->setObjectName("txtGroupName");
  // 50 matches the size NewItemFields gives GroupName.
  name_->setMaxLength(50);
  auto* page = new QWidget;
  auto* form = new QFormLayout(page);
  form->addRow(name_caption_, name_);
  setCentralWidget(page);
  resize(480, 200);
  connect(name_, &QLineEdit::textEdited, this, [this](const QString& text) { Item().Set("GroupName", text.toStdString()); });
}

GroupWindow* GroupWindow::Open(ServerAccess& access, const ResultCheck& check, std::int32_t id) {
  return OpenItem<GroupWindow>(id, [&] { return new GroupWindow(access, check); });
}

QString GroupWindow::Caption() const {
  // Before a row is loaded there is no name to read, so a default, null value stands in.
  const data::Value& name = Item().Table().RowCount() ? Item().Get("GroupName") : data::Value();
  // A null or empty name gives the generic title, as for a new group before anything is typed.
  return name.IsNull() || name.AsString().empty() ? tr("Group Details") : QString::fromStdString(name.AsString());
}

data::Fields GroupWindow::NewItemFields() const {
  return {{"Id", data::FieldType::kInt32, 0, data::kFieldKey}, {"GroupName", data::FieldType::kString, 50, 0}};
}

void GroupWindow::ShowItem() {
  const data::Value& name = Item().Get("GroupName");
  name_->setText(name.IsNull() ? QString() : QString::fromStdString(name.AsString()));
  name_->setFocus();
  // home(false) moves the cursor to the start without selecting, so a long name shows its
  // beginning.
  name_->home(false);
}

QString GroupWindow::ItemReport() const {
  // Both texts are HTML-escaped, so a name holding < or & prints as it was typed.
  return "<h2>" + tr("Group Details").toHtmlEscaped() + "</h2><p>" + name_->text().toHtmlEscaped() + "</p>";
}

void GroupWindow::Retranslate() {
  name_caption_->setText(tr("Group Name"));
  name_->setToolTip(tr("The name used to refer to this group"));
  RecordWindow::Retranslate();
}

}  // namespace vex::client
