/*
 * Seeds the served catalog with a small category tree, then builds three list widgets and hands
 * each to `save` under a name. The first is a filter builder over the help call list's fields,
 * holding an AND group with a nested OR group. The second is a category tree filled from the
 * server's categories. The third is a reference list filled from a local five-row table. Each
 * server list is loaded with EnsureLoaded before its table's fields or rows are read.
 */
#include "client/shell/listviews/tests/list_screenshots.h"

#include "client/shell/lists/deskhub_lists.h"
#include "client/shell/listviews/category_tree_view.h"
#include "client/shell/listviews/filter_builder_dialog.h"
#include "client/shell/listviews/reference_list_view.h"
#include "server/service/tests/support/test_cluster.h"

namespace vex::client::testing {

namespace {

void AddSamples(const std::string& catalog) {
  using service::testing::QueryValue;
  // Each insert returns the new row's Id as text. Later inserts splice that text into their SQL as
  // ParentId, which nests Printers and Laptops under Hardware, Toner and paper under Printers, and
  // Office suite under Software.
  const std::string hardware = QueryValue(catalog, "INSERT INTO qmCategories (Category) VALUES ('Hardware') RETURNING Id");
  const std::string software = QueryValue(catalog, "INSERT INTO qmCategories (Category) VALUES ('Software') RETURNING Id");
  const std::string printers = QueryValue(
      catalog, "INSERT INTO qmCategories (ParentId, Category) VALUES (" + hardware + ", 'Printers') RETURNING Id");
  QueryValue(catalog, "INSERT INTO qmCategories (ParentId, Category) VALUES (" + printers + ", 'Toner and paper') RETURNING Id");
  QueryValue(catalog, "INSERT INTO qmCategories (ParentId, Category) VALUES (" + hardware + ", 'Laptops') RETURNING Id");
  QueryValue(catalog, "INSERT INTO qmCategories (ParentId, Category) VALUES (" + software + ", 'Office suite') RETURNING Id");
}

}  // namespace

void SaveListScreenshots(ServedServer& server, ClientDesk& desk, const ResultCheck& check,
                         const std::function<void(QWidget&, const QString&)>& save) {
  AddSamples(server.Catalog());
  DeskhubLists lists(desk.access, check);
  // Set on the selections before any list is asked to load.
  lists.selections.helpcall_activity = contract::TActivityFilter::aftAll;

  ServerList& calls = lists.List("refHelpcalls");
  // Loaded first so that GetFields has the help call table's fields to offer the builder.
  calls.Subscriber().EnsureLoaded();
  FilterBuilderDialog builder(
      calls.Model().Table().GetFields(),
      FilterNode::Group(FilterJoin::kAnd,
                        {FilterNode::Condition("Subject", data::FieldType::kString, FilterOperator::kLike, {"%printer%"}),
                         FilterNode::Group(FilterJoin::kOr,
                                           {FilterNode::Condition("Priority", data::FieldType::kInt32, FilterOperator::kInList, {1, 2}),
                                            FilterNode::Condition("DateOpened", data::FieldType::kDateTime, FilterOperator::kThisWeek)})}));
  save(builder, "filter-builder");

  ServerList& categories = lists.List("refCategories");
  categories.Subscriber().EnsureLoaded();
  CategoryTreeView tree;
  tree.resize(260, 220);
  // The tree reads the loaded table, so the load above must come first.
  tree.LoadTree(&categories.Model().Table());
  save(tree, "category-tree");

  data::Dataset references{"References",
                           {{"RefId", data::FieldType::kInt32, 0, 0},
                            {"RefType", data::FieldType::kString, 30, 0},
                            {"Description", data::FieldType::kString, 255, 0}},
                           {{12, "qmMachines", "FRONTDESK-PC"},
                            {3, "qmNetworks", "Head office LAN"},
                            {77, "qmPNPDevices", "HP LaserJet 4250"},
                            {91, "qmMachinesSoftware", "Office suite 2021"},
                            {5, "qmHelpcalls", "Helpcall 5: Printer offline"}}};
  data::ClientTable table("References");
  table.Load(references);
  // None of the five sample rows is of the owner's type qmTasks, so none is left out as the
  // owner's own kind.
  ReferenceListView view("qmTasks");
  view.resize(300, 140);
  view.Reload(&table);
  save(view, "reference-list");
}

}  // namespace vex::client::testing
