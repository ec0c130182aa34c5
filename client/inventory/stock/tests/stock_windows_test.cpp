// The miscellany and spare part windows driven offscreen against vexserverd over HTTP on loopback:
// loans, a partial return and write-offs change the stock as saved, and spare parts made in their
// windows and installed into a machine show in that machine's window with their kinds' rows.
#include "client/inventory/stock/stock_windows.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTest>
#include <QToolBar>

#include "client/inventory/machines/components_page.h"
#include "client/inventory/machines/detail_grid.h"
#include "client/inventory/machines/machine_window.h"
#include "client/inventory/machines/machine_windows.h"
#include "client/inventory/machines/tests/machine_samples.h"
#include "client/inventory/stock/miscellany_window.h"
#include "client/inventory/stock/spare_part_window.h"
#include "client/shell/lists/tests/local_zone.h"
#include "client/shell/session/logon_attempt.h"
#include "client/shell/windows/date_box.h"
#include "client/shell/windows/dialog_prompts.h"
#include "client/shell/windows/language.h"
#include "client/shell/windows/tests/modal_answers.h"
#include "client/shell/windows/tests/printed_text.h"
#include "client/shell/windows/tests/served_client.h"
#include "client/shell/windows/tests/shown_window.h"

namespace vex::client::testing {
namespace {

// Deletes the objects scheduled with deleteLater, so a closed window is gone and a QPointer to it
// reads null.
void Freed() { QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// A stock dialog's step: the amount, then OK.
ModalAnswers::Step Amount(int units) {
  // The spin box takes any int, so a negative amount reaches the dialog's own check.
  return [units](QWidget* dialog) {
    dialog->findChild<QSpinBox*>("edtAmount")->setValue(units);
    Click(dialog, "btnOK");
  };
}

// One server serves the whole suite. Each test logs on afresh and gets its own desk with both the
// machine and the stock openers, so windows opened from one another find their openers.
class StockWindowsTest : public ::testing::Test {
 protected:
  // Created once for the suite and deleted after it, so every test writes to one shared catalog.
  // Each test inserts and looks up rows of its own, found by their ids or descriptions.
  static void SetUpTestSuite() { server_ = new ServedServer; }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }

  StockWindowsTest() {
    // The logon must succeed before the desk is built on the same access.
    EXPECT_TRUE(LogonAttempt(client_.access, prompts_, DeskhubModules())
                    .Run({QString::fromStdString(server_->Address()), kAdmin, kAdminPassword, false}));
    desk_ = std::make_unique<Desk>(client_.access, check_, prompts_);
    RegisterMachineWindows(*desk_);
    RegisterStockWindows(*desk_);
  }

  // Runs the SQL on the server's catalog and returns the value as text; inserts use RETURNING Id
  // to obtain the new id.
  std::string Value(const std::string& sql) { return CatalogValue(*server_, sql); }
  int Number(const std::string& sql) { return std::stoi(Value(sql)); }

  static inline ServedServer* server_ = nullptr;
  // Initialised from the static server, which SetUpTestSuite has created before any test object is
  // constructed.
  ClientDesk client_{server_->Address()};
  DialogPrompts prompts_{nullptr, nullptr};
  // Declared after prompts_, which it refers to, so prompts_ is already constructed.
  ResultCheck check_{prompts_, nullptr};
  std::unique_ptr<Desk> desk_;
};

std::string Of(std::int32_t id) { return std::to_string(id); }

// The text of the label with that object name inside the window or dialog.
QString Shown(QWidget& window, const char* label) { return window.findChild<QLabel*>(label)->text(); }

// The loans' rows of the grid whose "LoanedTo" is one of the names, selected.
void SelectLoans(MiscellanyWindow& window, const QStringList& borrowers) {
  // The grid shows its rows through a proxy, so each source row found by borrower is mapped before
  // it is selected. Clearing first leaves only the named loans selected.
  DetailGrid& grid = window.Loans();
  grid.clearSelection();
  DetailRows& rows = grid.Rows();
  for (int row = 0; row < rows.Model().rowCount(); ++row) {
    if (!borrowers.contains(CellText(rows.Model().Value(row, "LoanedTo")))) continue;
    // Whole rows are added to the selection, so several borrowers can be selected at once.
    grid.selectionModel()->select(rows.mapFromSource(rows.sourceModel()->index(row, 0)),
                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
  }
}

TEST_F(StockWindowsTest, LoanPartialReturnAndWriteOffsChangeTheStockAsSaved) {
  // A total of 10 and one loan of 4 give 4 in use and 6 available.
  const std::string item = Value(
      "INSERT INTO qmMiscellany (OwnerId, Description, Total, Threshhold) VALUES ((SELECT min(Id) FROM qmUsers), 'USB "
      "keyboards', 10, 2) "
      "RETURNING Id");
  Value("INSERT INTO qmMiscellanyLoans (MiscellanyId, LoanedTo, UsageCount) VALUES (" + item +
        ", 'Ann', 4) RETURNING Id");
  QPointer<MiscellanyWindow> window = MiscellanyWindow::Open(*desk_, std::stoi(item));
  ASSERT_TRUE(window);
  EXPECT_EQ(window->windowTitle(), "USB keyboards");
  EXPECT_EQ(Shown(*window, "lblInUse"), "4");
  EXPECT_EQ(Shown(*window, "lblAvailable"), "6");

  // The write-off offers the 6 available, refuses a negative amount and takes 2 off the total.
  QString offered;
  ModalAnswers answers;
  // The steps answer the modal dialogs in the order they appear: the write-off dialog with -1, the
  // refusal message with OK, then the same dialog again with 2.
  answers
      .Then([&offered](QWidget* dialog) {
        offered = Shown(*dialog, "lblTotal");
        Amount(-1)(dialog);
      })
      .ThenOk()
      .Then(Amount(2));
  window->Command("actWriteOffStock")->trigger();
  // The available count, not the total, is what the write-off offers.
  EXPECT_EQ(offered, "6");
  // A loan of 3 to Bob without a due date, then 1 of Ann's 4 back.
  answers
      .Then([](QWidget* dialog) {
        Type(dialog, "edtLoanedTo", "Bob");
        Amount(3)(dialog);
      })
      .Then(Amount(1));
  // A loan of 3 from the total of 8 leaves 8 - 4 - 3 = 1 available. Returning 1 of the first
  // loan's 4 then makes 3 + 3 = 6 in use and 8 - 6 = 2 available.
  window->Command("actLoan")->trigger();
  // Return acts on the selected loan, so the first borrower's loan is selected before it.
  SelectLoans(*window, {"Ann"});
  window->Command("actReturn")->trigger();
  // Only the negative write-off was refused, and every queued step was used.
  EXPECT_EQ(answers.Said(), QStringList{"You cannot write off a negative amount"});
  EXPECT_EQ(answers.Pending(), 0u);
  EXPECT_EQ(Shown(*window, "lblTotal"), "8");
  EXPECT_EQ(Shown(*window, "lblInUse"), "6");
  EXPECT_EQ(Shown(*window, "lblAvailable"), "2");
  // Nothing reaches the catalog until this save, which closes the window.
  window->SaveAndCloseAction()->trigger();
  Freed();
  EXPECT_FALSE(window);
  EXPECT_EQ(Value("SELECT Total FROM qmMiscellany WHERE Id = " + item), "8");
  // Each loan is shown as borrower, units and due date, with "-" for no date: 3 are left on the
  // first loan, and the new loan has 3.
  EXPECT_EQ(Value("SELECT string_agg(LoanedTo || ':' || UsageCount || ':' || coalesce(DateDue::text, '-'), ' ' "
                  "ORDER BY LoanedTo) FROM qmMiscellanyLoans WHERE MiscellanyId = " +
                  item),
            "Ann:3:- Bob:3:-");

  // Read again: writing off both loans takes their 6 units off the total and out of use.
  window = MiscellanyWindow::Open(*desk_, std::stoi(item));
  ASSERT_TRUE(window);
  EXPECT_EQ(Shown(*window, "lblInUse"), "6");
  SelectLoans(*window, {"Ann", "Bob"});
  // Writing off loans asks a question first, and the answer is yes.
  answers.ThenAnswer(true);
  window->Command("actWriteOff")->trigger();
  // 8 - 6 = 2 remain in total, and none are in use.
  EXPECT_EQ(Shown(*window, "lblTotal"), "2");
  EXPECT_EQ(Shown(*window, "lblInUse"), "0");
  EXPECT_EQ(Shown(*window, "lblAvailable"), "2");
  window->SaveAndCloseAction()->trigger();
  Freed();
  EXPECT_EQ(Value("SELECT Total FROM qmMiscellany WHERE Id = " + item), "2");
  // The written-off loans are deleted, not kept with zero units.
  EXPECT_EQ(Number("SELECT count(*) FROM qmMiscellanyLoans WHERE MiscellanyId = " + item), 0);
}

// A due date typed into the loan dialog, as its box shows dates in the language or in ISO form, is
// stored, however the box is left (Tab, Enter, or OK straight away); one it cannot read is refused
// where it was typed, the dialog staying with the text, and no loan is made without its date.
TEST_F(StockWindowsTest, ADueDateTypedIsStoredOrRefused) {
  const std::string item = Value(
      "INSERT INTO qmMiscellany (OwnerId, Description, Total, Threshhold) VALUES ((SELECT min(Id) FROM qmUsers), 'USB "
      "projector', 10, 0) RETURNING Id");
  // How the date box is left after typing, before OK.
  enum class Leave { kTab, kEnter, kOk };
  const struct {
    Language language;
    const char* borrower;
    const char* typed;
    Leave leave;
  } cases[] = {
      {kEnglish, "Ann", "24 Dec 2026", Leave::kTab}, {kEnglish, "Bob", "2026-12-24", Leave::kEnter},
      {kEnglish, "Cid", "24.12.2026", Leave::kOk},   {kFrench, "Dee", "24/12/2026", Leave::kTab},
      {kFrench, "Eve", "2026-12-24", Leave::kOk},    {kFrench, "Fay", "24 déc. 2026", Leave::kEnter},
  };
  QPointer<MiscellanyWindow> window = MiscellanyWindow::Open(*desk_, std::stoi(item));
  ASSERT_TRUE(window);
  ModalAnswers answers;
  for (const auto& one : cases) {
    // Set before the dialog is made, so the box reads dates the way that language shows them.
    SetLanguage(client_.access.Settings(), one.language);
    answers.Then([&one](QWidget* dialog) {
      Type(dialog, "edtLoanedTo", one.borrower);
      auto* due = dialog->findChild<QWidget*>("datDateDue");
      due->setFocus();
      TypeInto(*due, QString::fromUtf8(one.typed));
      if (one.leave == Leave::kTab) QTest::keyClick(due, Qt::Key_Tab);
      if (one.leave == Leave::kEnter) QTest::keyClick(due, Qt::Key_Return);
      // Enter can accept the whole dialog with the one unit offered, so only a dialog still open
      // gets the amount and OK.
      if (dialog->isVisible()) Amount(1)(dialog);
    });
    // Each trigger uses the step just queued.
    window->Command("actLoan")->trigger();
  }
  // Unreadable: said where typed, then the dialog is cancelled.
  SetLanguage(client_.access.Settings(), kEnglish);
  QString kept;
  answers
      .Then([](QWidget* dialog) {
        Type(dialog, "edtLoanedTo", "Gus");
        auto* due = dialog->findChild<QWidget*>("datDateDue");
        due->setFocus();
        TypeInto(*due, "24Dec2026");
        // The unreadable text is typed and OK clicked at once, so the date box refuses it on OK.
        // ThenOk dismisses the message, and the dialog, still open, is read and cancelled.
        Amount(1)(dialog);
      })
      .ThenOk()
      .Then([&kept](QWidget* dialog) {
        kept = dialog->findChild<QWidget*>("datDateDue")->property("text").toString();
        Click(dialog, "btnCancel");
      });
  window->Command("actLoan")->trigger();
  EXPECT_EQ(answers.Pending(), 0u);
  // Only the unreadable date produced a message.
  ASSERT_EQ(answers.Said().size(), 1);
  EXPECT_TRUE(answers.Said()[0].startsWith("24Dec2026 is not a date. Type a date such as "))
      << answers.Said()[0].toStdString();
  EXPECT_EQ(kept, "24Dec2026") << "the text stays to be corrected";
  window->SaveAndCloseAction()->trigger();
  Freed();
  EXPECT_FALSE(window);
  // Six loans, each with the day typed, stored at midnight; the cancelled loan is absent.
  EXPECT_EQ(Value("SELECT string_agg(LoanedTo || ':' || coalesce(DateDue::text, '-'), ' ' ORDER BY LoanedTo) FROM "
                  "qmMiscellanyLoans WHERE MiscellanyId = " +
                  item),
            "Ann:2026-12-24 00:00:00 Bob:2026-12-24 00:00:00 Cid:2026-12-24 00:00:00 Dee:2026-12-24 00:00:00 "
            "Eve:2026-12-24 00:00:00 Fay:2026-12-24 00:00:00");
}

// On the day the zone's clock changes (Beirut skips that midnight, Paris an hour of that night), a
// loan's due date typed and one picked in the calendar are stored as they are and listed again when
// the item opens.
TEST_F(StockWindowsTest, DueDatesOnTheDayTheClockChangesAreStoredAndListedAgain) {
  // A day on which both zones change their clocks.
  const QDate day(2026, 3, 29);
  for (const char* zone : {"Asia/Beirut", "Europe/Paris"}) {
    SCOPED_TRACE(zone);
    // Sets the local zone for this iteration, so typing and picking read the day under that zone.
    const LocalZone local(zone);
    const std::string item = Value(
        "INSERT INTO qmMiscellany (OwnerId, Description, Total, Threshhold) VALUES ((SELECT min(Id) FROM qmUsers), "
        "'Spare laptop', 10, 0) RETURNING Id");
    QPointer<MiscellanyWindow> window = MiscellanyWindow::Open(*desk_, std::stoi(item));
    ASSERT_TRUE(window);
    ModalAnswers answers;
    answers
        .Then([](QWidget* dialog) {
          Type(dialog, "edtLoanedTo", "Ann");
          auto* due = dialog->findChild<DateBox*>("datDateDue");
          due->setFocus();
          // Typed as day/month/year and left with Tab before the amount is set.
          TypeInto(*due, "29/03/2026");
          QTest::keyClick(due, Qt::Key_Tab);
          Amount(1)(dialog);
        })
        .Then([day](QWidget* dialog) {
          Type(dialog, "edtLoanedTo", "Bob");
          // The second loan's date comes from the calendar instead of typed text.
          PickInCalendar(*dialog->findChild<DateBox*>("datDateDue"), day);
          Amount(1)(dialog);
        });
    window->Command("actLoan")->trigger();
    window->Command("actLoan")->trigger();
    EXPECT_EQ(answers.Pending(), 0u);
    // No message at all: neither date was refused.
    EXPECT_TRUE(answers.Said().isEmpty()) << answers.Said().join(" / ").toStdString();
    window->SaveAndCloseAction()->trigger();
    Freed();
    ASSERT_FALSE(window) << "saved and closed";
    EXPECT_EQ(Value("SELECT string_agg(LoanedTo || ':' || coalesce(DateDue::text, '-'), ' ' ORDER BY LoanedTo) FROM "
                    "qmMiscellanyLoans WHERE MiscellanyId = " +
                    item),
              "Ann:2026-03-29 00:00:00 Bob:2026-03-29 00:00:00");

    window = MiscellanyWindow::Open(*desk_, std::stoi(item));
    ASSERT_TRUE(window);
    // The column is found by its caption, since its index depends on the grid's layout.
    const int due = static_cast<int>(window->Loans().ShownCaptions().indexOf("Date Due"));
    ASSERT_GE(due, 0);
    for (const QStringList& loan : window->Loans().ShownRows())
      EXPECT_EQ(loan.value(due), QLocale().toString(day, QLocale::ShortFormat)) << loan.join(" | ").toStdString();
    // Deleted directly: nothing has changed since the reopen, and the loop makes a new item for
    // the next zone.
    delete window.data();
  }
}

// Return and Write Off with no loan chosen say why they do nothing, or take the only loan there is.
TEST_F(StockWindowsTest, ReturnWithNoLoanChosenSaysWhyOrTakesTheOnlyLoan) {
  const std::string item = Value(
      "INSERT INTO qmMiscellany (OwnerId, Description, Total, Threshhold) VALUES ((SELECT "
      "min(Id) FROM qmUsers), 'Laptop chargers', 5, 1) RETURNING Id");
  QPointer<MiscellanyWindow> window = MiscellanyWindow::Open(*desk_, std::stoi(item));
  ASSERT_TRUE(window);
  window->GoTo(MiscellanyWindow::kLoans);
  ModalAnswers answers;
  // On an item with no loans, both commands answer with a message; each message is dismissed with
  // OK.
  answers.ThenOk().ThenOk();
  window->Command("actReturn")->trigger();
  window->Command("actWriteOff")->trigger();
  // Write Off gives the same message as Return.
  EXPECT_EQ(answers.Said(), QStringList({"None of this item is on loan.", "None of this item is on loan."}));

  // The only loan is the one returned.
  QString borrower;
  answers
      .Then([](QWidget* dialog) {
        Type(dialog, "edtLoanedTo", "Ann");
        // A loan of 2 out of the 5.
        Amount(2)(dialog);
      })
      .Then([&borrower](QWidget* dialog) {
        borrower = Shown(*dialog, "lblLoanedTo");
        Amount(1)(dialog);
      });
  window->Command("actLoan")->trigger();
  window->Loans().clearSelection();
  // No loan is selected, yet the return goes to the only loan; returning 1 of its 2 leaves 1 in
  // use.
  window->Command("actReturn")->trigger();
  EXPECT_EQ(borrower, "Ann");
  EXPECT_EQ(Shown(*window, "lblInUse"), "1");

  // Of two, the user is asked to choose.
  answers
      .Then([](QWidget* dialog) {
        Type(dialog, "edtLoanedTo", "Bob");
        Amount(1)(dialog);
      })
      .ThenOk();
  // A second loan of 1 makes two loans and 2 in use.
  window->Command("actLoan")->trigger();
  window->Loans().clearSelection();
  window->Command("actReturn")->trigger();
  // With two loans and none selected, the user is told to select one and nothing is returned, so 2
  // stay in use.
  EXPECT_EQ(answers.Said().last(), "Please select the loan that is being returned.");
  EXPECT_EQ(answers.Pending(), 0u);
  EXPECT_EQ(Shown(*window, "lblInUse"), "2");
  delete window.data();  // unsaved: closing it would ask
}

TEST_F(StockWindowsTest, ARestockPastTheLargestCountChangesNothing) {
  // A new item starts with a total of 0.
  QPointer<MiscellanyWindow> window = MiscellanyWindow::CreateNew(*desk_);
  ASSERT_TRUE(window);
  EXPECT_EQ(window->windowTitle(), "Miscellany Details");
  ModalAnswers answers;
  // -5 is refused and its message dismissed; 2147483647 raises the total from 0 to the largest
  // count; then 1 more is refused and its message dismissed.
  answers.Then(Amount(-5)).ThenOk().Then(Amount(2147483647)).Then(Amount(1)).ThenOk();
  window->Command("actRestock")->trigger();
  EXPECT_EQ(Shown(*window, "lblTotal"), "2147483647");
  // This restock's step enters 1: 2147483647 + 1 leaves the 32-bit range, so CheckedSum's message
  // is shown and the total stays as it was.
  window->Command("actRestock")->trigger();
  EXPECT_EQ(answers.Said(), (QStringList{"You cannot enter a negative amount to restock",
                                         "The count is too large: it must stay below 2147483648."}));
  EXPECT_EQ(Shown(*window, "lblTotal"), "2147483647");
  // Cancelling an unsaved new item asks for confirmation; yes closes it.
  answers.ThenAnswer(true);
  window->CancelAction()->trigger();
  Freed();
  EXPECT_FALSE(window);
}

// Save and Close from the toolbar takes no focus: the field still being typed in is saved too.
TEST_F(StockWindowsTest, TheFieldBeingTypedInIsSavedWithoutLeavingIt) {
  // A new generic part, saved from the toolbar while the Model box still has focus and its text is
  // not yet committed.
  SparePartWindow* window = SparePartWindow::CreateNew(*desk_, ComponentKind::kGeneric);
  Type(window, "txtDescription", "Typed part");
  // Return commits the description; the Model box is left as it is typed.
  QTest::keyClick(window->findChild<QLineEdit*>("txtDescription"), Qt::Key_Return);
  auto* model = window->findChild<QLineEdit*>("txtModel");
  model->setFocus();
  QTest::keyClicks(model, "MX-7");
  window->SaveAndCloseAction()->trigger();
  Freed();
  // The text typed into the focused box reached the catalog.
  EXPECT_EQ(Value("SELECT Model FROM qmPNPDevices WHERE Description = 'Typed part'"), "MX-7");
}

TEST_F(StockWindowsTest, TheWindowFitsBesideTheMainWindowWithEveryCommandShowingInFrench) {
  // Switches to French for this test and back to English on any exit, including a failed ASSERT.
  struct French {
    ClientSettings& settings;
    explicit French(ClientSettings& s) : settings(s) { SetLanguage(settings, kFrench); }
    ~French() { SetLanguage(settings, kEnglish); }
  } french(client_.settings);
  QPointer<MiscellanyWindow> window = MiscellanyWindow::CreateNew(*desk_);
  ASSERT_TRUE(window);
  // Lets the window lay itself out before its width and toolbars are checked.
  QApplication::processEvents();
  EXPECT_LE(window->width(), 1024) << "no wider than the main window opens";
  // Every visible action must have a visible button on its toolbar, so no command is left without
  // room in French.
  for (QToolBar* bar : window->findChildren<QToolBar*>())
    for (QAction* action : bar->actions())
      if (action->isVisible() && !action->isSeparator()) {
        EXPECT_TRUE(bar->widgetForAction(action)->isVisible()) << action->text().toStdString();
      }
  delete window.data();
}

// A part printed as soon as its window opens prints its vendor, whose list only the Financials
// page had read.
TEST_F(StockWindowsTest, APartPrintedAsSoonAsItOpensNamesItsVendor) {
  // A vendor, and a generic part that names it and has no other details.
  const std::string vendor = Value(
      "INSERT INTO qmOrganizations (OwnerId, IsVendor, Description) VALUES ((SELECT min(Id) FROM qmUsers), 1, "
      "'Acme') RETURNING Id");
  const std::string part =
      Value("INSERT INTO qmPNPDevices (DeviceType, Description, VendorId) VALUES ('qmPNPDevices', '2 TB hard disk', " +
            vendor + ") RETURNING Id");
  // Opened through the opener, as from the list, so no page but the first has been shown.
  desk_->openers.Open("qmPNPDevices", std::stoi(part));
  QPointer<SparePartWindow> window = ShownWindow<SparePartWindow>();
  ASSERT_TRUE(window);
  // Printed to a PDF in the client's folder and read back as text.
  const QString printed =
      PrintedText(*window->findChild<QAction*>("actPrint"), QString::fromStdString(client_.Folder()) + "part.pdf");
  // The label and the value may be separated by any number of spaces.
  EXPECT_TRUE(printed.contains(QRegularExpression("Vendor +Acme"))) << printed.toStdString();
  delete window.data();
}

// A new part of the kind, described and saved through its window: its id.
std::int32_t NewPart(Desk& desk, ComponentKind kind, const QString& description,
                     const std::function<void(SparePartWindow&)>& details, const std::function<std::string()>& find) {
  // The window is saved and closed in here, so the id can only come from a catalog lookup.
  SparePartWindow* window = SparePartWindow::CreateNew(desk, kind);
  // Even before anything is typed, a new part has its kind's row ready to edit.
  EXPECT_EQ(window->KindRows().rowCount(), 1) << "the row of its kind comes with a new part";
  Type(window, "txtDescription", description);
  // Return commits the description before the details and the save.
  QTest::keyClick(window->findChild<QLineEdit*>("txtDescription"), Qt::Key_Return);
  details(*window);
  window->SaveAndCloseAction()->trigger();
  Freed();
  // find returns the id as text.
  return std::stoi(find());
}

// Two machines of one name and one without: Install puts the part into the row picked, and an
// emptied box chooses no machine.
TEST_F(StockWindowsTest, InstallPutsThePartIntoThePickedMachineOfANameTwoShare) {
  // The name is SQL as given, either quoted or NULL; the tag is quoted here.
  const auto machine = [this](const char* name, const char* tag) {
    return Value(std::string("INSERT INTO qmMachines (MachineName, Tag) VALUES (") + name + ", '" + tag +
                 "') RETURNING Id");
  };
  // Two machines with the same name and one with no name, so the picker cannot tell the pair apart
  // by their text.
  machine("'PC-01'", "TAG-A");
  const std::string picked = machine("'PC-01'", "TAG-B");
  machine("NULL", "TAG-C");
  const std::int32_t part = NewPart(
      *desk_, ComponentKind::kDisk, "Picked part", [](SparePartWindow&) {},
      [this] { return Value("SELECT Id FROM qmPNPDevices WHERE Description = 'Picked part'"); });
  desk_->openers.Open("qmDisks", part);
  SparePartWindow* window = ShownWindow<SparePartWindow>();
  ASSERT_NE(window, nullptr);
  ModalAnswers answers;
  answers
      .Then([](QWidget* picker) {
        QLineEdit* typed = picker->findChild<QComboBox*>("cboMachine")->lineEdit();
        typed->selectAll();
        QTest::keyClick(typed, Qt::Key_Delete);
        Click(picker, "btnOK");
      })
      .ThenOk()
      .Then([this, picked](QWidget* picker) {
        auto* machines = picker->findChild<QComboBox*>("cboMachine");
        // The picker's rows are those of the desk's machine list, so the row index is found there
        // by Id.
        const ListTableModel& rows = desk_->lists.List("refMachineList").Model();
        int row = -1;
        for (int r = 0; r < rows.rowCount(); ++r)
          if (rows.Value(r, "Id") == data::Value(std::stoi(picked))) row = r;
        // Opening the popup, setting the index and emitting activated pick the row as a user
        // would: by index, not by the shared name.
        machines->showPopup();
        machines->setCurrentIndex(row);
        machines->hidePopup();
        emit machines->activated(row);
        Click(picker, "btnOK");
      });
  window->InstallAction()->trigger();
  Freed();
  EXPECT_EQ(answers.Said(), QStringList{"Please select a machine or click cancel"});
  EXPECT_EQ(answers.Pending(), 0u);
  // The part went into the machine of the row picked, not into the other machine of the same name.
  EXPECT_EQ(Value("SELECT MachineId FROM qmPNPDevices WHERE Id = " + Of(part)), picked);
}

TEST_F(StockWindowsTest, SparePartsInstalledIntoAMachineShowInItsWindowWithTheirKindsRows) {
  // A machine built from a sample audit, named stock-target.
  const std::int32_t machine = PostAudit(*server_, *SampleAudit("stock-target", 1));
  const auto part = [this](const char* description) {
    // Finds the spare part, not a device with the same description that is already in a machine.
    return [this, description] {
      return Value(std::string("SELECT Id FROM qmPNPDevices WHERE MachineId IS NULL AND Description = '") +
                   description + "'");
    };
  };
  const std::int32_t processor = NewPart(
      *desk_, ComponentKind::kProcessor, "Spare Xeon",
      [](SparePartWindow& window) {
        // The processor's row of its kind gets a clock speed before the save, so the save is
        // checked to store that row along with the device.
        window.KindRows().setData(window.KindRows().index(0, window.KindRows().FieldColumn("MaxClockSpeed")), 3200);
      },
      part("Spare Xeon"));
  const std::int32_t disk = NewPart(
      *desk_, ComponentKind::kDisk, "Spare SSD", [](SparePartWindow&) {}, part("Spare SSD"));
  // The kind's row was saved with the new value. The disk also got a row of its kind, though none
  // of it was edited.
  EXPECT_EQ(Value("SELECT MaxClockSpeed FROM qmProcessors WHERE PNPDeviceId = " + Of(processor)), "3200");
  EXPECT_EQ(Number("SELECT count(*) FROM qmDisks WHERE PNPDeviceId = " + Of(disk)), 1);

  // The disk came out of that machine once: the window names it.
  Value("UPDATE qmPNPDevices SET OriginalMachineId = " + Of(machine) + " WHERE Id = " + Of(disk) + " RETURNING Id");
  for (const auto& [type, id] : {std::pair{"qmProcessors", processor}, std::pair{"qmDisks", disk}}) {
    ModalAnswers answers;  // the machine picker is the same dialog each time
    desk_->openers.Open(type, id);
    SparePartWindow* window = ShownWindow<SparePartWindow>();
    ASSERT_NE(window, nullptr) << type;
    // The Install command is shown for a spare part of either kind.
    EXPECT_TRUE(window->InstallAction()->isVisible());
    // Only the disk has an original machine, so only its label names stock-target.
    EXPECT_EQ(window->findChild<QLabel*>("txtOriginalMachine")->text().contains("stock-target"), id == disk);
    answers.Then([](QWidget* picker) {
      // This machine's name is unique, so picking by text finds it.
      picker->findChild<QComboBox*>("cboMachine")->setCurrentText("stock-target");
      Click(picker, "btnOK");
    });
    window->InstallAction()->trigger();
    Freed();
    EXPECT_EQ(answers.Pending(), 0u);
    // The device now belongs to the machine.
    EXPECT_EQ(Number("SELECT MachineId FROM qmPNPDevices WHERE Id = " + Of(id)), machine);
  }

  QPointer<MachineWindow> shown = MachineWindow::Open(*desk_, machine);
  ASSERT_TRUE(shown);
  MachineTables& tables = shown->Tables();
  for (const auto& [kind, id] :
       {std::pair{ComponentKind::kProcessor, processor}, std::pair{ComponentKind::kDisk, disk}}) {
    // Each installed part has a typed row on the machine as well as a device row.
    const int row = tables.TypedRow(kind, id);
    ASSERT_GE(row, 0) << KindInfo(kind).device_type;
    EXPECT_TRUE(MachineTables::OnMachine(tables.Typed(kind), row, machine));
    EXPECT_GE(tables.DeviceRow(id), 0);
  }
  shown->GoTo(MachineWindow::kComponents);
  shown->Components().ShowLevel(ComponentsPage::kProcessors);
  // Each level has two rows: the installed part and one other.
  EXPECT_EQ(shown->Components().Grid(ComponentsPage::kProcessors).Rows().rowCount(), 2);
  shown->Components().ShowLevel(ComponentsPage::kDisks);
  EXPECT_EQ(shown->Components().Grid(ComponentsPage::kDisks).Rows().rowCount(), 2);
  shown->close();
  Freed();
}

}  // namespace
}  // namespace vex::client::testing
