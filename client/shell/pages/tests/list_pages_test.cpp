// The list pages of the program's main window against vexserverd and PostgreSQL: every page
// opens with its captions and value texts; ordering, a built filter and paging each make one
// call and show the rows the same SQL gives; a refresh from the list's speaker shows the new
// total; rows open through the window openers and links; Delete stores the deletion or, refused,
// shows why and keeps the row; Print writes the rows; a column sized by hand keeps its width and one
// the Field Chooser adds shows its caption whole.
#include <QComboBox>
#include <QHeaderView>
#include <QPrinter>
#include <QProcess>
#include <QTest>
#include <QToolButton>
#include <map>

#include "client/shell/listviews/filter_builder_dialog.h"
#include "client/shell/pages/cell_texts.h"
#include "client/shell/pages/folder_tree.h"
#include "client/shell/pages/network_page.h"
#include "client/shell/pages/tests/page_fixture.h"
#include "client/shell/windows/language.h"
#include "client/shell/windows/tests/modal_answers.h"
#include "platform/settings/tests/temp_folder.h"
#include "vex/sysinfo/wmi_error.h"

namespace vex::client::testing {
namespace {

using contract::TModuleCode;

class ListPages : public PageTest {
 protected:
  // The window closed as the user closes it, which keeps the grids' layouts, and the window of the
  // next logon, at 1280 pixels, given the layout of the view.
  void OpenAgainWithTheLayoutOf(const QString& view) {
    window_->close();
    ClientSettings& settings = desk_->access.Settings();
    std::vector<std::pair<QString, QString>> kept;
    for (const char* value : {" Columns", " Groups", " Sized By Hand"}) {
      const QString name = "frmDeskhub " + view + value;
      kept.emplace_back(name, settings.ReadLayoutString(name));
    }
    OpenWindow(kAdmin, kAdminPassword, [&](ClientSettings& next) {
      for (const auto& [name, text] : kept) next.WriteLayoutString(name, text);
    });
    window_->resize(1280, 800);
    QCoreApplication::processEvents();
  }

  // The language the user chooses from the main window's menu ("actLangFrench", "actLangEnglish").
  void ChooseLanguage(const char* command) {
    window_->Command(command)->trigger();
    QCoreApplication::processEvents();
  }

  // A network beside the sample's, without connections until ConnectToLab; it goes, with them, as
  // the test ends.
  void AddLab() {
    sample_ = Sql("SELECT min(Id) FROM qmNetworks");
    lab_ = Sql("INSERT INTO qmNetworks (OwnerId, Description, NetType) SELECT OwnerId, 'Lab', 1 FROM qmNetworks "
               "WHERE Id = " + sample_ + " RETURNING Id");
  }
  // The sample network's machines connected to the lab too, under the remote names that `name`, an
  // expression over the sample's connections, gives them.
  void ConnectToLab(const std::string& name) {
    Sql("INSERT INTO qmNetworkMachines (NetworkId, MachineId, RemoteName, AlertLevel, Status) SELECT " + lab_ +
        ", MachineId, " + name + ", AlertLevel, Status FROM qmNetworkMachines WHERE NetworkId = " + sample_);
  }
  // The program's window at 1280 pixels showing the lab's connections on the Networks page.
  ListGrid& ShowLab() {
    OpenWindow(kAdmin, kAdminPassword, [](ClientSettings& settings) { settings.WriteBool("Suppress Scan Assistant", true); });
    window_->resize(1280, 800);
    window_->GoTo(DeskhubPage::kNetworks);
    auto* page = window_->findChild<NetworksPage*>();
    page->ChooseNode(page->NodeOf(NetworksPage::NodeKind::kNetwork, std::stoi(lab_)));
    QCoreApplication::processEvents();
    return page->Machines().Grid(0);
  }
  void TearDown() override {
    if (lab_.empty()) return;
    Sql("DELETE FROM qmNetworkMachines WHERE NetworkId = " + lab_);
    Sql("DELETE FROM qmNetworks WHERE Id = " + lab_);
  }

  std::string sample_, lab_;
};

TEST_F(ListPages, EveryPageOpensWithItsCaptionsAndRows) {
  OpenWindow();
  for (const PageDescriptor* descriptor : ListPageDescriptors()) {
    ListPage& page = Visit(descriptor->page);
    ASSERT_EQ(window_->CurrentPage(), descriptor->page);
    QStringList wanted;
    for (const GridColumn& column : page.ShownDescriptor().layout.columns)
      if (column.use == ColumnUse::kShown) wanted << QCoreApplication::translate("ListPages", column.caption);
    EXPECT_EQ(ShownCaptions(page.Grid()), wanted) << PageOf(descriptor->page).name;
    EXPECT_GT(page.Grid().List().Model().rowCount(), 0) << PageOf(descriptor->page).name;
  }
}

// What the cells show for coded values: the texts of the value lists, never their numbers.
TEST_F(ListPages, CodedValuesShowTheirTexts) {
  OpenWindow();
  struct Column {
    DeskhubPage page;
    const char* field;
    QStringList some;  // texts among the column's
  } columns[] = {
      {DeskhubPage::kHelpcalls, "Status", {"New", "Assigned", "Awaiting Helpdesk", "Awaiting Customer"}},
      {DeskhubPage::kHelpcalls, "Priority", {"Urgent", "Very High", "Whenever"}},
      {DeskhubPage::kMachines, "AlertStatus", {"OK", "Alert"}},
      {DeskhubPage::kAlerts, "AlertType", {"New device detected", "Missing device"}},
      {DeskhubPage::kSpareParts, "DeviceType", {"Hard Disk", "Network Adapter", "Processor", "Video Controller"}},
      {DeskhubPage::kContacts, "ItemType", {"VEX User", "Contact", "Organization"}},
      {DeskhubPage::kTasks, "Priority", {"High", "Normal"}},
      {DeskhubPage::kMessages, "CallStatus", {"Assigned"}},
      {DeskhubPage::kMiscellany, "Available", {"12", "40"}},
  };
  for (const Column& column : columns) {
    ListPage& page = Visit(column.page);
    const QStringList texts = ColumnTexts(page.Grid(), column.field);
    for (const QString& text : column.some) EXPECT_TRUE(texts.contains(text)) << column.field << ": " << text.toStdString();
  }
  // The network's connections: a status code from the audit, an HRESULT and the link cells.
  desk_->lists.SetNetworkFilter(std::stoi(Sql("SELECT min(Id) FROM qmNetworks")));
  ListPage& networks = Visit(DeskhubPage::kNetworks);
  networks.ShowGrid(0);
  const QStringList statuses = ColumnTexts(networks.Grid(), "Status");
  EXPECT_TRUE(statuses.contains("Access Denied")) << "0x80070005 arrives as a negative number";
  EXPECT_TRUE(statuses.contains("Error inspecting system information"));
  EXPECT_TRUE(statuses.contains("Disconnected"));
  EXPECT_EQ(NetworkStatusText(0x80041002), "WMI Error " + QString::fromStdString(sysinfo::WmiErrorText(sysinfo::HResult(0x80041002))));
  EXPECT_TRUE(NetworkStatusPage(0x80070005).endsWith("/2147942405.htm"));
  EXPECT_TRUE(NetworkStatusPage(0x80041002).endsWith("/wmierror.htm"));
  // Today's messages show their time, older ones their date (the sample's span two days or more,
  // whatever the hour the test runs).
  ListPage& messages = Visit(DeskhubPage::kMessages);
  const QStringList sent = ColumnTexts(messages.Grid(), "DateSent");
  const ListTableModel& model = messages.Grid().List().Model();
  ASSERT_EQ(sent.size(), model.rowCount());
  bool older_seen = false;
  for (int row = 0; row < model.rowCount(); ++row) {
    const QDateTime when = ToQVariant(model.Value(row, "DateSent")).toDateTime();
    const bool today = when.date() == QDate::currentDate();
    older_seen = older_seen || !today;
    EXPECT_EQ(sent[row], today ? QLocale().toString(when.time(), QLocale::ShortFormat) : QLocale().toString(when.date(), QLocale::ShortFormat));
  }
  EXPECT_TRUE(older_seen);
}

// The Miscellany list's numbers align right, its counts as its Total; its text and coded columns
// elsewhere stay at the left.
TEST_F(ListPages, NumbersAlignRightAndTextsLeft) {
  OpenWindow();
  const struct {
    DeskhubPage page;
    const char* field;
    bool right;
  } columns[] = {
      {DeskhubPage::kMiscellany, "Total", true},       {DeskhubPage::kMiscellany, "InUse", true},
      {DeskhubPage::kMiscellany, "Available", true},   {DeskhubPage::kMiscellany, "Threshhold", true},
      {DeskhubPage::kMiscellany, "Description", false}, {DeskhubPage::kAlerts, "AlertType", false},
  };
  for (const auto& column : columns) {
    ListGrid& grid = Visit(column.page).Grid();
    const int at = grid.List().Model().FieldColumn(column.field);
    ASSERT_GT(grid.List().Model().rowCount(), 0) << column.field;
    for (int row = 0; row < grid.List().Model().rowCount(); ++row) {
      const QVariant alignment = grid.Rows().IndexOfRow(row, at).data(Qt::TextAlignmentRole);
      EXPECT_EQ(alignment.isValid() && (alignment.toInt() & Qt::AlignRight) != 0, column.right)
          << column.field << " row " << row;
    }
  }
}

// A new language shows at once on the page that shows: its toolbar commands and its title.
TEST_F(ListPages, TheShownPageFollowsANewLanguageAtOnce) {
  OpenWindow();
  Visit(DeskhubPage::kMessages);
  const auto slot = [&](const char* name) { return window_->findChild<QAction*>(name)->text(); };
  SetLanguage(desk_->access.Settings(), kFrench);
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(slot("miPrint"), "Imprimer");
  EXPECT_EQ(slot("miPreview"), "Aperçu");
  EXPECT_EQ(slot("miRefresh"), "Actualiser");
  EXPECT_EQ(window_->HeaderText(DeskhubPage::kMessages), "Boîte de réception") << "the folder's name, not the page's";
  SetLanguage(desk_->access.Settings(), kEnglish);
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(slot("miPrint"), "Print");
  EXPECT_EQ(window_->HeaderText(DeskhubPage::kMessages), "Inbox");
}

// Columns sized to the English texts grow to the longer French ones, so that none is cut.
TEST_F(ListPages, AnotherLanguagesTextsFitTheirColumns) {
  OpenWindow();
  ListGrid& grid = Visit(DeskhubPage::kHelpcalls).Grid();
  SetLanguage(desk_->access.Settings(), kFrench);
  QCoreApplication::sendPostedEvents();
  const QFontMetrics metrics(grid.View()->font());
  for (const char* field : {"Status", "Priority"}) {
    const QStringList texts = ColumnTexts(grid, field);
    ASSERT_TRUE(texts.contains(field == std::string("Status") ? "En attente de l'assistance" : "Quand possible"))
        << texts.join(", ").toStdString();
    const int width = grid.View()->header()->sectionSize(grid.List().Model().FieldColumn(field));
    for (const QString& text : texts) EXPECT_LT(metrics.horizontalAdvance(text), width) << text.toStdString();
  }
  SetLanguage(desk_->access.Settings(), kEnglish);
}

// The filter row takes what a technician types: any case, the texts coded columns show, a day in
// the user's own date form or ISO; emptying a box with its clear button shows every row again.
TEST_F(ListPages, TheFilterRowTakesWhatTheCellsShow) {
  OpenWindow();
  const auto type = [](ListGrid& grid, const char* field, const QString& text) {
    QLineEdit* box = grid.FilterBox(field);
    box->setText(text);
    QTest::keyClick(box, Qt::Key_Return);
  };
  ListGrid& calls = Visit(DeskhubPage::kHelpcalls).Grid();
  const int all = calls.List().Model().rowCount();
  const QStringList subjects = ColumnTexts(calls, "Subject");
  const QStringList statuses = ColumnTexts(calls, "Status");
  ASSERT_TRUE(statuses.contains("Assigned"));

  type(calls, "Subject", "printer");
  EXPECT_EQ(ColumnTexts(calls, "Subject"), subjects.filter("printer", Qt::CaseInsensitive));
  calls.FilterBox("Subject")->clear();
  EXPECT_EQ(calls.List().Model().rowCount(), all) << "the clear button shows the rows again";

  type(calls, "Status", "assigned");
  EXPECT_EQ(ColumnTexts(calls, "Status"), statuses.filter(QRegularExpression("^Assigned$")));
  ModalAnswers answers;
  answers.ThenOk();
  type(calls, "Status", "no such status");
  EXPECT_EQ(answers.Said(), QStringList{"\"no such status\" is not a value of this field"});
  calls.FilterBox("Status")->clear();
  EXPECT_EQ(calls.List().Model().rowCount(), all);

  // The alert types' filter names new and missing items of any kind.
  ListGrid& alerts = Visit(DeskhubPage::kAlerts).Grid();
  type(alerts, "AlertType", "missing item");
  const QStringList missing = ColumnTexts(alerts, "AlertType");
  ASSERT_FALSE(missing.isEmpty());
  for (const QString& text : missing) EXPECT_TRUE(text.startsWith("Missing")) << text.toStdString();

  ListGrid& messages = Visit(DeskhubPage::kMessages).Grid();
  const ListTableModel& model = messages.List().Model();
  ASSERT_GT(model.rowCount(), 1);
  const QDate day = ToQVariant(model.Value(model.rowCount() - 1, "DateSent")).toDate();
  int on_day = 0;
  for (int row = 0; row < model.rowCount(); ++row) on_day += ToQVariant(model.Value(row, "DateSent")).toDate() == day;
  for (const QString& typed : {QLocale().toString(day, QLocale::ShortFormat), day.toString(Qt::ISODate)}) {
    type(messages, "DateSent", typed);
    EXPECT_EQ(model.rowCount(), on_day) << typed.toStdString();
  }
}

// Where the language's short date writes the year with two digits (en_US, "M/d/yy"), a list page
// shows a date with its year whole, and the filter row finds the row by what its cell shows: a
// message received on 1 January 1970 is never "1/1/70", which reads as 2070.
TEST_F(ListPages, ADateShowsItsYearWholeAndTheFilterRowFindsItsRowByIt) {
  const std::string old = Sql(
      "INSERT INTO qmMessages (OwnerId, FolderId, DateReceived, Sender, Recipients, Subject, Status, Priority) SELECT "
      "ProfileId, -1, '1970-01-01 10:00', 'eve.fox@example.org', 'helpdesk@example.org', 'Long ago', 1, 2 FROM "
      "qmUserConfigs WHERE UserName = '" +
      std::string(kAdmin) + "' RETURNING Id");
  OpenWindow();
  const QLocale before;
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  ListGrid& messages = Visit(DeskhubPage::kMessages).Grid();
  const QString shown =
      ColumnTexts(messages, "DateReceived").value(ColumnTexts(messages, "Subject").indexOf("Long ago"));
  EXPECT_EQ(shown.toStdString(), "1/1/1970");
  QLineEdit* box = messages.FilterBox("DateReceived");
  box->setText(shown);
  QTest::keyClick(box, Qt::Key_Return);
  EXPECT_EQ(Keys(messages), old);
  QLocale::setDefault(before);
  Sql("DELETE FROM qmMessages WHERE Id = " + old);
}

// The builder offers the columns under their captions, never the fields a list keeps hidden; a
// built filter shows a bar that clears it.
TEST_F(ListPages, TheFilterBuilderOffersCaptionsAndShowsItsFilter) {
  OpenWindow();
  ListGrid& calls = Visit(DeskhubPage::kHelpcalls).Grid();
  const int all = calls.List().Model().rowCount();
  QStringList offered;
  ModalAnswers answers;
  answers.Then([&](QWidget* modal) {
    auto* builder = qobject_cast<FilterBuilderDialog*>(modal);
    ASSERT_NE(builder, nullptr);
    QTreeWidgetItem* item = builder->AddCondition("Subject", FilterOperator::kLike, "%printer%");
    const auto* field = static_cast<QComboBox*>(builder->Tree()->itemWidget(item, 0));
    for (int i = 0; i < field->count(); ++i) offered << field->itemText(i);
    builder->accept();
  });
  calls.EditFilter();
  EXPECT_TRUE(offered.contains("Subject")) << offered.join(", ").toStdString();
  for (const char* hidden : {"OwnerId", "IsArchived", "AssignedToId"}) EXPECT_FALSE(offered.contains(hidden)) << hidden;
  auto* clear = calls.findChild<QToolButton*>("clearBuiltFilter");
  ASSERT_NE(clear, nullptr);
  EXPECT_TRUE(clear->isVisibleTo(&calls));
  EXPECT_LT(calls.List().Model().rowCount(), all);
  clear->click();
  EXPECT_EQ(calls.List().Model().rowCount(), all);
  EXPECT_FALSE(clear->isVisibleTo(&calls));
}

// Room the columns leave goes to the widest text column, not to the last one.
TEST_F(ListPages, TheWidestTextColumnTakesTheSpareWidth) {
  OpenWindow();
  ListGrid& calls = Visit(DeskhubPage::kHelpcalls).Grid();
  QHeaderView* header = calls.View()->header();
  int last = -1;
  for (int visual = header->count() - 1; visual >= 0 && last < 0; --visual)
    if (!header->isSectionHidden(header->logicalIndex(visual))) last = header->logicalIndex(visual);
  const int subject = calls.List().Model().FieldColumn("Subject");
  ASSERT_NE(last, subject);
  const int subject_width = header->sectionSize(subject);
  const int last_width = header->sectionSize(last);
  window_->resize(window_->width() + 200, window_->height());
  QCoreApplication::processEvents();
  EXPECT_EQ(header->sectionSize(last), last_width);
  EXPECT_EQ(header->sectionSize(subject), subject_width + 200);
  // Longer French texts widen their columns; the wide one gives them its room.
  SetLanguage(desk_->access.Settings(), kFrench);
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(header->length(), calls.View()->viewport()->width());
  SetLanguage(desk_->access.Settings(), kEnglish);
}

// Every column shown ends within the grid: nothing hides behind a scroll bar.
::testing::AssertionResult AllColumnsInView(ListGrid& grid) {
  QHeaderView* header = grid.View()->header();
  const int room = grid.View()->viewport()->width();
  for (int column = 0; column < header->count(); ++column) {
    if (header->isSectionHidden(column)) continue;
    const int end = header->sectionPosition(column) + header->sectionSize(column);
    if (end > room)
      return ::testing::AssertionFailure() << grid.List().Model().FieldName(column).toStdString() << " ends at " << end
                                           << " of " << room;
  }
  return ::testing::AssertionSuccess();
}

// The spare-width column gives its room back: when the window narrows, in another language, and
// under a column layout kept from a wider screen, the other columns all stay in view.
TEST_F(ListPages, TheSpareWidthColumnGivesItsRoomBackAndEveryColumnStaysInView) {
  OpenWindow();
  window_->resize(1280, 800);
  QCoreApplication::processEvents();
  ListGrid& calls = Visit(DeskhubPage::kHelpcalls).Grid();
  QHeaderView* header = calls.View()->header();
  const int subject = calls.List().Model().FieldColumn("Subject");
  const int wide = header->sectionSize(subject);
  window_->resize(1000, 800);
  QCoreApplication::processEvents();
  EXPECT_TRUE(AllColumnsInView(calls));
  EXPECT_EQ(header->sectionSize(subject), wide - 280);
  EXPECT_EQ(header->length(), calls.View()->viewport()->width()) << "and it still fills the grid";

  // A column made wider by hand takes its room from the spare-width one.
  const int status = calls.List().Model().FieldColumn("Status");
  header->resizeSection(status, header->sectionSize(status) + 50);
  EXPECT_TRUE(AllColumnsInView(calls));

  window_->resize(1280, 800);
  QCoreApplication::processEvents();
  for (const DeskhubPage page : {DeskhubPage::kHelpcalls, DeskhubPage::kContacts}) {
    ListGrid& grid = Visit(page).Grid();
    SetLanguage(desk_->access.Settings(), kFrench);
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(AllColumnsInView(grid)) << "in French";
    SetLanguage(desk_->access.Settings(), kEnglish);
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(AllColumnsInView(grid)) << "in English again";
  }

  // The layout a long-used profile kept on a wider screen: its other widths stay.
  window_->resize(1900, 800);
  QCoreApplication::processEvents();
  window_->GoTo(DeskhubPage::kHelpcalls);
  const int customer = calls.List().Model().FieldColumn("CustomerName");
  header->resizeSection(customer, 150);
  OpenAgainWithTheLayoutOf("vwHelpcalls");
  ListGrid& again = Visit(DeskhubPage::kHelpcalls).Grid();
  EXPECT_TRUE(AllColumnsInView(again));
  EXPECT_EQ(again.View()->header()->sectionSize(customer), 150) << "the kept widths of the other columns hold";
}

// The Networks page's machines at 1280 pixels fit their page: every column ends in view, the grid
// is filled, and the remote names are cut only once no other column holds more than its caption.
::testing::AssertionResult NetworksGridFits(ListGrid& grid) {
  if (::testing::AssertionResult in_view = AllColumnsInView(grid); !in_view) return in_view;
  const QHeaderView* header = grid.View()->header();
  if (header->length() != grid.View()->viewport()->width())
    return ::testing::AssertionFailure() << "the columns fill " << header->length() << " of "
                                         << grid.View()->viewport()->width() << " pixels";
  const int remote = grid.List().Model().FieldColumn("RemoteName");
  if (header->sectionSize(remote) >= grid.View()->ContentWidth(remote)) return ::testing::AssertionSuccess();
  for (int column = 0; column < header->count(); ++column) {
    if (column != remote && !header->isSectionHidden(column) &&
        header->sectionSize(column) > header->sectionSizeHint(column))
      return ::testing::AssertionFailure()
             << "Remote Name is cut while " << grid.List().Model().FieldName(column).toStdString() << " holds "
             << header->sectionSize(column) << " pixels";
  }
  return ::testing::AssertionSuccess();
}

// The Networks page's machines beside the tree, at 1280 pixels: after a change of language and
// under a layout kept on a wider screen, every column ends in view, and the names are cut only once
// no other column holds more than its caption (a long network status gives its room back first).
TEST_F(ListPages, TheNetworksMachineGridFitsItsPageAt1280Pixels) {
  const std::string network = Sql("SELECT min(Id) FROM qmNetworks");
  const auto shown_network = [&] {
    window_->resize(1280, 800);
    QCoreApplication::processEvents();
    desk_->lists.SetNetworkFilter(std::stoi(network));
    ListPage& networks = Visit(DeskhubPage::kNetworks);
    networks.ShowGrid(0);
    QCoreApplication::processEvents();
    return &networks.Grid(0);
  };
  const auto fits = NetworksGridFits;
  const std::string monitor =
      Sql("INSERT INTO qmMonitors (NetworkId, MachineName) VALUES (" + network + ", 'MONITOR-1') RETURNING Id");
  OpenWindow();
  ListGrid* machines = shown_network();
  EXPECT_TRUE(fits(*machines));
  // The monitor's log under the grid, then the language changes while another page shows.
  auto* page = window_->findChild<NetworksPage*>();
  page->ChooseNode(page->NodeOf(NetworksPage::NodeKind::kMonitor, std::stoi(monitor)));
  QCoreApplication::processEvents();
  window_->GoTo(DeskhubPage::kWelcome);
  SetLanguage(desk_->access.Settings(), kFrench);
  QCoreApplication::sendPostedEvents();
  window_->GoTo(DeskhubPage::kNetworks);  // as it first shows again, before any event
  EXPECT_TRUE(fits(*machines)) << "in French";
  SetLanguage(desk_->access.Settings(), kEnglish);
  QCoreApplication::sendPostedEvents();
  EXPECT_TRUE(fits(*machines)) << "in English again";

  window_->resize(1900, 800);
  QCoreApplication::processEvents();
  const int status = machines->List().Model().FieldColumn("Status");
  EXPECT_GE(machines->View()->header()->sectionSize(status), machines->View()->ContentWidth(status))
      << "with room again the statuses show whole";
  OpenAgainWithTheLayoutOf("vwNetworks");
  EXPECT_TRUE(fits(*shown_network())) << "under the kept layout";
  Sql("DELETE FROM qmMonitors WHERE Id = " + monitor);
}

// As the program meets it: the page shows a network while it has no machines yet, its scan brings
// them, and the user switches to French from the menu while the page shows: the columns are sized
// again for the new texts as they were for the first ones, and the grid fits its page.
TEST_F(ListPages, TheNetworksGridShownEmptyFitsItsPageAfterTheLanguageIsSwitchedFromTheMenu) {
  AddLab();
  ListGrid& machines = ShowLab();
  ASSERT_EQ(machines.List().Model().rowCount(), 0);
  ConnectToLab("RemoteName");
  window_->RefreshWithStatus("refConnections", "");
  QCoreApplication::processEvents();
  ASSERT_GT(machines.List().Model().rowCount(), 0);
  EXPECT_TRUE(NetworksGridFits(machines));
  ChooseLanguage("actLangFrench");
  EXPECT_TRUE(NetworksGridFits(machines)) << "in French";
  ChooseLanguage("actLangEnglish");
  EXPECT_TRUE(NetworksGridFits(machines)) << "in English again";
}

// Every alert's texts show whole in the Alerts grid, its groups closed, and the machine name, which
// each group row already tells, stays as narrow as its caption and names let it.
::testing::AssertionResult AlertTextsWhole(ListGrid& alerts) {
  if (::testing::AssertionResult in_view = AllColumnsInView(alerts); !in_view) return in_view;
  const QHeaderView* header = alerts.View()->header();
  const int machine = alerts.List().Model().FieldColumn("MachineName");
  int names = header->sectionSizeHint(machine);
  for (int row = 0; row < alerts.List().Model().rowCount(); ++row) {
    for (int column = 0; column < header->count(); ++column) {
      if (header->isSectionHidden(column)) continue;
      const QModelIndex cell = alerts.Rows().IndexOfRow(row, column);
      const int needed = alerts.View()->sizeHintForIndex(cell).width();
      if (column == machine) {
        // Its text starts after the tree's branches: the root's and its group's.
        names = std::max(names, 2 * alerts.View()->indentation() + needed);
      } else if (needed > header->sectionSize(column)) {
        return ::testing::AssertionFailure() << alerts.Rows().CellText(cell).toStdString() << " needs " << needed
                                             << " pixels of " << header->sectionSize(column);
      }
    }
  }
  if (header->sectionSize(machine) > names + 24)
    return ::testing::AssertionFailure() << "the machine names take " << header->sectionSize(machine)
                                         << " pixels for " << names;
  return ::testing::AssertionSuccess();
}

// The Alerts page at 1280 pixels, shown first while no machine had alerts, then again once audits
// raised them, its groups closed, in English and after a switch to French from the menu:
// every alert's texts show whole.
TEST_F(ListPages, TheAlertsGridShowsItsTextsWholeAt1280Pixels) {
  Sql("CREATE TABLE alerts_aside AS SELECT * FROM qmAlerts");
  Sql("DELETE FROM qmAlerts");
  OpenWindow();
  window_->resize(1280, 800);
  QCoreApplication::processEvents();
  ListGrid& alerts = Visit(DeskhubPage::kAlerts).Grid();
  ASSERT_EQ(alerts.List().Model().rowCount(), 0);
  Sql("INSERT INTO qmAlerts OVERRIDING SYSTEM VALUE SELECT * FROM alerts_aside");
  Sql("DROP TABLE alerts_aside");
  Visit(DeskhubPage::kMachines);
  desk_->lists.Speaker("spkAlerts").Speak();
  Visit(DeskhubPage::kAlerts);
  ASSERT_GT(alerts.List().Model().rowCount(), 0);
  alerts.View()->collapseAll();  // as the page shows them
  EXPECT_TRUE(AlertTextsWhole(alerts));
  ChooseLanguage("actLangFrench");
  EXPECT_TRUE(AlertTextsWhole(alerts)) << "in French";
  ChooseLanguage("actLangEnglish");
}

// The widths of the columns shown, by field.
std::map<std::string, int> ShownWidths(const ListGrid& grid) {
  const QHeaderView* header = grid.View()->header();
  std::map<std::string, int> widths;
  for (int column = 0; column < header->count(); ++column)
    if (!header->isSectionHidden(column))
      widths[grid.List().Model().FieldName(column).toStdString()] = header->sectionSize(column);
  return widths;
}

// Alerts that an audit raised after the page showed its first ones come with the page's Refresh:
// every column stays where the user saw it; a change of language sizes the columns again for the
// rows, whose texts then show whole; a column the user sized by hand keeps his width, in this run
// and under the layout kept for the next, whose first rows size the others.
TEST_F(ListPages, AlertsThatArriveAfterThePageShowedLeaveItsColumnsWhereTheyStood) {
  OpenWindow();
  window_->resize(1280, 800);
  QCoreApplication::processEvents();
  ListGrid& alerts = Visit(DeskhubPage::kAlerts).Grid();
  ASSERT_GT(alerts.List().Model().rowCount(), 0);
  const std::map<std::string, int> shown = ShownWidths(alerts);
  Sql("INSERT INTO qmAlerts (MachineId, ItemId, ItemType, ItemDescription, AlertType, AlertTimeInfo) VALUES "
      "(1, 1, 'qmMachines', 'PC-1', 17, LOCALTIMESTAMP), (1, 1, 'qmMachines', 'PC-1', 8, LOCALTIMESTAMP)");
  const auto refresh = [&] {
    window_->findChild<QAction*>("miRefresh")->trigger();
    alerts.View()->collapseAll();
    QCoreApplication::processEvents();
  };
  refresh();
  ASSERT_TRUE(ColumnTexts(alerts, "AlertType").contains("Physical memory changed"));
  EXPECT_EQ(ShownWidths(alerts), shown) << "after the refresh that brought them";
  ChooseLanguage("actLangFrench");
  EXPECT_TRUE(AlertTextsWhole(alerts)) << "in French, whose longest type outgrows a fitted column";
  ChooseLanguage("actLangEnglish");
  EXPECT_TRUE(AlertTextsWhole(alerts)) << "in English again";

  QHeaderView* header = alerts.View()->header();
  const int time = alerts.List().Model().FieldColumn("AlertTimeInfo");
  header->resizeSection(time, header->sectionSize(time) + 40);
  const int chosen = header->sectionSize(time);
  refresh();
  EXPECT_EQ(header->sectionSize(time), chosen) << "the width chosen by hand, after a refresh";
  OpenAgainWithTheLayoutOf("vwAlerts");
  ListGrid& again = Visit(DeskhubPage::kAlerts).Grid();
  window_->findChild<QAction*>("miRefresh")->trigger();
  again.View()->collapseAll();
  QCoreApplication::processEvents();
  EXPECT_EQ(again.View()->header()->sectionSize(time), chosen) << "the width chosen by hand, in the next run";
  EXPECT_TRUE(AlertTextsWhole(again)) << "in the next run";
  Sql("DELETE FROM qmAlerts WHERE AlertType IN (8, 17)");
}

// The user's drag of the column's right edge in the header, until the column is `width` pixels wide.
void DragColumnEdge(QHeaderView& header, int column, int width) {
  const QPoint edge(header.sectionViewportPosition(column) + header.sectionSize(column) - 1, header.height() / 2);
  const QPoint end = edge + QPoint(width - header.sectionSize(column), 0);
  QTest::mousePress(header.viewport(), Qt::LeftButton, {}, edge);
  QTest::mouseMove(header.viewport(), end);
  QTest::mouseRelease(header.viewport(), Qt::LeftButton, {}, end);
}

// The Item column, which the Alerts page gives the room the others leave, narrowed by hand keeps the
// user's width through Refresh and in the next run; the room it gave up stays free, and no other
// column moves.
TEST_F(ListPages, TheSpareWidthColumnNarrowedByHandKeepsItsWidthThroughRefreshAndTheNextRun) {
  OpenWindow();
  window_->resize(1280, 800);
  QCoreApplication::processEvents();
  ListGrid& alerts = Visit(DeskhubPage::kAlerts).Grid();
  const int item = alerts.List().Model().FieldColumn("ItemDescription");
  const std::map<std::string, int> before = ShownWidths(alerts);
  ASSERT_GT(before.at("ItemDescription"), 500) << "it holds the spare width";
  DragColumnEdge(*alerts.View()->header(), item, 330);
  std::map<std::string, int> narrowed = before;
  narrowed["ItemDescription"] = 330;
  ASSERT_EQ(ShownWidths(alerts), narrowed);
  const auto refresh = [&] {
    window_->findChild<QAction*>("miRefresh")->trigger();
    QCoreApplication::processEvents();
  };
  refresh();
  EXPECT_EQ(ShownWidths(alerts), narrowed) << "after a refresh";
  OpenAgainWithTheLayoutOf("vwAlerts");
  ListGrid& again = Visit(DeskhubPage::kAlerts).Grid();
  EXPECT_EQ(ShownWidths(again), narrowed) << "in the next run";
  refresh();
  EXPECT_EQ(ShownWidths(again), narrowed) << "in the next run, after a refresh";
}

// Where each shown column stands in the header and where its filter box stands, a line each in the
// order they show: "field at+width, box at+width".
std::string ColumnPlaces(const ListGrid& grid) {
  const QHeaderView* header = grid.View()->header();
  std::string places;
  for (int visual = 0; visual < header->count(); ++visual) {
    const int column = header->logicalIndex(visual);
    if (header->isSectionHidden(column)) continue;
    const QString field = grid.List().Model().FieldName(column);
    const QRect box = grid.FilterBox(field)->geometry();
    places += QString("%1 %2+%3, box %4+%5\n")
                  .arg(field)
                  .arg(header->sectionViewportPosition(column))
                  .arg(header->sectionSize(column))
                  .arg(box.x())
                  .arg(box.width())
                  .toStdString();
  }
  return places;
}

// A technician works the help-call list, ten calls a page in a window that shows six of them,
// clicking each time at the spot where the Customer filter box first stood: a filter, one that
// finds no call (the scroll bar has nothing to scroll), one that brings calls back, the filter
// emptied; then a click on the Customer header, and a Refresh and a server event that each bring
// a call from a customer of a long name. After each, every column and its filter box stand where
// they stood when the page first showed, and the spot is still the Customer box.
TEST_F(ListPages, FiltersSortsAndRefreshesLeaveEveryColumnWhereItStood) {
  OpenWindow();
  window_->resize(1280, 800);
  QCoreApplication::processEvents();
  ListPage& page = Visit(DeskhubPage::kHelpcalls);
  page.Paging().PageSizeBox()->setValue(10);
  page.Paging().PageSizeButton()->click();
  ListGrid& calls = page.Grid();
  const int row = calls.View()->visualRect(calls.Rows().IndexOfRow(0)).height();
  window_->resize(1280, window_->height() - calls.View()->viewport()->height() + 6 * row);
  QCoreApplication::processEvents();
  QLineEdit* customer = calls.FilterBox("CustomerName");
  const QPoint spot = customer->geometry().center();
  const std::string first = ColumnPlaces(calls);
  const auto type_at_spot = [&](const QString& text) {
    QWidget* under = calls.childAt(spot);
    QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(&calls, spot));
    QTest::keyClick(under, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
      QTest::keyClick(under, Qt::Key_Delete);
    else
      QTest::keyClicks(under, text);
    QTest::keyClick(under, Qt::Key_Return);
  };
  const auto new_call = [&](const std::string& name) {
    Sql("INSERT INTO qmHelpcalls (OwnerId, DateOpened, Subject, Status, Priority, CustomerName, CustomerCompany) "
        "SELECT OwnerId, now(), 'Cannot print the quarterly statements from the accounts workstation', 0, 2, '" +
        name + "', 'Northwind Traders International Holdings' FROM qmHelpcalls LIMIT 1");
  };
  const struct {
    const char* act;
    std::function<void()> done;
    int rows;
  } acts[] = {
      {"a filter", [&] { type_at_spot("eve"); }, 8},
      {"a filter that finds no call", [&] { type_at_spot("Nobody"); }, 0},
      {"a filter that brings calls back", [&] { type_at_spot("smith"); }, 10},
      {"the filter emptied", [&] { type_at_spot(""); }, 10},
      {"a click on the Customer header",
       [&] {
         QHeaderView* header = calls.View()->header();
         const int column = calls.List().Model().FieldColumn("CustomerName");
         QTest::mouseClick(
             header->viewport(), Qt::LeftButton, {},
             QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2));
       },
       10},
      {"a Refresh that brings a call",
       [&] {
         new_call("Bartholomew Fitzgerald-Worthington");
         window_->findChild<QAction*>("miRefresh")->trigger();
       },
       10},
      {"an event that brings a call",
       [&] {
         new_call("Abigail Montgomery-Rutherford");
         desk_->lists.Speaker("spkHelpcalls").Speak();
       },
       10},
  };
  for (const auto& act : acts) {
    act.done();
    QCoreApplication::processEvents();
    EXPECT_EQ(calls.List().Model().rowCount(), act.rows) << act.act;
    EXPECT_EQ(ColumnPlaces(calls), first) << "after " << act.act;
    EXPECT_EQ(calls.childAt(spot), customer) << "after " << act.act;
  }
  Sql("DELETE FROM qmHelpcalls WHERE CustomerCompany = 'Northwind Traders International Holdings'");
}

// Columns added through Tools > Field Chooser are fitted as the others: their captions show whole
// beside a column with room to spare, after a Refresh and in French.
::testing::AssertionResult CaptionsWhole(ListGrid& grid, std::initializer_list<const char*> fields) {
  const QHeaderView* header = grid.View()->header();
  const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
  for (const char* field : fields) {
    const int column = grid.List().Model().FieldColumn(field);
    const QString caption = grid.Rows().headerData(column, Qt::Horizontal).toString();
    const int needed = header->fontMetrics().horizontalAdvance(caption) + 2 * margin;
    if (header->isSectionHidden(column) || header->sectionSize(column) < needed)
      return ::testing::AssertionFailure() << caption.toStdString() << " needs " << needed << " pixels of "
                                           << (header->isSectionHidden(column) ? 0 : header->sectionSize(column));
  }
  return ::testing::AssertionSuccess();
}

TEST_F(ListPages, ColumnsAddedWithTheFieldChooserShowTheirCaptionsWhole) {
  OpenWindow();
  window_->resize(1280, 800);
  QCoreApplication::processEvents();
  ListGrid& machines = Visit(DeskhubPage::kMachines).Grid();
  ASSERT_TRUE(ShowColumnsWithTheFieldChooser(*window_, {"Payment Amount", "Currency", "Salvage Value"}));
  const auto whole = [&] { return CaptionsWhole(machines, {"Cost", "Currency", "SalvageValue"}); };
  EXPECT_TRUE(whole());
  window_->findChild<QAction*>("miRefresh")->trigger();
  QCoreApplication::processEvents();
  EXPECT_TRUE(whole()) << "after a refresh";
  ChooseLanguage("actLangFrench");
  EXPECT_TRUE(whole()) << "in French";
  ChooseLanguage("actLangEnglish");
}

// The Networks page's machines, first those known by short names, then after Refresh brought one
// known by a long name: every column stays where it stood; the name shows whole once the columns
// are fitted again, for the texts of another language.
TEST_F(ListPages, AMachineThatArrivesWithRefreshLeavesTheNetworksColumnsWhereTheyStood) {
  AddLab();
  ConnectToLab("'lab-' || Id");
  ListGrid& machines = ShowLab();
  ASSERT_GT(machines.List().Model().rowCount(), 0);
  const std::map<std::string, int> shown = ShownWidths(machines);
  ConnectToLab("RemoteName");
  window_->findChild<QAction*>("miRefresh")->trigger();
  QCoreApplication::processEvents();
  ASSERT_TRUE(ColumnTexts(machines, "RemoteName").contains("frontdesk-pc.office.example.org"));
  EXPECT_EQ(ShownWidths(machines), shown);
  ChooseLanguage("actLangFrench");
  const int remote = machines.List().Model().FieldColumn("RemoteName");
  EXPECT_GE(machines.View()->header()->sectionSize(remote), machines.View()->ContentWidth(remote));
  EXPECT_TRUE(NetworksGridFits(machines));
  ChooseLanguage("actLangEnglish");
}

// The Inbox tells who sent a mail and when it came, from its first view on, even under a layout
// kept while Sent Items showed; Sent Items tells to whom and when it went, the addresses whole.
TEST_F(ListPages, EachMailFolderShowsItsOwnAddressAndDateColumns) {
  Sql("INSERT INTO qmMessages (OwnerId, FolderId, DateSent, Sender, Recipients, Subject, Status, Priority) SELECT ProfileId, -2, "
      "now(), 'helpdesk@example.org', 'first.recipient@example.org', 'Sent reply', 1, 2 "
      "FROM qmUserConfigs WHERE UserName = '" + std::string(kAdmin) + "'");
  OpenWindow();
  ListGrid& messages = Visit(DeskhubPage::kMessages).Grid();
  const auto shows = [&](const char* caption) { return ShownCaptions(messages).contains(caption); };
  EXPECT_TRUE(shows("Sender") && shows("Date Received")) << ShownCaptions(messages).join(", ").toStdString();
  EXPECT_FALSE(shows("Recipients") || shows("Date Sent"));

  window_->findChild<FolderTree*>("treeFolders")->SelectFolder(kSentItemsFolder);
  EXPECT_TRUE(shows("Recipients") && shows("Date Sent")) << ShownCaptions(messages).join(", ").toStdString();
  EXPECT_FALSE(shows("Sender") || shows("Date Received"));
  const int recipients = messages.List().Model().FieldColumn("Recipients");
  ASSERT_EQ(messages.List().Model().rowCount(), 1);
  EXPECT_GE(messages.View()->header()->sectionSize(recipients), messages.View()->ContentWidth(recipients))
      << "the addresses are not cut";

  messages.SaveLayout(desk_->access.Settings(), "frmDeskhub", "vwMessages");
  const QString kept = desk_->access.Settings().ReadLayoutString("frmDeskhub vwMessages Columns");
  OpenWindow(kAdmin, kAdminPassword,
             [&](ClientSettings& fresh) { fresh.WriteLayoutString("frmDeskhub vwMessages Columns", kept); });
  ListGrid& again = Visit(DeskhubPage::kMessages).Grid();
  EXPECT_TRUE(ShownCaptions(again).contains("Date Received")) << ShownCaptions(again).join(", ").toStdString();
  EXPECT_FALSE(ShownCaptions(again).contains("Date Sent"));
  Sql("DELETE FROM qmMessages WHERE FolderId = -2");
}

TEST_F(ListPages, OrderFilterAndPagingEachMakeOneCallAndShowTheRowsOfTheSameSql) {
  OpenWindow();
  ListPage& page = Visit(DeskhubPage::kHelpcalls);
  ListGrid& grid = page.Grid();
  LoadCounter loads(grid.List());
  QHeaderView* header = grid.View()->header();
  const auto click = [&](const char* field, Qt::KeyboardModifiers modifiers) {
    const int section = grid.List().Model().FieldColumn(field);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, modifiers,
                      QPoint(header->sectionViewportPosition(section) + 5, header->height() / 2));
  };
  const std::string all = " FROM qmHelpcalls WHERE IsArchived = 0 AND Status <> 1";

  click("Priority", Qt::NoModifier);
  click("Id", Qt::ControlModifier);
  click("Id", Qt::ControlModifier);
  EXPECT_EQ(loads.Count(), 3) << "one call a click";
  EXPECT_EQ(grid.List().Subscriber().OrderBy(), "Priority ASC , Id DESC ");
  EXPECT_EQ(Keys(grid), Sql("SELECT string_agg(Id::text, ',' ORDER BY Priority ASC, Id DESC)" + all));

  grid.SetBuiltFilter(FilterNode::Group(
      FilterJoin::kAnd, {FilterNode::Condition("Subject", data::FieldType::kString, FilterOperator::kLike, {"%Printer%"}),
                         FilterNode::Condition("Priority", data::FieldType::kInt32, FilterOperator::kInList, {1, 2, 3})}));
  grid.ApplyFilter();
  EXPECT_EQ(loads.Count(), 4);
  EXPECT_EQ(Keys(grid), Sql("SELECT string_agg(Id::text, ',' ORDER BY Priority ASC, Id DESC)" + all +
                            " AND Subject ILIKE '%Printer%' AND Priority IN (1, 2, 3)"));
  EXPECT_FALSE(Keys(grid).empty());

  grid.SetBuiltFilter(FilterNode::Group(FilterJoin::kAnd));
  grid.ApplyFilter();
  page.Paging().PageSizeBox()->setValue(5);
  page.Paging().PageSizeButton()->click();
  page.Paging().NextButton()->click();
  EXPECT_EQ(loads.Count(), 7) << "the filter cleared, the page size and the next page: a call each";
  EXPECT_EQ(Keys(grid), Sql("SELECT string_agg(Id::text, ',' ORDER BY Priority ASC, Id DESC) FROM (SELECT Id, Priority" +
                            all + " ORDER BY Priority ASC, Id DESC OFFSET 5 LIMIT 5) page"));
  EXPECT_EQ(page.Paging().RightCaption(), "Rows 6 to 10 of 24 total");
}

// A list refreshed by its speaker (a save in a record window, a posted audit) shows its new total
// under the rows too, not only after the page's own Refresh.
TEST_F(ListPages, ARefreshFromTheListsSpeakerShowsTheNewTotal) {
  OpenWindow();
  ListPage& page = Visit(DeskhubPage::kMachines);
  const int before = page.Grid().List().Model().rowCount();
  EXPECT_EQ(page.Paging().RightCaption(), QString("Rows 1 to %1 of %1 total").arg(before));
  Sql("INSERT INTO qmMachines (MachineName, AuditMethod) VALUES ('spoken-pc', 0)");
  desk_->lists.Speaker("spkMachines").Speak();
  ASSERT_EQ(page.Grid().List().Model().rowCount(), before + 1);
  EXPECT_EQ(page.Paging().RightCaption(), QString("Rows 1 to %1 of %1 total").arg(before + 1));
}

TEST_F(ListPages, AGroupedColumnComesFirstInTheOrder) {
  OpenWindow();
  ListPage& alerts = Visit(DeskhubPage::kAlerts);
  EXPECT_EQ(alerts.Grid().List().Subscriber().OrderBy(), "MachineName ASC , AlertTimeInfo ASC ");
  const QModelIndex first = alerts.Grid().Rows().index(0, 0);
  ASSERT_TRUE(alerts.Grid().Rows().IsGroup(first));
  EXPECT_FALSE(alerts.Grid().View()->isExpanded(first)) << "the alerts show their groups closed at first";
  EXPECT_TRUE(alerts.Grid().Rows().CellText(first).startsWith("Machine Name: ACCOUNTS-01 (3)"));
  LoadCounter loads(alerts.Grid().List());
  alerts.Grid().SortBy("AlertTimeInfo", false);
  EXPECT_EQ(alerts.Grid().List().Subscriber().OrderBy(), "MachineName ASC , AlertTimeInfo DESC ");
  alerts.Grid().GroupBy("ItemDescription");
  EXPECT_EQ(alerts.Grid().List().Subscriber().OrderBy(), "MachineName ASC , ItemDescription ASC , AlertTimeInfo DESC ");
  alerts.Grid().Ungroup();
  EXPECT_EQ(alerts.Grid().List().Subscriber().OrderBy(), "AlertTimeInfo DESC ");
  EXPECT_EQ(loads.Count(), 3);
}

TEST_F(ListPages, RowsAndLinksOpenThroughTheWindowOpeners) {
  OpenWindow();
  std::vector<std::pair<std::string, std::int32_t>> opened;
  for (const char* kind : {"qmHelpcalls", "qmDisks", "qmContacts", "qmOrganizations"})
    desk_->openers.Register(kind, {.open = [&opened, kind](std::int32_t id) { opened.push_back({kind, id}); }});

  ListPage& calls = Visit(DeskhubPage::kHelpcalls);
  GridView* view = calls.Grid().View();
  const QRect call = view->visualRect(calls.Grid().Rows().IndexOfRow(2, calls.Grid().List().Model().FieldColumn("Id")));
  const std::int32_t id = calls.Grid().List().Model().Value(2, "Id").AsInt32();
  QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, call.center());
  QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, call.center());
  EXPECT_EQ(opened, (decltype(opened){{"qmHelpcalls", id}})) << "the link opened it; its double click opens nothing more";
  const QRect subject = view->visualRect(calls.Grid().Rows().IndexOfRow(3, calls.Grid().List().Model().FieldColumn("Subject")));
  QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, subject.center());
  QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, subject.center());
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened.back().second, calls.Grid().List().Model().Value(3, "Id").AsInt32()) << "the row under the mouse";

  ListPage& parts = Visit(DeskhubPage::kSpareParts);
  parts.Open(0);  // a disk, by the sample's order of descriptions
  EXPECT_EQ(opened.back(), (std::pair<std::string, std::int32_t>{"qmDisks", parts.Grid().List().Model().Value(0, "Id").AsInt32()}));

  ListPage& contacts = Visit(DeskhubPage::kContacts);
  ModalAnswers answers;
  answers.ThenOk();
  for (int row = 0; row < contacts.Grid().List().Model().rowCount(); ++row) contacts.Open(row);
  EXPECT_EQ(answers.Said(), QStringList{}) << "contacts, users and organisations each have their window";
  EXPECT_TRUE(std::any_of(opened.begin(), opened.end(), [](const auto& o) { return o.first == "qmOrganizations"; }));

  // A kind without a window says so.
  Visit(DeskhubPage::kProjects).Open(0);
  EXPECT_EQ(answers.Said(), QStringList{"This window is not available yet."});
}

TEST_F(ListPages, DeletingTheSelectedRowsStoresTheDeletion) {
  OpenWindow();
  ListPage& page = Visit(DeskhubPage::kMiscellany);
  ListGrid& grid = page.Grid();
  const int before = grid.List().Model().rowCount();
  const std::int32_t id = grid.List().Model().Value(1, "Id").AsInt32();
  grid.View()->setCurrentIndex(grid.Rows().IndexOfRow(1));
  ModalAnswers answers;
  answers.ThenAnswer(true);
  page.Command("actDelete")->trigger();
  EXPECT_EQ(answers.Said(), QStringList{"Are you sure you want to delete the selected miscellany?"});
  EXPECT_EQ(Sql("SELECT count(*) FROM qmMiscellany WHERE IsArchived = 0 AND Id = " + std::to_string(id)), "0");
  EXPECT_EQ(grid.List().Model().rowCount(), before - 1);
  EXPECT_FALSE(grid.List().Model().Table().HasChanges());

  grid.View()->clearSelection();
  page.Command("actDelete")->trigger();
  EXPECT_EQ(answers.Said().size(), 1) << "nothing selected: nothing asked";
}

TEST_F(ListPages, ARefusedDeleteShowsWhyAndKeepsTheRow) {
  AddUser("Clerk", {TModuleCode::modCalendar});
  const std::string clerk = Sql("SELECT ProfileId FROM qmUserConfigs WHERE UserName = 'Clerk'");
  const std::string group = Sql("INSERT INTO qmGroups (GroupName) VALUES ('Readers') RETURNING Id");
  Sql("INSERT INTO qmGroupUsers (GroupId, UserId) VALUES (" + group + ", " + clerk + ")");
  const std::string project = Sql("INSERT INTO qmProjects (OwnerId, IsPublic, ProjectName) VALUES ((SELECT "
                                  "min(ProfileId) FROM qmUserConfigs), 0, 'Read but do not touch') RETURNING Id");
  Sql("INSERT INTO qmGroupItems (GroupId, ItemId, ItemType, ViewOnly) VALUES (" + group + ", " + project + ", 'qmProjects', 1)");
  OpenWindow("Clerk", kInitialPassword);

  ListPage& page = Visit(DeskhubPage::kProjects);
  ListGrid& grid = page.Grid();
  const auto row = grid.List().Model().Table().Locate("Id", data::Value(std::stoi(project)));
  ASSERT_TRUE(row) << "the project shared for reading is listed";
  const int before = grid.List().Model().rowCount();
  grid.View()->setCurrentIndex(grid.Rows().IndexOfRow(static_cast<int>(*row)));
  ModalAnswers answers;
  answers.ThenAnswer(true).ThenOk();
  page.Command("actDelete")->trigger();
  ASSERT_EQ(answers.Said().size(), 2);
  EXPECT_EQ(answers.Said()[1], "Access denied.") << "the server refused the call";
  EXPECT_EQ(Sql("SELECT count(*) FROM qmProjects WHERE IsArchived = 0 AND Id = " + project), "1");
  EXPECT_EQ(grid.List().Model().rowCount(), before) << "the row stays";
  EXPECT_FALSE(grid.List().Model().Table().HasChanges()) << "the refused deletion is not sent again";
}

TEST_F(ListPages, PrintWritesThePagesRowsUnderItsTitle) {
  OpenWindow();
  ListPage& page = Visit(DeskhubPage::kHelpcalls);
  vex::testing::TempFolder folder;
  const QString file = QString::fromStdString(folder.Path()) + "helpcalls.pdf";
  QPrinter printer;
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(file);
  page.PrintTo(printer);
  QProcess text;
  text.start("pdftotext", {"-layout", file, "-"});
  ASSERT_TRUE(text.waitForFinished(10000));
  const QString printed = QString::fromUtf8(text.readAllStandardOutput());
  EXPECT_TRUE(printed.contains("Helpcalls"));
  for (const QString& caption : ShownCaptions(page.Grid())) EXPECT_TRUE(printed.contains(caption)) << caption.toStdString();
  const ListTableModel& calls = page.Grid().List().Model();
  for (int row = 0; row < calls.rowCount(); ++row)
    EXPECT_TRUE(printed.contains(QString::number(calls.Value(row, "Id").AsInt32()))) << row;
  EXPECT_TRUE(printed.contains("Awaiting Customer"));
}

}  // namespace
}  // namespace vex::client::testing
