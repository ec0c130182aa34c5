// The address picker of the composer's To, CC and BCC fields: the field's valid addresses in a
// list, the address book (contacts and organisations with a mail address) paged beside it; Add
// or a double click takes the chosen rows' addresses, Remove drops the chosen entries.
#pragma once

#include <QDialog>
#include <optional>

#include "client/shell/lists/desk.h"
#include "client/shell/windows/dialog_prompts.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace vex::client {

class ListGrid;
class PagingBar;

class AddressPicker : public QDialog {
  Q_OBJECT

 public:
  // The addresses chosen from the field's text, as the field holds them; none when cancelled.
  static std::optional<QString> Execute(Desk& desk, const QString& addresses, QWidget* parent = nullptr);

  AddressPicker(Desk& desk, const QString& addresses, QWidget* parent = nullptr);

  QString Addresses() const;
  ListGrid& Grid() const { return *grid_; }
  // The mail addresses of the grid's selected rows join the list, each once.
  void AddSelected();
  void RemoveSelected();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  Desk& desk_;
  ServerList& book_;
  DialogPrompts prompts_;
  QListWidget* chosen_;
  ListGrid* grid_;
  PagingBar* paging_;
};

}  // namespace vex::client
