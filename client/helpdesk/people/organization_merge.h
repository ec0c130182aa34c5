// Merging organisations: the Organization Merge Wizard asks which organisation the others go
// into; the server then moves every reference to the others onto it and deletes them.
#pragma once

#include <QDialog>
#include <optional>
#include <vector>

#include "client/shell/lists/desk.h"

namespace vex::client {

class ListLookupBox;

class OrganizationMergeWizard : public QDialog {
  Q_OBJECT
 public:
  // `merged`: the organisations to merge into the one chosen.
  explicit OrganizationMergeWizard(Desk& desk, std::vector<std::int32_t> merged = {}, QWidget* parent = nullptr);

  // The organisation chosen with OK; none for Cancel.
  static std::optional<std::int32_t> Execute(Desk& desk, const std::vector<std::int32_t>& merged,
                                             QWidget* parent = nullptr);

  ListLookupBox* Target() const { return target_; }

 private:
  // Without a choice, or with the only organisation merged chosen as the one to keep, the wizard
  // says what it needs and stays.
  void Accept();

  std::vector<std::int32_t> merged_;
  ListLookupBox* target_;
};

// Merges the organisations into the one the user chooses in the wizard (the chosen one among them
// stays as it is), then the lists that show organisations reload with "Getting organizations". An
// empty list is told and merges nothing; false when nothing was merged.
bool MergeOrganizations(Desk& desk, const std::vector<std::int32_t>& ids, QWidget* parent = nullptr);

}  // namespace vex::client
