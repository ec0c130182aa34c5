/*
 * Builds the home page: group boxes of per-module counters, a contact search row, help links and
 * an admin hint, laid out in two columns inside a frameless scroll area. Every caption and counter
 * label is stored in captions_ or counters_ under its untranslated English name, so those names
 * serve both as map keys and as translation sources when Retranslate rebuilds the texts. CheckHome
 * hides the sections the current user's access lacks and then reloads the counters from the
 * server's today record. Clicks on captions go through FollowLink to list pages or help, and
 * Report renders the shown counters as HTML for the print and preview actions.
 */
#include "client/shell/pages/home_page.h"

#include <QAction>
#include <QDateTime>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "client/shell/pages/list_page.h"
#include "client/shell/windows/busy_action.h"
#include "client/shell/windows/help_topics.h"
#include "client/shell/windows/html_printout.h"

namespace vex::client {
namespace {

using contract::TModuleCode;

// Uses the "HomePage" context, the same context as every QT_TRANSLATE_NOOP marker here, so lookups
// find the marked entries.
QString HomePageText(const char* text) { return QCoreApplication::translate("HomePage", text); }

const lib::ModuleSet kCalendar = lib::ModuleSetOf({TModuleCode::modCalendar});
const lib::ModuleSet kHelpDesk = lib::ModuleSetOf({TModuleCode::modHelpDesk});
const lib::ModuleSet kInventory = lib::ModuleSetOf({TModuleCode::modInventory});

struct CounterInfo {
  const char* name;
  const char* hint;
  const char* link;
  // Pointer to the TVEXToday member that holds this counter; ShowCounters reads it with
  // today.*value.
  std::int32_t contract::TVEXToday::*value;
};

// The order is significant: the constructor pairs entry i with boxes[i], giving three calendar,
// two helpdesk and two inventory counters. Each name must also match a counter name in
// ReportParts, because Report looks them up with at().
const CounterInfo kCounters[] = {
    {QT_TRANSLATE_NOOP("HomePage", "Overdue Tasks"), QT_TRANSLATE_NOOP("HomePage", "Your overdue tasks"), "tasks",
     &contract::TVEXToday::OverdueTasks},
    {QT_TRANSLATE_NOOP("HomePage", "Active Tasks"), QT_TRANSLATE_NOOP("HomePage", "Your active tasks"), "tasks",
     &contract::TVEXToday::ActiveTasks},
    {QT_TRANSLATE_NOOP("HomePage", "Today's Appointments"), QT_TRANSLATE_NOOP("HomePage", "Your appointments today"),
     "appointments", &contract::TVEXToday::Appointments},
    {QT_TRANSLATE_NOOP("HomePage", "New Messages"), QT_TRANSLATE_NOOP("HomePage", "New messages received by your helpdesk"),
     "messages", &contract::TVEXToday::NewMessages},
    {QT_TRANSLATE_NOOP("HomePage", "Open Helpcalls"), QT_TRANSLATE_NOOP("HomePage", "Open helpcalls in your helpdesk"),
     "helpcalls", &contract::TVEXToday::OpenHelpcalls},
    {QT_TRANSLATE_NOOP("HomePage", "Machines"), QT_TRANSLATE_NOOP("HomePage", "Total number of machines in your IT Inventory"),
     "machines", &contract::TVEXToday::Machines},
    {QT_TRANSLATE_NOOP("HomePage", "Alerts"), QT_TRANSLATE_NOOP("HomePage", "Alerts for the sites you manage"), "alerts",
     &contract::TVEXToday::Alerts},
};

// The summary's parts: a title and its counters, shown with the right.
struct ReportPart {
  const char* title;
  lib::ModuleSet modules;
  // Untranslated counter names, used both as counters_ keys and as translation sources.
  std::vector<const char*> counters;
};

const std::vector<ReportPart>& ReportParts() {
  // Function-local static, so the list is built once on first use.
  static const std::vector<ReportPart> parts = {
      {QT_TRANSLATE_NOOP("HomePage", "Calendar"), kCalendar, {"Overdue Tasks", "Active Tasks", "Today's Appointments"}},
      {QT_TRANSLATE_NOOP("HomePage", "Helpdesk"), kHelpDesk, {"New Messages", "Open Helpcalls"}},
      {QT_TRANSLATE_NOOP("HomePage", "Inventory"), kInventory, {"Machines", "Alerts"}},
  };
  return parts;
}

QString LinkText(const QString& link, const QString& text) {
  // Only the text is HTML-escaped. The link becomes the href that QLabel::linkActivated hands back
  // to FollowLink.
  return QString("<a href=\"%1\" style=\"color:#316AC5; text-decoration:none\">%2</a>").arg(link, text.toHtmlEscaped());
}

// The address goes through translation, so a translation can supply a different support page.
QString SupportPage() { return HomePageText(QT_TRANSLATE_NOOP("HomePage", "https://www.example.org/vex/support")); }

}  // namespace

HomePage::HomePage(MainWindow& window, std::map<DeskhubPage, ListPage*> pages)
    : QWidget(&window),
      window_(window),
      pages_(std::move(pages)),
      search_(new QLineEdit),
      admin_hint_(new QGroupBox),
      admin_text_(new QLabel),
      print_(new QAction(this)),
      preview_(new QAction(this)),
      refresh_(new QAction(this)) {
  setObjectName("tabWelcomeContent");
  auto* content = new QWidget;
  auto* columns = new QHBoxLayout(content);
  auto* left = new QVBoxLayout;
  auto* right = new QVBoxLayout;
  columns->addLayout(left, 1);
  columns->addLayout(right, 1);

  // The quick search box is tied to the calendar module, so it shows and hides with the Calendar
  // section.
  QGroupBox* quick = AddSection(QT_TRANSLATE_NOOP("HomePage", "Quick Search"), kCalendar);
  auto* quick_row = new QHBoxLayout;
  auto* contacts = new QLabel;
  contacts->setObjectName("lnkContacts");
  contacts->setProperty("link", "contacts");
  // Contacts goes into captions_ only, not counters_. Retranslate later sets its tooltip through
  // captions_.at("Contacts").
  captions_[QT_TRANSLATE_NOOP("HomePage", "Contacts")] = contacts;
  connect(contacts, &QLabel::linkActivated, this, &HomePage::FollowLink);
  search_->setObjectName("edtSearchContacts");
  auto* go = new QPushButton;
  go->setObjectName("btnSearchContacts");
  connect(go, &QPushButton::clicked, this, [this] { SearchContacts(search_->text()); });
  // Pressing Return clicks the button, so both paths run the same search lambda.
  connect(search_, &QLineEdit::returnPressed, go, &QPushButton::click);
  // The sections of the new user's rights, no counter until his are in.
  connect(&window_, &MainWindow::UserChanged, this, [this] {
    search_->clear();
    // Counters are blanked rather than left showing the previous user's numbers. They stay empty
    // until the next refresh.
    for (const auto& [name, counter] : counters_) counter->clear();
    ShowSections();
  });
  quick_row->addWidget(contacts);
  quick_row->addWidget(search_, 1);
  quick_row->addWidget(go);
  // AddSection always gives the box a QGridLayout, so the cast holds. The row spans both grid
  // columns.
  static_cast<QGridLayout*>(quick->layout())->addLayout(quick_row, 0, 0, 1, 2);
  left->addWidget(quick);

  QGroupBox* calendar = AddSection(QT_TRANSLATE_NOOP("HomePage", "Calendar"), kCalendar);
  QGroupBox* helpdesk = AddSection(QT_TRANSLATE_NOOP("HomePage", "Help Desk"), kHelpDesk);
  QGroupBox* inventory = AddSection(QT_TRANSLATE_NOOP("HomePage", "Inventory"), kInventory);
  // Must hold one box per kCounters entry, in the same order; the loop below indexes it in
  // parallel with kCounters.
  QGroupBox* boxes[] = {calendar, calendar, calendar, helpdesk, helpdesk, inventory, inventory};
  for (std::size_t i = 0; i < std::size(kCounters); ++i) AddCounter(boxes[i], kCounters[i].name, kCounters[i].link);
  left->addWidget(calendar);
  left->addWidget(helpdesk);
  left->addWidget(inventory);
  left->addStretch();

  // An empty module set makes Holds return true, so the Help section is shown to every user.
  QGroupBox* help = AddSection(QT_TRANSLATE_NOOP("HomePage", "Help"), 0);
  AddLink(help, QT_TRANSLATE_NOOP("HomePage", "Quick Start"), "quickstart");
  AddLink(help, QT_TRANSLATE_NOOP("HomePage", "Tutorials"), "tutorials");
  AddLink(help, QT_TRANSLATE_NOOP("HomePage", "Help Contents"), "contents");
  AddLink(help, QT_TRANSLATE_NOOP("HomePage", "Technical Support"), "support");
  right->addWidget(help);
  admin_hint_->setObjectName("grpAdminHint");
  admin_text_->setWordWrap(true);
  (new QVBoxLayout(admin_hint_))->addWidget(admin_text_);
  right->addWidget(admin_hint_);
  right->addStretch();

  auto* scroll = new QScrollArea;
  scroll->setWidget(content);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  (new QVBoxLayout(this))->addWidget(scroll);
  // Zero margins let the scroll area fill the whole page.
  layout()->setContentsMargins(0, 0, 0, 0);

  print_->setObjectName("actPrintHome");
  preview_->setObjectName("actPreviewHome");
  refresh_->setObjectName("actRefreshHome");
  // Each action's step runs inside RunShowingErrors, so a failure is reported through the window's
  // prompts. The step's lambda returns true as its success result.
  auto run = [this](QAction* action, std::function<void()> step) {
    connect(action, &QAction::triggered, this, [this, step = std::move(step)] {
      RunShowingErrors(window_.WindowPrompts(), [&] {
        step();
        return true;
      });
    });
  };
  // Print and preview share the same report and differ only in the boolean passed to PrintHtml.
  run(print_, [this] { PrintHtml(&window_, Report(), false, QStringLiteral("VEX Today")); });
  run(preview_, [this] { PrintHtml(&window_, Report(), true, QStringLiteral("VEX Today")); });
  run(refresh_, [this] { RefreshHome(); });
  // Must run last: Retranslate uses at() on captions_ and findChild for the search button, so
  // every label and the button must already exist.
  Retranslate();
}

QGroupBox* HomePage::AddSection(const char* name, lib::ModuleSet modules) {
  auto* box = new QGroupBox;
  // For example, "Help Desk" gives "grpHelpDesk". The untranslated name is kept in the caption
  // property so Retranslate can re-translate the title.
  box->setObjectName(QString("grp") + QString(name).remove(' '));
  box->setProperty("caption", name);
  box->setStyleSheet("QGroupBox { font-weight: bold; color: #316AC5; }");
  auto* grid = new QGridLayout(box);
  // Stretching column 0 pushes the counter values in column 1 to the right edge.
  grid->setColumnStretch(0, 1);
  sections_.push_back({box, modules});
  return box;
}

void HomePage::AddCounter(QGroupBox* box, const char* name, const char* link) {
  auto* grid = static_cast<QGridLayout*>(box->layout());
  // Appends the counter below the rows already in the box's grid.
  const int row = grid->rowCount();
  auto* caption = new QLabel;
  // Spaces and apostrophes are dropped, so "Today's Appointments" gives "lnkTodaysAppointments"
  // here and "valTodaysAppointments" for the value.
  caption->setObjectName(QString("lnk") + QString(name).remove(' ').remove('\''));
  caption->setProperty("link", link);
  connect(caption, &QLabel::linkActivated, this, &HomePage::FollowLink);
  auto* value = new QLabel("0");
  value->setObjectName(QString("val") + QString(name).remove(' ').remove('\''));
  value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  grid->addWidget(caption, row, 0);
  grid->addWidget(value, row, 1);
  // Both maps use the untranslated name as key; ShowCounters, Report and Retranslate look labels
  // up by it.
  captions_[name] = caption;
  counters_[name] = value;
}

void HomePage::AddLink(QGroupBox* box, const char* name, const char* link) {
  auto* grid = static_cast<QGridLayout*>(box->layout());
  auto* label = new QLabel;
  label->setObjectName(QString("lnk") + QString(name).remove(' '));
  label->setProperty("link", link);
  connect(label, &QLabel::linkActivated, this, &HomePage::FollowLink);
  grid->addWidget(label, grid->rowCount(), 0);
  captions_[name] = label;
}

// Unlike the at() lookups elsewhere, an unknown name yields nullptr instead of throwing.
QLabel* HomePage::Counter(const QString& name) const {
  const auto found = counters_.find(name);
  return found == counters_.end() ? nullptr : found->second;
}

MainWindow::PageContent HomePage::Content() {
  MainWindow::PageContent content;
  content.view = this;
  content.print = print_;
  content.preview = preview_;
  content.refresh = refresh_;
  // The main window calls this when the page is visited, so each visit re-checks sections and
  // counters.
  content.visit = [this] { CheckHome(); };
  return content;
}

bool HomePage::Holds(lib::ModuleSet modules) const {
  // An empty set means no requirement. Otherwise the result is true if the current user's access
  // includes at least one module of the set.
  return modules == 0 || lib::AccessIncludesAny(*window_.TheDesk().access.CurrentUser().Access, modules);
}

// True only for a user who has admin rights but none of calendar, helpdesk and inventory. An admin
// who also has helpdesk gets false, so the hint stays hidden.
bool HomePage::AdminOnly() const {
  return Holds(lib::ModuleSetOf({TModuleCode::modAdmin})) &&
         !Holds(lib::ModuleSetOf({TModuleCode::modCalendar, TModuleCode::modHelpDesk, TModuleCode::modInventory}));
}

// The counters are asked afresh at every visit (the day's check always finds them old).
void HomePage::CheckHome() {
  // Sections are updated first, so the right boxes are visible before the server round trip.
  ShowSections();
  RefreshHome();
}

void HomePage::RefreshHome() {
  // The server call runs under a busy status. ShowCounters then copies whatever Today() holds into
  // the labels.
  WithBusyStatus(window_.WindowPrompts(), HomePageText(QT_TRANSLATE_NOOP("HomePage", "Getting home data")),
                [this] { window_.TheDesk().services.RefreshToday(); });
  ShowCounters();
}

void HomePage::ShowCounters() {
  const contract::TVEXToday& today = window_.TheDesk().services.Today();
  // Fills every counter, including those in hidden sections. at() relies on the constructor having
  // created a label for each kCounters name.
  for (const CounterInfo& counter : kCounters) counters_.at(counter.name)->setText(QString::number(today.*counter.value));
}

void HomePage::ShowSections() {
  for (const Section& section : sections_) section.box->setVisible(Holds(section.modules));
  // The admin hint is shown or hidden on the same visit as the sections.
  admin_hint_->setVisible(AdminOnly());
}

// A link string that matches no branch does nothing.
void HomePage::FollowLink(const QString& link) {
  RunShowingErrors(window_.WindowPrompts(), [&] {
    Desk& desk = window_.TheDesk();
    // Resets a list page to all owners and active items, so it shows what the counter counted.
    const auto active_all = [](ListPage* page) {
      page->SetSelection(static_cast<int>(contract::TOwnerFilter::oftAll), static_cast<int>(contract::TActivityFilter::aftActive));
    };
    if (link == "tasks") {
      active_all(pages_.at(DeskhubPage::kTasks));
      window_.GoTo(DeskhubPage::kTasks);
    } else if (link == "helpcalls") {
      active_all(pages_.at(DeskhubPage::kHelpcalls));
      window_.GoTo(DeskhubPage::kHelpcalls);
    } else if (link == "appointments") {
      const QDate day = QDate::currentDate();
      // Today's date at midnight, encoded as a double. The appointments list is only switched and
      // refreshed when its calendar date differs from it.
      const double today = lib::EncodeDateTime({day.year(), day.month(), day.day(), 0, 0, 0, 0}).value;
      if (desk.lists.selections.calendar_date != today) {
        desk.lists.SetCalendarDate(today);
        window_.RefreshWithStatus("refAppointments", HomePageText(QT_TRANSLATE_NOOP("HomePage", "Getting appointments")));
      }
      window_.GoTo(DeskhubPage::kAppointments);
    } else if (link == "messages") {
      window_.GoTo(DeskhubPage::kMessages);
    } else if (link == "machines") {
      window_.GoTo(DeskhubPage::kMachines);
    } else if (link == "alerts") {
      window_.GoTo(DeskhubPage::kAlerts);
    } else if (link == "contacts") {
      window_.GoTo(DeskhubPage::kContacts);
    } else if (link == "quickstart") {
      ShowHelpTopic(desk.access, "InterfaceOverview");
    } else if (link == "contents") {
      // Triggers the window's own help command, so the same handler runs as from the menu.
      window_.Command("actHelp")->trigger();
    } else if (link == "tutorials") {
      window_.WindowPrompts().OpenAddress(TutorialsPage());
    } else if (link == "support") {
      window_.WindowPrompts().OpenAddress(SupportPage());
    }
    return true;
  });
}

void HomePage::SearchContacts(const QString& text) {
  RunShowingErrors(window_.WindowPrompts(), [&] {
    ListGrid& contacts = pages_.at(DeskhubPage::kContacts)->Grid();
    // Clears each column's filter box, where one exists, so the new name condition is the only
    // filter left.
    for (int column = 0; column < contacts.List().Model().columnCount(); ++column)
      if (QLineEdit* box = contacts.FilterBox(contacts.List().Model().FieldName(column))) box->clear();
    // The filter is a single AND group with one LIKE condition on FileAs, using the pattern
    // ContainingPattern builds from the typed text.
    contacts.SetBuiltFilter(FilterNode::Group(
        FilterJoin::kAnd, {FilterNode::Condition("FileAs", data::FieldType::kString, FilterOperator::kLike,
                                                 {ContainingPattern(text.toStdString())})}));
    // The filter is applied before switching pages, so the Contacts page opens already filtered.
    contacts.ApplyFilter();
    window_.GoTo(DeskhubPage::kContacts);
    return true;
  });
}

// The HTML has a title, then one table for each report part whose modules the user holds, then a
// locale-formatted timestamp.
QString HomePage::Report() const {
  QString html = "<html><body><h1>" + HomePageText(QT_TRANSLATE_NOOP("HomePage", "VEX Today")).toHtmlEscaped() + "</h1>";
  for (const ReportPart& part : ReportParts()) {
    if (!Holds(part.modules)) continue;
    html += "<h3>" + HomePageText(part.title).toHtmlEscaped() + "</h3><table cellpadding=\"3\">";
    for (const char* counter : part.counters)
      html += "<tr><td>" + HomePageText(counter).toHtmlEscaped() + "</td><td align=\"right\">" + counters_.at(counter)->text() + "</td></tr>";
    html += "</table>";
  }
  html += "<p><small>" + QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat).toHtmlEscaped() +
          "</small></p></body></html>";
  return html;
}

// Uses the same HTML as print and preview.
void HomePage::PrintTo(QPrinter& printer) const { PrintHtmlTo(Report(), printer); }

void HomePage::Retranslate() {
  // The title comes from the caption property that AddSection stored.
  for (const Section& section : sections_) section.box->setTitle(HomePageText(section.box->property("caption").toByteArray().constData()));
  // Rebuilds every caption, counters and help links alike, as a link with its translated text.
  for (const auto& [name, label] : captions_) label->setText(LinkText(label->property("link").toString(), HomePageText(name.toUtf8().constData())));
  for (const CounterInfo& counter : kCounters) captions_.at(counter.name)->setToolTip(HomePageText(counter.hint));
  captions_.at("Contacts")->setToolTip(HomePageText(QT_TRANSLATE_NOOP("HomePage", "Criteria to be used to search for a contact")));
  search_->setToolTip(HomePageText(QT_TRANSLATE_NOOP("HomePage", "Criteria to be used to search for a contact")));
  // Found by object name, because no member keeps the button.
  findChild<QPushButton*>("btnSearchContacts")->setText(HomePageText(QT_TRANSLATE_NOOP("HomePage", "Search")));
  admin_hint_->setTitle(HomePageText(QT_TRANSLATE_NOOP("HomePage", "Welcome to VEX Server")));
  admin_text_->setText(
      HomePageText(QT_TRANSLATE_NOOP("HomePage", "If this is the first time you've logged in to the software, a good place to start would "
                                       "be to add some users for your VEX Server.")) +
      "\n\n" +
      HomePageText(QT_TRANSLATE_NOOP("HomePage", "A user you create has no access to any of the modules of the server, such as the "
                                       "Calendar or Helpdesk, until you give him the rights to them.")) +
      "\n\n" +
      HomePageText(QT_TRANSLATE_NOOP("HomePage", "So once you've created a user, make sure you assign the appropriate rights for the "
                                       "modules that you want the user to be able to use.")));
  print_->setText(HomePageText(QT_TRANSLATE_NOOP("HomePage", "Print")));
  print_->setToolTip(HomePageText(QT_TRANSLATE_NOOP("HomePage", "Print a summary of your day")));
  preview_->setText(HomePageText(QT_TRANSLATE_NOOP("HomePage", "Preview")));
  preview_->setToolTip(HomePageText(QT_TRANSLATE_NOOP("HomePage", "Preview a printed summary of your day")));
  refresh_->setText(HomePageText(QT_TRANSLATE_NOOP("HomePage", "Refresh")));
  refresh_->setToolTip(HomePageText(QT_TRANSLATE_NOOP("HomePage", "Get the most recent data from your server")));
}

void HomePage::changeEvent(QEvent* event) {
  // A language change rebuilds all texts before the base class handles the event.
  if (event->type() == QEvent::LanguageChange) Retranslate();
  QWidget::changeEvent(event);
}

}  // namespace vex::client
