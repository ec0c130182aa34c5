// The filter builder: the list's filter as a tree of groups (each joining its items with and, or,
// and not, or not) and conditions (a field, an operator of every kind the server reads and its
// values), edited in place; OK gives the tree when every condition can be sent.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QTreeWidget>

#include "client/shell/lists/grid_filter.h"
#include "vex/data/dataset.h"

namespace vex::client {

class FilterBuilderDialog : public QDialog {
  Q_OBJECT

 public:
  // The fields offered, each under its caption (its name where `captions` has none).
  FilterBuilderDialog(data::Fields fields, const FilterNode& filter, QWidget* parent = nullptr, QStringList captions = {});

  // The tree as edited; raises FilterInputError for a value that does not fit its field.
  FilterNode Filter() const;
  QTreeWidget* Tree() const { return tree_; }

  // Under the selected group (or the selected condition's group).
  QTreeWidgetItem* AddCondition(const std::string& field = {}, FilterOperator op = FilterOperator::kEqual,
                                const QString& values = {});
  QTreeWidgetItem* AddGroup(FilterJoin join = FilterJoin::kAnd);
  void RemoveSelected();

  void accept() override;

 private:
  QTreeWidgetItem* Add(QTreeWidgetItem* parent, const FilterNode& node);
  QTreeWidgetItem* SelectedGroup() const;
  FilterNode NodeOf(QTreeWidgetItem* item) const;
  // The field as the list's column names it.
  QString Caption(const std::string& field) const;
  // Why the filter cannot be sent, naming the column; empty when it can.
  QString Refusal(const FilterNode& node) const;

  data::Fields fields_;
  QStringList captions_;
  QTreeWidget* tree_;
  QLabel* error_;
};

}  // namespace vex::client
