// The program in French against vexserverd, as a user switches to it while the window shows: the
// filter row's boxes and the lists' dates, the dates a filter takes, Qt's own dialogs and buttons,
// the Appointments page's month and day names and its printout, and the toolbar at 1280 pixels.
#include <QCalendarWidget>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include "client/shell/listviews/filter_builder_dialog.h"
#include "client/shell/listviews/unit_edits.h"
#include "client/shell/pages/calendar_page.h"
#include "client/shell/pages/category_tree.h"
#include "client/shell/pages/folder_tree.h"
#include "client/shell/pages/monitor_log.h"
#include "client/shell/pages/tests/page_fixture.h"
#include "client/shell/windows/language.h"
#include "client/shell/windows/tests/modal_answers.h"
#include "client/shell/windows/tests/printed_text.h"

namespace vex::client::testing {
namespace {

class DeskInFrench : public PageTest {
 protected:
  void Switch(Language language) {
    SetLanguage(desk_->access.Settings(), language);
    QCoreApplication::sendPostedEvents();
  }
  void TearDown() override {
    if (desk_) Switch(kEnglish);
  }
};

// The boxes of a list's filter row say "Filtrer", its dates are written as French writes them, and
// a date typed in that form filters the list to its day; back in English, the English forms.
TEST_F(DeskInFrench, AListsFilterRowAndDatesFollowTheLanguage) {
  const std::string call = Sql("SELECT min(Id) FROM qmHelpcalls");
  Sql("UPDATE qmHelpcalls SET DateOpened = '2024-02-14 09:30' WHERE Id = " + call + " RETURNING Id");
  OpenWindow();
  ListGrid& calls = Visit(DeskhubPage::kHelpcalls).Grid();
  const auto opened = [&] {
    const int row = QString::fromStdString(Keys(calls)).split(',').indexOf(QString::fromStdString(call));
    return row < 0 ? QString() : ColumnTexts(calls, "DateOpened")[row];
  };
  const QDate day(2024, 2, 14);
  EXPECT_EQ(calls.FilterBox("Subject")->placeholderText(), "Filter");
  EXPECT_TRUE(opened().contains("Feb") || opened().contains("2/14")) << opened().toStdString();

  Switch(kFrench);
  for (const char* field : {"Subject", "Status", "DateOpened"})
    EXPECT_EQ(calls.FilterBox(field)->placeholderText(), "Filtrer") << field;
  ASSERT_EQ(QLocale().language(), QLocale::French);
  const QString french = QLocale().toString(day, QLocale::ShortFormat);
  EXPECT_EQ(opened(), french);
  {
    ModalAnswers answers;
    answers.ThenOk();  // a refused text would be told here
    QLineEdit* box = calls.FilterBox("DateOpened");
    box->setText(french);
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(answers.Pending(), 1u) << answers.Said().join("; ").toStdString();
  }
  EXPECT_EQ(Keys(calls),
            Sql("SELECT string_agg(Id::text, ',') FROM qmHelpcalls WHERE DateOpened::date = '2024-02-14'"));
  calls.FilterBox("DateOpened")->clear();

  Switch(kEnglish);
  EXPECT_EQ(calls.FilterBox("Subject")->placeholderText(), "Filter");
  EXPECT_NE(opened(), french);
}

// After a switch to French, Search's filter builder lists its operators in French and names the
// column of a condition it refuses by the column's caption; the bar saying such a filter holds the
// list, and its button, speak French too.
TEST_F(DeskInFrench, SearchsFilterBuilderAndItsBarFollowTheLanguage) {
  OpenWindow();
  ListGrid& calls = Visit(DeskhubPage::kHelpcalls).Grid();
  Switch(kFrench);
  QStringList operators;
  QString refused;
  ModalAnswers answers;
  answers.Then([&](QWidget* modal) {
    auto* builder = qobject_cast<FilterBuilderDialog*>(modal);
    ASSERT_NE(builder, nullptr);
    QTreeWidgetItem* item = builder->AddCondition("Id", FilterOperator::kEqual);
    auto* op = static_cast<QComboBox*>(builder->Tree()->itemWidget(item, 1));
    for (int i = 0; i < op->count(); ++i) operators << op->itemText(i);
    builder->accept();
    refused = builder->findChild<QLabel*>("lblError")->text();
    static_cast<QLineEdit*>(builder->Tree()->itemWidget(item, 2))->setText("1");
    builder->accept();
  });
  calls.EditFilter();
  for (const char* french : {"comme", "entre", "dans", "hier", "cette semaine"})
    EXPECT_TRUE(operators.contains(QString::fromUtf8(french))) << french << ": " << operators.join(", ").toStdString();
  EXPECT_FALSE(operators.contains("like"));
  EXPECT_EQ(refused, QString::fromUtf8("La condition sur « N° d'appel » avec = demande une valeur."));
  auto* bar_text = calls.findChild<QLabel*>("lblBuiltFilter");
  ASSERT_TRUE(bar_text->isVisibleTo(&calls)) << "the built filter holds";
  EXPECT_EQ(bar_text->text(), QString::fromUtf8("Un filtre créé avec Rechercher s'applique à cette liste."));
  EXPECT_EQ(calls.findChild<QToolButton*>("clearBuiltFilter")->text(), "Effacer le filtre");
  calls.findChild<QToolButton*>("clearBuiltFilter")->click();
}

// Qt's own windows and buttons speak French too: the Field Chooser's and the no-printer question's
// Cancel, the file dialog's captions and Save, and the print preview.
TEST_F(DeskInFrench, QtsOwnDialogsFollowTheLanguage) {
  OpenWindow();
  Visit(DeskhubPage::kHelpcalls);
  Switch(kFrench);
  QStringList seen;
  const auto buttons = [](QWidget* window) {
    QStringList texts;
    for (const QPushButton* button : window->findChildren<QPushButton*>())
      if (button->isVisible()) texts << button->text();
    return texts;
  };
  {
    ModalAnswers answers;
    answers.Then([&](QWidget* chooser) {
      seen = buttons(chooser);
      qobject_cast<QDialog*>(chooser)->reject();
    });
    window_->Command("actFieldChooser")->trigger();
    EXPECT_EQ(answers.Pending(), 0u);
    EXPECT_TRUE(seen.contains("Annuler")) << seen.join(", ").toStdString();
  }
  {
    ModalAnswers answers;
    QString look_in, file_name;
    answers
        .Then([&](QWidget* box) {
          seen = buttons(box);
          Click(box, "btnPdf");
        })
        .Then([&](QWidget* dialog) {
          look_in = dialog->findChild<QLabel*>("lookInLabel")->text();
          file_name = dialog->findChild<QLabel*>("fileNameLabel")->text();
          const QStringList files = buttons(dialog);
          EXPECT_TRUE(files.contains("&Enregistrer")) << files.join(", ").toStdString();
          EXPECT_TRUE(files.contains("Annuler") || files.contains("&Annuler")) << files.join(", ").toStdString();
          qobject_cast<QDialog*>(dialog)->reject();
        });
    window_->findChild<QAction*>("miPrint")->trigger();
    EXPECT_EQ(answers.Pending(), 0u);
    EXPECT_TRUE(seen.contains("Annuler")) << seen.join(", ").toStdString();
    EXPECT_EQ(look_in, "Voir dans :");
    EXPECT_EQ(file_name, "&Nom de fichier :");
  }
  {
    ModalAnswers answers;
    QString title;
    answers.Then([&](QWidget* preview) {
      title = preview->windowTitle();
      qobject_cast<QDialog*>(preview)->reject();
    });
    window_->findChild<QAction*>("miPreview")->trigger();
    EXPECT_EQ(answers.Pending(), 0u);
    EXPECT_EQ(title, QString::fromUtf8("Aperçu avant impression"));
  }
}

// The Appointments page names its month, its days and the chosen day in French, and so does its
// printout; in English again, in English.
TEST_F(DeskInFrench, TheAppointmentsPageNamesMonthsAndDaysInTheLanguage) {
  OpenWindow();
  window_->GoTo(DeskhubPage::kAppointments);
  auto* calendar = window_->findChild<CalendarPage*>();
  ASSERT_NE(calendar, nullptr);
  calendar->SelectDate(QDate(2026, 12, 16));
  const auto month = [&] { return calendar->Month()->findChild<QToolButton*>("qt_calendar_monthbutton")->text(); };
  const auto day_names = [&] {
    const QAbstractItemModel* days = calendar->Month()->findChild<QTableView*>("qt_calendar_calendarview")->model();
    QStringList names;
    for (int column = 0; column < days->columnCount(); ++column) names << days->index(0, column).data().toString();
    return names;
  };
  const auto day = [&] { return calendar->findChild<QLabel*>("lblDay")->text(); };

  Switch(kFrench);
  EXPECT_EQ(month(), QString::fromUtf8("décembre"));
  EXPECT_TRUE(day_names().contains("lun.") && day_names().contains("mer.")) << day_names().join(" ").toStdString();
  EXPECT_EQ(day(), QString::fromUtf8("mercredi 16 décembre 2026"));
  const QString printed = PrintedText(*calendar->Command("actPrintAppointments"),
                                      QString::fromStdString(client_->Folder()) + "appointments.pdf");
  EXPECT_TRUE(printed.contains(QString::fromUtf8("mercredi 16 décembre 2026"))) << printed.toStdString();
  EXPECT_TRUE(LastLine(printed).startsWith(QString::fromUtf8("Imprimé le ") +
                                           QLocale().toString(QDate::currentDate(), QLocale::ShortFormat)))
      << printed.toStdString();

  Switch(kEnglish);
  EXPECT_EQ(month(), "December");
  EXPECT_TRUE(day_names().contains("Mon")) << day_names().join(" ").toStdString();
  EXPECT_TRUE(day().contains("Wednesday") && day().contains("December")) << day().toStdString();
}

// Durations and dates name their units as the language does, in the singular and the plural: the
// Projects page's Time Remaining, the duration box (a monitor's audit period) and the monitor
// log's dates.
TEST_F(DeskInFrench, UnitsAndDatesFollowTheLanguageInTheSingularAndThePlural) {
  const std::string project = Sql("INSERT INTO qmProjects (OwnerId, IsPublic, ProjectName) SELECT OwnerId, 1, "
                                  "'Cable audit' FROM qmProjects LIMIT 1 RETURNING Id");
  Sql("INSERT INTO qmTasks (OwnerId, Description, ProjectId, IsPublic, Revised, ElapsedTime) SELECT OwnerId, "
      "'Count the cables', Id, 1, 90, 30 FROM qmProjects WHERE Id = " + project);
  OpenWindow();
  ListGrid& projects = Visit(DeskhubPage::kProjects).Grid();
  const auto remaining = [&](const char* name) {
    return ColumnTexts(projects, "TimeRemaining").value(ColumnTexts(projects, "ProjectName").indexOf(name));
  };
  DurationEdit period(*prompts_);
  const auto period_text = [&](std::int32_t minutes) {
    period.SetMinutes(minutes);
    return period.text();
  };
  const QDateTime at(QDate(2026, 12, 16), QTime(8, 56));
  EXPECT_EQ(remaining("Cable audit"), "1 Hour");
  EXPECT_EQ(remaining("Office move"), "13 Hours");
  EXPECT_EQ(period_text(10080), "1 Week");
  EXPECT_EQ(period_text(0), "0 Minutes");
  EXPECT_TRUE(MonitorLogLine(at, "Scan started").contains("Dec")) << MonitorLogLine(at, "x").toStdString();

  Switch(kFrench);
  EXPECT_EQ(remaining("Cable audit"), "1 heure");
  EXPECT_EQ(remaining("Office move"), "13 heures");
  EXPECT_EQ(period_text(10080), "1 semaine");
  EXPECT_EQ(period_text(20160), "2 semaines");
  EXPECT_EQ(period_text(0), "0 minute");
  EXPECT_EQ(period.Duration().Completed("3 s"), "3 semaines");
  EXPECT_EQ(period.Duration().Completed("1 h"), "1 heure");
  {
    ModalAnswers refusals;
    refusals.ThenOk();
    period.setText("1 semaine");
    emit period.editingFinished();
    EXPECT_EQ(refusals.Said(), QStringList()) << "the unit's singular is read back";
  }
  EXPECT_EQ(period.Minutes(), 10080);
  EXPECT_EQ(MonitorLogLine(at, "Analyse commencée"), QString::fromUtf8("16 déc. 08:56 - Analyse commencée"));
  Sql("DELETE FROM qmProjects WHERE Id = " + project);
}

// At 1280 pixels every page's toolbar shows all its commands, none behind the toolbar's chevron,
// in English and in the longer French: also the Messages page while a folder of the user's is
// chosen (its Delete deletes the folder) and the Articles page while a category is.
TEST_F(DeskInFrench, EveryPagesToolbarShowsAllItsCommandsAt1280Pixels) {
  const std::string folder = Sql("INSERT INTO qmFolders (OwnerId, Description) SELECT min(ProfileId), 'Invoices' "
                                 "FROM qmUserConfigs RETURNING Id");
  const std::string category = Sql("INSERT INTO qmCategories (Category) VALUES ('Scanners') RETURNING Id");
  OpenWindow();
  window_->resize(1280, 800);
  auto* toolbar = window_->findChild<QToolBar*>("barMain");
  const auto all_shown = [&](const std::string& where) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    EXPECT_FALSE(toolbar->findChild<QToolButton*>("qt_toolbar_ext_button")->isVisible()) << where;
  };
  for (const Language language : {kEnglish, kFrench}) {
    Switch(language);
    const std::string in = " in " + LanguageName(language).toStdString();
    for (const PageInfo& page : DeskhubPages()) {
      window_->GoTo(page.page);
      all_shown(page.name + in);
    }
    window_->GoTo(DeskhubPage::kMessages);
    window_->findChild<FolderTree*>("treeFolders")->LoadTree();
    window_->findChild<FolderTree*>("treeFolders")->SelectFolder(std::stoi(folder));
    all_shown("a folder of the user's" + in);
    window_->GoTo(DeskhubPage::kArticles);
    window_->findChild<ArticleCategoryTree*>("treeArticles")->ChooseCategory(std::stoi(category), "Scanners");
    all_shown("a category" + in);
  }
  Sql("DELETE FROM qmFolders WHERE Id = " + folder);
  Sql("DELETE FROM qmCategories WHERE Id = " + category);
}

}  // namespace
}  // namespace vex::client::testing
