// The software windows driven offscreen against vexserverd over HTTP on loopback: a product with
// two assets and a contract saved in one call and read back, the asset window's editors by asset
// and licence type, the new rows' defaults, and the changes that cancelling drops.
#include "client/inventory/software/software_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <functional>
#include <limits>

#include "client/inventory/software/software_asset_window.h"
#include "client/inventory/software/software_contract_window.h"
#include "client/inventory/software/software_report.h"
#include "client/inventory/software/software_windows.h"
#include "client/shell/session/logon_attempt.h"
#include "client/shell/windows/date_box.h"
#include "client/shell/windows/dialog_prompts.h"
#include "client/shell/windows/language.h"
#include "client/shell/windows/tests/modal_answers.h"
#include "client/shell/windows/tests/printed_text.h"
#include "client/shell/windows/tests/served_client.h"
#include "client/shell/windows/tests/shown_window.h"
#include "server/service/tests/support/test_cluster.h"

namespace vex::client::testing {
namespace {

// Runs pending deleteLater calls, so a QPointer checked afterwards tells whether a closed window
// was destroyed.
void Freed() { QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Chooses the entry of the box that shows the text, as a user does.
void Choose(QWidget* window, const char* box, const QString& text) {
  auto* combo = window->findChild<QComboBox*>(box);
  // An ASSERT inside a void helper returns from the helper only; the calling test carries on.
  ASSERT_NE(combo, nullptr) << box;
  const int index = combo->findText(text);
  ASSERT_GE(index, 0) << text.toStdString();
  combo->setCurrentIndex(index);
  // Setting the index by code does not emit activated, the signal a user's pick sends, so it is
  // emitted here by hand.
  emit combo->activated(index);
}

// The box is left as a Tab leaves it: a box that reads its text whole reads it then.
void TypeAndLeave(QWidget* window, const char* edit, const QString& text) {
  Type(window, edit, text);
  // A FocusOut with the Tab reason is sent straight to the edit, as leaving the box by Tab would,
  // without moving real focus in an offscreen run.
  QFocusEvent left(QEvent::FocusOut, Qt::TabFocusReason);
  QCoreApplication::sendEvent(window->findChild<QLineEdit*>(edit), &left);
}

class SoftwareWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // One server for the whole suite, seeded with a managed site that asset locations choose and a
    // service provider that contracts choose.
    server_ = new ServedServer;
    site_ =
        std::stoi(Sql("INSERT INTO qmOrganizations (Description, IsManagedSite) VALUES ('Head Office', 1) "
                      "RETURNING Id"));
    contractor_ =
        std::stoi(Sql("INSERT INTO qmOrganizations (Description, IsServiceProvider) VALUES "
                      "('Northwind Support', 1) RETURNING Id"));
  }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }

  SoftwareWindowTest() {
    // Each test logs on as the administrator anew and builds its own desk with the software
    // openers registered.
    EXPECT_TRUE(LogonAttempt(client_.access, prompts_, DeskhubModules())
                    .Run({QString::fromStdString(server_->Address()), kAdmin, kAdminPassword, false}));
    desk_ = std::make_unique<Desk>(client_.access, check_, prompts_);
    RegisterSoftwareWindows(*desk_);
    // Cancel closes without its question.
    client_.settings.WriteBool("Suppress prompt on cancel", true);
  }

  // Runs a statement directly on the server's catalogue and returns the single value it yields;
  // used both to seed rows and to check what a save wrote.
  static std::string Sql(const std::string& sql) { return service::testing::QueryValue(server_->Catalog(), sql); }
  static int Count(const std::string& sql) { return std::stoi(Sql(sql)); }

  // A stored product with a licence of each id's serial number.
  std::int32_t StoredProduct(const std::string& name, int assets) {
    // Each statement ends in RETURNING so Sql always has one value to read back; updates below do
    // the same.
    const std::string id = Sql("INSERT INTO qmSoftware (Product) VALUES ('" + name + "') RETURNING Id");
    // Assets are of type 0 with serial numbers SN-0, SN-1 and so on; for assets = 2 that gives
    // SN-0 and SN-1.
    for (int i = 0; i < assets; ++i)
      Sql("INSERT INTO qmSoftwareItems (SoftwareId, Type, SerialNumber) VALUES (" + id + ", 0, 'SN-" +
          std::to_string(i) + "') RETURNING Id");
    return std::stoi(id);
  }

  static inline ServedServer* server_ = nullptr;
  static inline std::int32_t site_ = 0;
  static inline std::int32_t contractor_ = 0;
  // Members are built in declaration order: client_ needs server_ set by SetUpTestSuite, and
  // check_ takes prompts_, so prompts_ must stay above it.
  ClientDesk client_{server_->Address()};
  DialogPrompts prompts_{nullptr, nullptr};
  ResultCheck check_{prompts_, nullptr};
  std::unique_ptr<Desk> desk_;
};

std::string Of(std::int32_t id) { return std::to_string(id); }

TEST_F(SoftwareWindowTest, AProductWithTwoAssetsAndAContractIsSavedInOneCallAndReadBack) {
  // QPointer so the test can see the window go once it closes and its deferred delete runs.
  QPointer<SoftwareWindow> window = SoftwareWindow::CreateNew(*desk_);
  ASSERT_TRUE(window);
  EXPECT_EQ(window->windowTitle(), "Software Details");
  TypeAndLeave(window, "txtProduct", "Office Suite");
  TypeAndLeave(window, "txtVersion", "2024");
  // The caption joins the typed product and version once each box has been left.
  EXPECT_EQ(window->windowTitle(), "Office Suite 2024");
  auto* platform = window->findChild<QComboBox*>("cboPlatform");
  platform->setEditText("Linux x64");
  // Setting the edit text alone does not finish editing; emitting editingFinished makes the window
  // take the typed platform.
  emit platform->lineEdit()->editingFinished();

  window->GoTo(SoftwareWindow::kAssets);
  // Each page's commands show only on their page: the asset commands on Assets, the contract
  // commands hidden there.
  EXPECT_TRUE(window->Command("actAddAsset")->isVisible());
  EXPECT_FALSE(window->Command("actAddContract")->isVisible());
  window->Command("actAddAsset")->trigger();
  SoftwareAssetWindow& asset = window->AssetWindow();
  ASSERT_TRUE(asset.isVisible());
  // A new asset's defaults, with no "DefaultCurrency" set.
  EXPECT_EQ(asset.findChild<QComboBox*>("cboAssetType")->currentText(), "License Only");
  EXPECT_EQ(asset.findChild<QComboBox*>("cboLicenseType")->currentText(), "User License");
  EXPECT_EQ(asset.findChild<QComboBox*>("cboMediaType")->currentText(), "None");
  EXPECT_EQ(asset.findChild<QSpinBox*>("spnLicenseCount")->value(), 0);
  asset.Pages().GoTo(SoftwareAssetWindow::kFinancials);
  EXPECT_EQ(asset.findChild<QComboBox*>("cboCurrency")->currentText(), "USD");
  EXPECT_EQ(asset.findChild<QLineEdit*>("txtExchangeRate")->text(), "1");
  EXPECT_EQ(asset.findChild<QComboBox*>("cboPaymentType")->currentText(), "Flat");
  asset.Pages().GoTo(SoftwareAssetWindow::kAsset);
  TypeAndLeave(&asset, "txtSerialNumber", "LIC-100");
  asset.findChild<QSpinBox*>("spnLicenseCount")->setValue(25);
  Choose(&asset, "cboLocationId", "Head Office");
  asset.Command("actSaveAndNew")->trigger();
  // The first asset was kept and the window now shows a fresh row; its location is not carried
  // over, as the stored rows below show.
  ASSERT_TRUE(asset.isVisible()) << "Save and New keeps the window on a further asset";
  Choose(&asset, "cboAssetType", "Media Only");
  TypeAndLeave(&asset, "txtSerialNumber", "DVD-7");
  Choose(&asset, "cboMediaType", "DVD ROM");
  asset.Command("actSaveAndClose")->trigger();
  EXPECT_FALSE(asset.isVisible());
  // Both assets sit in the window's table only; nothing reaches the server until the product
  // itself is saved.
  EXPECT_EQ(window->AssetGrid().Rows().rowCount(), 2);

  window->GoTo(SoftwareWindow::kContracts);
  window->Command("actAddContract")->trigger();
  SoftwareContractWindow& contract = window->ContractWindow();
  ASSERT_TRUE(contract.isVisible());
  EXPECT_EQ(contract.findChild<QComboBox*>("cboPaymentType")->currentText(), "Monthly");
  // A new contract is paid monthly and starts at the time it was added, checked to within a
  // minute.
  EXPECT_LE(contract.findChild<DateBox*>("datStartDate")->Value().secsTo(QDateTime::currentDateTime()), 60);
  TypeAndLeave(&contract, "txtReference", "NW-2024-17");
  Choose(&contract, "cboContractorId", "Northwind Support");
  contract.Command("actSaveAndClose")->trigger();
  EXPECT_EQ(window->ContractGrid().Rows().rowCount(), 1);
  // The grid's first column shows the contractor's name, not its id.
  EXPECT_EQ(window->ContractGrid().Rows().index(0, 0).data().toString(), "Northwind Support");

  window->SaveAndCloseAction()->trigger();
  Freed();
  ASSERT_FALSE(window) << "saved and closed";

  const std::string product = Sql("SELECT Id FROM qmSoftware WHERE Product = 'Office Suite'");
  EXPECT_EQ(Sql("SELECT Version || ' ' || Platform FROM qmSoftware WHERE Id = " + product), "2024 Linux x64");
  // One entry per row ordered by type: 0 the licence with its count, default media "None" and
  // site; 1 the media-only asset with count 0 and no site; 3 the contract, kept in the same table.
  EXPECT_EQ(Sql("SELECT string_agg(Type || ':' || SerialNumber || ':' || coalesce(LicenseCount::text, '-') || ':' || "
                "coalesce(MediaType, '-') || ':' || coalesce(LocationId::text, '-'), ' ' ORDER BY Type) "
                "FROM qmSoftwareItems WHERE SoftwareId = " +
                product),
            "0:LIC-100:25:None:" + Of(site_) + " 1:DVD-7:0:DVD ROM:- 3:NW-2024-17:0:-:-");
  // The contract's contractor is stored in VendorId, its default Monthly payment as 2, and its
  // currency as USD when no default is set.
  EXPECT_EQ(Sql("SELECT VendorId || ' ' || PaymentType || ' ' || Currency FROM qmSoftwareItems WHERE Type = 3 AND "
                "SoftwareId = " +
                product),
            Of(contractor_) + " 2 USD");
  // One call, one transaction: every row written carries its transaction's id.
  EXPECT_EQ(Sql("SELECT count(DISTINCT x) FROM (SELECT xmin::text AS x FROM qmSoftware WHERE Id = " + product +
                " UNION ALL SELECT xmin::text FROM qmSoftwareItems WHERE SoftwareId = " + product + ") written"),
            "1");
  // The platform typed is offered from now on.
  const ListTableModel& platforms = desk_->lists.List("refPlatforms").Model();
  // Any row of the desk's platform list holding exactly the typed text counts as offered.
  bool offered = false;
  for (int row = 0; row < platforms.rowCount(); ++row)
    offered = offered || platforms.Value(row, "Platform") == data::Value(std::string("Linux x64"));
  EXPECT_TRUE(offered);

  desk_->openers.Open("qmSoftware", std::stoi(product));
  // The opener returns nothing, so the reopened window is found among those shown.
  window = ShownWindow<SoftwareWindow>();
  ASSERT_TRUE(window);
  EXPECT_EQ(window->windowTitle(), "Office Suite 2024");
  EXPECT_EQ(window->Tables().Assets().rowCount(), 2);
  EXPECT_EQ(window->Tables().Contracts().rowCount(), 1);
  // Tables freshly read from the server carry no changes.
  EXPECT_FALSE(window->HasChanges());
  window->close();
  Freed();
  EXPECT_FALSE(window);
}

// An asset's and a contract's printouts end as every record printout does: when they were printed.
TEST_F(SoftwareWindowTest, AssetAndContractPrintoutsEndWithWhenTheyWerePrinted) {
  QPointer<SoftwareWindow> window = SoftwareWindow::CreateNew(*desk_);
  ASSERT_TRUE(window);
  // Each printout goes to a PDF in the client's folder, and PrintedText returns its text.
  const QString pdf = QString::fromStdString(client_.Folder()) + "item.pdf";
  const struct {
    SoftwareWindow::Page page;
    const char* add;
    std::function<InstalledItemWindow&()> window;
  } items[] = {
      {SoftwareWindow::kAssets, "actAddAsset", [&]() -> InstalledItemWindow& { return window->AssetWindow(); }},
      {SoftwareWindow::kContracts, "actAddContract",
       [&]() -> InstalledItemWindow& { return window->ContractWindow(); }}};
  // Each case pairs a page with its add command and a getter, so one loop drives both item windows
  // through their common InstalledItemWindow base.
  for (const auto& item : items) {
    window->GoTo(item.page);
    window->Command(item.add)->trigger();
    InstalledItemWindow& shown = item.window();
    const QString printed = PrintedText(*shown.Command("actPrint"), pdf);
    EXPECT_TRUE(LastLine(printed).startsWith("Printed ")) << item.add << ":\n" << printed.toStdString();
    // Each item window closes without saving before the next page's item is added.
    shown.Command("actAbortAndClose")->trigger();
  }
  window->CancelAction()->trigger();
  Freed();
  EXPECT_FALSE(window);
}

// Media shows for media, the licence type for licences, the count for a user licence alone; the
// printed report holds the same parts.
TEST_F(SoftwareWindowTest, TheAssetWindowShowsThePartsOfItsAssetAndLicenceType) {
  QPointer<SoftwareWindow> window = SoftwareWindow::CreateNew(*desk_);
  ASSERT_TRUE(window);
  window->GoTo(SoftwareWindow::kAssets);
  window->Command("actAddAsset")->trigger();
  SoftwareAssetWindow& asset = window->AssetWindow();
  // isHidden reads only the editor's own hidden flag, so the check holds whether or not its page
  // is the current one.
  const auto shown = [&asset](const char* editor) { return !asset.findChild<QWidget*>(editor)->isHidden(); };
  const struct {
    const char* asset_type;
    const char* licence_type;
    bool media, licence, count;
  } cases[] = {{"Media Only", nullptr, true, false, false},
               {"License Only", "Site License", false, true, false},
               {"License Only", "User License", false, true, true},
               {"License and Media", "Freeware", true, true, false},
               {"License and Media", "User License", true, true, true}};
  // Each case picks an asset type and, for licences, a licence type; the media-only case leaves
  // the licence type as the previous case set it.
  for (const auto& c : cases) {
    // Labels any failure with the case's asset and licence types.
    SCOPED_TRACE(std::string(c.asset_type) + " " + (c.licence_type ? c.licence_type : ""));
    Choose(&asset, "cboAssetType", c.asset_type);
    if (c.licence_type != nullptr) Choose(&asset, "cboLicenseType", c.licence_type);
    EXPECT_EQ(shown("cboMediaType"), c.media);
    EXPECT_EQ(shown("txtBarcodeNumber"), c.media);
    EXPECT_EQ(shown("cboLicenseType"), c.licence);
    EXPECT_EQ(shown("spnLicenseCount"), c.count);
    EXPECT_TRUE(shown("txtSerialNumber"));
  }
  // A count past the largest 32-bit number is never taken.
  auto* count = asset.findChild<QSpinBox*>("spnLicenseCount");
  // Cleared first so the typed digits replace the count rather than add to it.
  count->clear();
  QTest::keyClicks(count, "99999999999");
  // Eleven nines are past 2147483647; interpretText makes the box read the typed text as leaving
  // it would.
  count->interpretText();
  EXPECT_GT(count->value(), 0);
  // The last case, licence and media with a user licence, left the count shown; row 0 is the asset
  // just added.
  EXPECT_EQ(window->Tables().Assets().Value(0, "LicenseCount"), data::Value(count->value()))
      << "the row holds the count shown, never a wrapped one";
  // The printed lines of a media-only asset leave the licence out.
  Choose(&asset, "cboAssetType", "Media Only");
  asset.Command("actSaveAndClose")->trigger();
  HtmlReport report("Product Details");
  const ListTableModel& assets = window->Tables().Assets();
  // AddAssetLines reads each field through the callback, here from row 0 of the window's asset
  // table after the save.
  AddAssetLines(
      report, [&assets](const char* field) { return assets.Value(0, field); }, *desk_);
  EXPECT_TRUE(report.Html().contains("Media Type")) << report.Html().toStdString();
  EXPECT_TRUE(report.Html().contains("Media Only"));
  EXPECT_FALSE(report.Html().contains("License Type"));
  EXPECT_FALSE(report.Html().contains("License Count"));
  window->CancelAction()->trigger();
  Freed();
  EXPECT_FALSE(window);
}

// An asset's amounts show the currency's two decimals, grouped as each language writes money, as
// stored and as typed.
TEST_F(SoftwareWindowTest, AnAssetsAmountsShowTwoDecimals) {
  // Stored directly with amounts of one and two decimal places, so the window must pad both to
  // two.
  const std::int32_t product = StoredProduct("Scanner Suite", 0);
  Sql("INSERT INTO qmSoftwareItems (SoftwareId, Type, SerialNumber, Cost, SalvageValue) VALUES (" + Of(product) +
      ", 0, 'SN-AMOUNT', 1300.1, 100.5) RETURNING Id");
  const struct {
    Language language;
    const char* cost;
    const char* salvage;
    const char* typed;
    const char* retyped;
  } cases[] = {{kEnglish, "1,300.10", "100.50", "1300.5", "1,300.50"},
               {kFrench, "1\u202f300,10", "100,50", "1300,5", "1\u202f300,50"}};
  for (const auto& one : cases) {
    SetLanguage(client_.settings, one.language);
    // Each pass opens its own window after setting the language and cancels it before the next, so
    // Open never finds a window already showing the product.
    QPointer<SoftwareWindow> window = SoftwareWindow::Open(*desk_, product);
    ASSERT_TRUE(window) << one.cost;
    window->GoTo(SoftwareWindow::kAssets);
    window->AssetGrid().selectRow(0);
    window->Command("actViewAsset")->trigger();
    SoftwareAssetWindow& asset = window->AssetWindow();
    asset.Pages().GoTo(SoftwareAssetWindow::kFinancials);
    EXPECT_EQ(asset.findChild<QLineEdit*>("txtCost")->text(), one.cost);
    EXPECT_EQ(asset.findChild<QLineEdit*>("txtSalvageValue")->text(), one.salvage);
    EXPECT_EQ(asset.findChild<QLineEdit*>("txtExchangeRate")->text(), "1") << "a rate shows the digits it holds";
    TypeAndLeave(&asset, "txtSalvageValue", one.typed);
    EXPECT_EQ(asset.findChild<QLineEdit*>("txtSalvageValue")->text(), one.retyped);
    // The row holds the number typed, 1300.5, not its formatted text.
    EXPECT_EQ(window->Tables().Assets().Value(0, "SalvageValue"), data::Value(1300.5));
    asset.Command("actAbortAndClose")->trigger();
    window->CancelAction()->trigger();
    Freed();
    EXPECT_FALSE(window);
  }
  // Sets English back so the language does not carry into later tests.
  SetLanguage(client_.settings, kEnglish);
}

// While no organisation is a service provider, the Contractor box says how one comes; a name typed
// there, once added, fills the list and the hint goes.
TEST_F(SoftwareWindowTest, AnEmptyContractorListSaysHowAContractorComes) {
  // The suite's only service provider loses its flag so the contractor list starts empty; the end
  // of the test restores it.
  Sql("UPDATE qmOrganizations SET IsServiceProvider = 0 WHERE Id = " + Of(contractor_) + " RETURNING Id");
  QPointer<SoftwareWindow> window = SoftwareWindow::CreateNew(*desk_);
  ASSERT_TRUE(window);
  window->GoTo(SoftwareWindow::kContracts);
  window->Command("actAddContract")->trigger();
  auto* contractor = window->ContractWindow().findChild<QComboBox*>("cboContractorId");
  EXPECT_EQ(contractor->count(), 0);
  EXPECT_EQ(contractor->lineEdit()->placeholderText(), "No organization is a service provider yet: type a name to add one");
  {
    // Answering yes to the add question; exactly one question is asked before the name joins the
    // list.
    ModalAnswers answers;
    answers.ThenAnswer(true);
    contractor->setEditText("Contoso Care");
    emit contractor->lineEdit()->editingFinished();
    EXPECT_EQ(answers.Said().size(), 1);
  }
  EXPECT_EQ(contractor->count(), 1);
  EXPECT_EQ(contractor->lineEdit()->placeholderText(), "") << "a service provider is listed";
  window->ContractWindow().Command("actAbortAndClose")->trigger();
  window->CancelAction()->trigger();
  Freed();
  EXPECT_FALSE(window);
  // Undoes this test's changes: the added organisation stops being a service provider and the
  // suite's contractor becomes one again for tests that choose it.
  Sql("UPDATE qmOrganizations SET IsServiceProvider = 0 WHERE Description = 'Contoso Care' RETURNING Id");
  Sql("UPDATE qmOrganizations SET IsServiceProvider = 1 WHERE Id = " + Of(contractor_) + " RETURNING Id");
}

// An unsaved new asset goes when its window closes without saving; deleted assets come back when
// the product's window is cancelled; deleting the product archives it.
TEST_F(SoftwareWindowTest, CancellingDropsNewAndDeletedRowsAndDeleteArchivesTheProduct) {
  const std::int32_t product = StoredProduct("Drawing Tool", 2);
  // Two stored assets, and EUR as the default currency that the new contract below must take.
  client_.settings.WriteString("DefaultCurrency", "EUR");
  QPointer<SoftwareWindow> window = SoftwareWindow::Open(*desk_, product);
  ASSERT_TRUE(window);
  window->GoTo(SoftwareWindow::kAssets);
  EXPECT_EQ(window->AssetGrid().Rows().rowCount(), 2);
  window->Command("actAddAsset")->trigger();
  // An added asset's row appears in the grid at once, before its window is saved.
  EXPECT_EQ(window->AssetGrid().Rows().rowCount(), 3);
  {
    ModalAnswers answers;
    // Answering no to the save question drops the new row, so the grid is back to two.
    answers.ThenAnswer(false);
    window->AssetWindow().close();
    EXPECT_EQ(answers.Said(), QStringList{"Save changes to \"Asset Details\" before closing this window?"});
  }
  EXPECT_EQ(window->AssetGrid().Rows().rowCount(), 2);
  window->GoTo(SoftwareWindow::kContracts);
  window->Command("actAddContract")->trigger();
  // Page 0 of the contract window holds the currency box checked next.
  window->ContractWindow().Pages().GoTo(0);
  EXPECT_EQ(window->ContractWindow().findChild<QComboBox*>("cboCurrency")->currentText(), "EUR");
  window->ContractWindow().Command("actSaveAndClose")->trigger();

  window->GoTo(SoftwareWindow::kAssets);
  // Both stored assets are selected, so one delete asks once and empties the grid.
  window->AssetGrid().selectAll();
  {
    ModalAnswers answers;
    answers.ThenAnswer(true);
    window->Command("actDeleteAsset")->trigger();
    EXPECT_EQ(answers.Said(), QStringList{"Are you sure you want to destroy the selected items?"});
  }
  EXPECT_EQ(window->AssetGrid().Rows().rowCount(), 0);
  // Cancelling discards the deletions and the new contract together: both assets stay unarchived
  // on the server.
  window->CancelAction()->trigger();
  Freed();
  ASSERT_FALSE(window);
  EXPECT_EQ(Count("SELECT count(*) FROM qmSoftwareItems WHERE IsArchived = 0 AND SoftwareId = " + Of(product)), 2);

  // Reopened, the window shows the two assets and no contract, so neither cancelled change was
  // written.
  window = SoftwareWindow::Open(*desk_, product);
  ASSERT_TRUE(window);
  EXPECT_EQ(window->Tables().Assets().rowCount(), 2);
  EXPECT_EQ(window->Tables().Contracts().rowCount(), 0);
  {
    ModalAnswers answers;
    answers.ThenAnswer(true);
    // Deleting the product asks first and then closes the window itself.
    window->DeleteAction()->trigger();
    EXPECT_EQ(answers.Said(), QStringList{"Are you sure you want to delete this software product?"});
  }
  Freed();
  EXPECT_FALSE(window);
  // The product row stays in the table, marked archived rather than removed.
  EXPECT_EQ(Sql("SELECT IsArchived FROM qmSoftware WHERE Id = " + Of(product)), "1");
}

}  // namespace
}  // namespace vex::client::testing
