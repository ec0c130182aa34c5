/*
 * Builds the shared fixture for the page tests. One served server per suite gets the sample desk
 * and a written initial password. OpenWindow then builds each test's chain in a set order: client,
 * prompts, result check, logon, desk, then the main window. Page and Visit find a list page by its
 * object name. The free helpers read a grid's header and model, and drive clicks and the field
 * chooser as a user would.
 */
#include "client/shell/pages/tests/page_fixture.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "client/shell/listviews/field_chooser_dialog.h"
#include "client/shell/pages/tests/sample_desk.h"
#include "client/shell/session/logon_attempt.h"
#include "client/shell/windows/tests/modal_answers.h"
#include "server/service/core/service_settings.h"
#include "server/service/tests/support/service_conversation.h"
#include "server/service/tests/support/test_cluster.h"
#include "vex/lib/paths.h"

namespace vex::client::testing {

// Declaring subscriber_ before load_ makes it bound first, so load_ can copy the list's existing
// refresh callback. The new callback counts, then runs that copy, so the list still loads.
LoadCounter::LoadCounter(ServerList& list) : subscriber_(list.Subscriber()), load_(subscriber_.on_refresh) {
  subscriber_.on_refresh = [this] {
    ++count_;
    load_();
  };
}

// Putting the saved callback back means the list never calls a lambda that holds a dead this.
LoadCounter::~LoadCounter() { subscriber_.on_refresh = load_; }

void PageTest::SetUpTestSuite() {
  server_ = new ServedServer;
  AddSampleDesk(server_->Catalog());
  // With the initial password written into the server's settings.ini, users from AddUser can log
  // on with kInitialPassword.
  setting::WriteSetting(SettingsFile(lib::WithTrailingSlash(server_->Folder().Path()) + "settings.ini"),
                        service::kInitialPassword, service::testing::kInitialPasswordForTests);
}

void PageTest::TearDownTestSuite() {
  // Nulling the pointer lets the next suite's SetUpTestSuite start a fresh server.
  delete server_;
  server_ = nullptr;
}

void PageTest::AddUser(const std::string& name, std::initializer_list<contract::TModuleCode> rights) {
  service::testing::CreateUser(server_->Service(), server_->AdminToken(), name, rights);
}

std::string PageTest::Sql(const std::string& sql) { return service::testing::QueryValue(server_->Catalog(), sql); }

void PageTest::OpenWindow(const std::string& user, const std::string& password,
                          const std::function<void(ClientSettings&)>& settings) {
  // A window opened before goes first: its threads call on the desk and the client it was made on.
  window_.reset();
  // The desk holds the client's access, so it must go before client_ is replaced.
  desk_.reset();
  client_ = std::make_unique<ClientDesk>(server_->Address());
  // Settings are applied before the logon, so the logon and the desk see them.
  if (settings) settings(client_->settings);
  prompts_ = std::make_unique<DialogPrompts>(nullptr, nullptr);
  // The check's lambda reads relogon_ on each call, so a test can set it after OpenWindow;
  // clearing it drops the previous test's callback.
  relogon_ = nullptr;
  check_ = std::make_unique<ResultCheck>(*prompts_, [this] {
    if (relogon_) relogon_();
  });
  // ASSERT_TRUE returns from this void method on failure, leaving desk_ and window_ empty.
  ASSERT_TRUE(LogonAttempt(client_->access, *prompts_, DeskhubModules())
                  .Run({QString::fromStdString(server_->Address()), QString::fromStdString(user),
                        QString::fromStdString(password), false}));
  desk_ = std::make_unique<Desk>(client_->access, *check_, *prompts_);
  window_ = MakeDeskhubWindow(*desk_);
  window_->resize(1200, 700);
  window_->show();
}

ListPage& PageTest::Page(DeskhubPage page) const {
  // The list page's object name is the page's name followed by "List".
  auto* found = window_->findChild<ListPage*>(QString(PageOf(page).name) + "List");
  if (found == nullptr) throw std::logic_error("no list page");
  return *found;
}

ListPage& PageTest::Visit(DeskhubPage page) {
  window_->GoTo(page);
  return Page(page);
}

QStringList ShownCaptions(const ListGrid& grid) {
  const QHeaderView* header = grid.View()->header();
  QStringList captions;
  for (int visual = 0; visual < header->count(); ++visual) {
    // Header sections can be moved: if the user drags logical column 2 to the front, visual 0 maps
    // to logical 2.
    const int logical = header->logicalIndex(visual);
    if (!header->isSectionHidden(logical)) captions << grid.View()->model()->headerData(logical, Qt::Horizontal).toString();
  }
  return captions;
}

QStringList ColumnTexts(ListGrid& grid, const QString& field) {
  const int column = grid.List().Model().FieldColumn(field.toStdString());
  QStringList texts;
  for (int row = 0; row < grid.List().Model().rowCount(); ++row) texts << grid.Rows().CellText(grid.Rows().IndexOfRow(row, column));
  return texts;
}

std::string Keys(ListGrid& grid) {
  std::string keys;
  const ListTableModel& model = grid.List().Model();
  for (int row = 0; row < model.rowCount(); ++row) {
    // The comma goes before each key but the first, so keys 3 and 7 give "3,7".
    if (!keys.empty()) keys += ",";
    keys += std::to_string(model.Value(row, grid.List().Definition().key_field).AsInt32());
  }
  return keys;
}

void ClickRow(ListGrid& grid, int row) {
  const QHeaderView* header = grid.View()->header();
  int visual = 0;
  while (visual < header->count() && header->isSectionHidden(header->logicalIndex(visual))) ++visual;
  const QModelIndex cell = grid.Rows().IndexOfRow(row, header->logicalIndex(visual));
  QTest::mouseClick(grid.View()->viewport(), Qt::LeftButton, {}, grid.View()->visualRect(cell).center());
}

bool ShowColumnsWithTheFieldChooser(MainWindow& window, const QStringList& captions, bool shown) {
  ModalAnswers answers;
  // The queued answer runs when the modal chooser opens. It sets the check state of each item
  // whose text is in captions, then clicks OK.
  answers.Then([&](QWidget* chooser) {
    const QListWidget* fields = static_cast<FieldChooserDialog*>(chooser)->Fields();
    for (int i = 0; i < fields->count(); ++i)
      if (captions.contains(fields->item(i)->text()))
        fields->item(i)->setCheckState(shown ? Qt::Checked : Qt::Unchecked);
    chooser->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  });
  window.Command("actFieldChooser")->trigger();
  // No answer left pending means the chooser opened and consumed it.
  return answers.Pending() == 0;
}

}  // namespace vex::client::testing
