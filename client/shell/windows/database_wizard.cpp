/*
 * Lays out three pages in a stacked widget, with a help button and a status bar under them, and
 * moves between the pages by the Page values. The page builders create every child and set the
 * member pointers. Only after that can the stored database fields be filled in and Retranslate
 * give every label, button and hint its text, which it does again on each language change. The
 * intro page leads to the location page, whose Next works out the server address for the user
 * page. OK there applies all four fields and closes the dialog only if that succeeds, while either
 * Cancel rejects.
 */
#include "client/shell/windows/database_wizard.h"

#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "client/shell/windows/busy_action.h"
#include "client/shell/windows/help_topics.h"
#include "client/shell/windows/language_flags.h"

namespace vex::client {
namespace {

// A label for a page's title: bold, and three points larger than the label's own font.
QLabel* NewHeading() {
  auto* label = new QLabel;
  QFont bold = label->font();
  bold.setBold(true);
  bold.setPointSize(bold.pointSize() + 3);
  label->setFont(bold);
  return label;
}

// Word-wrapped so that the long translated paragraphs fit the page's width.
QLabel* NewText() {
  auto* label = new QLabel;
  label->setWordWrap(true);
  return label;
}

QPushButton* NewButton(const char* name) {
  auto* button = new QPushButton;
  button->setObjectName(name);
  return button;
}

// The leading stretch pushes the buttons to the right edge, in the order given.
QHBoxLayout* ButtonRow(std::initializer_list<QPushButton*> buttons) {
  auto* row = new QHBoxLayout;
  row->addStretch();
  for (QPushButton* button : buttons) row->addWidget(button);
  return row;
}

// Passed through tr so that a translation may give its own download page.
QString EnginePage() { return QObject::tr("https://www.postgresql.org/download/"); }

}  // namespace

DatabaseWizard::DatabaseWizard(ServerAccess& access, QWidget* parent)
    : QDialog(parent), access_(access), pages_(new QStackedWidget), status_(new QStatusBar), prompts_(this, status_) {
  setObjectName("frmDBWizard");
  pages_->setObjectName("pgDBWiz");
  // Added in the order of Page (kIntro, kLocation, kUser) because ShowPage uses the value as the
  // stack's index; reordering these would show the wrong page.
  pages_->addWidget(NewIntroPage());
  pages_->addWidget(NewLocationPage());
  pages_->addWidget(NewUserPage());
  // The help button stays under the stack, so it shows on every page.
  help_ = NewButton("btnHelp");
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(NewLanguageFlags(access_.Settings(), this));
  layout->addWidget(pages_, 1);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(help_);
  bottom->addStretch();
  layout->addLayout(bottom);
  layout->addWidget(status_);
  resize(620, 520);

  // Filled only after NewUserPage has made the fields; the password field masks what the settings
  // held.
  const DatabaseFields stored = StoredDatabaseFields(access_.Settings());
  server_->setText(stored.server);
  catalog_->setText(stored.catalog);
  user_->setText(stored.user);
  password_->setText(stored.password);
  // Every label and button was created without text, so Retranslate must run once before the
  // dialog shows.
  Retranslate();
  ShowPage(kIntro);

  connect(have_server_, &QPushButton::clicked, this, [this] { ShowPage(kLocation); });
  connect(get_engine_, &QPushButton::clicked, this, [this] { prompts_.OpenAddress(EnginePage()); });
  // The port field and its caption serve only a local server, and the hint hides with them. local_
  // was checked before this connection was made, so these widgets keep their default enabled,
  // shown state, which matches.
  connect(local_, &QRadioButton::toggled, this, [this](bool local) {
    instance_->setEnabled(local);
    instance_caption_->setEnabled(local);
    instance_hint_->setVisible(local);
  });
  connect(location_back_, &QPushButton::clicked, this, [this] { ShowPage(kIntro); });
  connect(location_next_, &QPushButton::clicked, this, &DatabaseWizard::LocationNext);
  connect(user_back_, &QPushButton::clicked, this, [this] { ShowPage(kLocation); });
  connect(ok_, &QPushButton::clicked, this, &DatabaseWizard::Ok);
  connect(location_cancel_, &QPushButton::clicked, this, &QDialog::reject);
  connect(user_cancel_, &QPushButton::clicked, this, &QDialog::reject);
  connect(help_, &QPushButton::clicked, this, [this] { ShowHelpTopic(access_, "DesktopCreatingadatabase"); });
  // A link in the warning text is not opened by the label itself but handed to prompts_.
  connect(warning_, &QLabel::linkActivated, this, [this](const QString& url) { prompts_.OpenAddress(url); });
}

QWidget* DatabaseWizard::NewIntroPage() {
  auto* page = new QWidget;
  page->setObjectName("tabDBIntro");
  intro_heading_ = NewHeading();
  intro_text_ = NewText();
  have_server_ = NewButton("btnHaveServer");
  get_engine_ = NewButton("btnGetEngine");
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(intro_heading_);
  layout->addWidget(intro_text_);
  layout->addStretch();
  layout->addWidget(have_server_);
  layout->addWidget(get_engine_);
  return page;
}

QWidget* DatabaseWizard::NewLocationPage() {
  auto* page = new QWidget;
  page->setObjectName("tabDBLocation");
  location_heading_ = NewHeading();
  location_text_ = NewText();
  location_group_ = new QGroupBox;
  local_ = new QRadioButton;
  local_->setObjectName("radDBLocal");
  // The local choice is the default, so Next builds a local address unless the user picks the
  // network.
  local_->setChecked(true);
  network_ = new QRadioButton;
  network_->setObjectName("radDBNetwork");
  instance_caption_ = new QLabel;
  instance_ = new QLineEdit;
  instance_->setObjectName("txtInstanceName");
  instance_hint_ = NewText();
  auto* instance_row = new QHBoxLayout;
  // Indents the port row under its radio button.
  instance_row->addSpacing(24);
  instance_row->addWidget(instance_caption_);
  instance_row->addWidget(instance_, 1);
  auto* group_layout = new QVBoxLayout(location_group_);
  group_layout->addWidget(local_);
  group_layout->addLayout(instance_row);
  group_layout->addWidget(instance_hint_);
  group_layout->addWidget(network_);
  location_back_ = NewButton("btnLocationBack");
  location_next_ = NewButton("btnLocationNext");
  location_cancel_ = NewButton("btnLocationCancel");
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(location_heading_);
  layout->addWidget(location_text_);
  layout->addWidget(location_group_);
  layout->addStretch();
  layout->addLayout(ButtonRow({location_back_, location_next_, location_cancel_}));
  return page;
}

QWidget* DatabaseWizard::NewUserPage() {
  auto* page = new QWidget;
  page->setObjectName("tabDBUser");
  user_heading_ = NewHeading();
  user_text_ = NewText();
  settings_group_ = new QGroupBox;
  form_ = new QFormLayout(settings_group_);
  server_ = new QLineEdit;
  server_->setObjectName("txtDBServerAddress");
  catalog_ = new QLineEdit;
  catalog_->setObjectName("txtDBCatalogue");
  user_ = new QLineEdit;
  user_->setObjectName("txtDBUsername");
  password_ = new QLineEdit;
  password_->setObjectName("txtDBPassword");
  password_->setEchoMode(QLineEdit::Password);
  // Each field gets an empty caption label. Retranslate finds it through labelForField and
  // captions the rows by index, so this order must match its captions and hints arrays.
  for (QLineEdit* field : {server_, catalog_, user_, password_}) form_->addRow(new QLabel, field);
  warning_ = NewText();
  warning_->setObjectName("lblImportant");
  user_back_ = NewButton("btnUserBack");
  ok_ = NewButton("btnOK");
  ok_->setDefault(true);
  user_cancel_ = NewButton("btnUserCancel");
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(user_heading_);
  layout->addWidget(user_text_);
  layout->addWidget(settings_group_);
  layout->addWidget(warning_);
  layout->addStretch();
  layout->addLayout(ButtonRow({user_back_, ok_, user_cancel_}));
  return page;
}

void DatabaseWizard::ShowPage(Page page) { pages_->setCurrentIndex(page); }

// On a language change all texts are set again from tr before the base class handles the event.
void DatabaseWizard::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) Retranslate();
  QDialog::changeEvent(event);
}

void DatabaseWizard::Retranslate() {
  setWindowTitle(tr("Database Setup Wizard"));
  intro_heading_->setText(tr("Establish a PostgreSQL server"));
  intro_text_->setText(
      tr("Welcome to Quillmark Vexillar Server (VEX). VEX is composed of various modules which allow you to "
         "collaborate with co-workers, manage your IT Assets and maintain a help desk to support users both within "
         "and outside your organization.") +
      "\n\n" +
      tr("To do this, VEX uses a PostgreSQL database to store data relating to each of these modules. As such, the "
         "first thing you will need to do is to establish a database server that VEX can use.") +
      "\n\n" +
      tr("If you do not have access to a PostgreSQL database server then you can install one for free (on Debian, the "
         "package postgresql); the button below opens its download page."));
  have_server_->setText(tr("I have a PostgreSQL server already"));
  get_engine_->setText(tr("I want to download PostgreSQL for FREE!"));
  location_heading_->setText(tr("Specify the location of your PostgreSQL server"));
  location_text_->setText(
      tr("Once you have a PostgreSQL server installed and running, you then need to provide the location of this "
         "server so that VEX Server can make use of this. Exactly how VEX connects to your PostgreSQL server will "
         "depend on where your server is located."));
  location_group_->setTitle(tr("Database Location"));
  local_->setText(tr("PostgreSQL is installed on this machine"));
  instance_caption_->setText(tr("Cluster Port"));
  instance_->setToolTip(tr("If this machine runs several PostgreSQL clusters, you can enter the port of the one "
                           "to use here"));
  instance_hint_->setText(tr("Leave the port blank to use the machine's default PostgreSQL cluster."));
  network_->setText(tr("I have access to a PostgreSQL server on the network"));
  user_heading_->setText(tr("Database Configuration"));
  user_text_->setText(
      tr("The final step in the Database Wizard is to provide VEX with the username and password of a user that has "
         "access to your PostgreSQL server. This should typically be either the superuser (postgres) or a user who "
         "may create databases.") +
      "\n\n" +
      tr("If the Database Name that you enter below does not exist then VEX will create a database with that name "
         "for you and build the necessary database structure within that new database catalog. Alternatively you "
         "can have your database administrator create the VEX databases for you by providing him or her with the "
         "create_db.sql in your the VEX program installation directory."));
  settings_group_->setTitle(tr("Database Settings"));
  // One caption and one hint per form row, in the row order NewUserPage added them: server,
  // catalogue, user, password.
  const QString captions[] = {tr("Server Address"), tr("Catalogue"), tr("Username"), tr("Password")};
  const QString hints[] = {
      tr("The address of your PostgreSQL server: a host name, host:port, or the folder of its socket"),
      tr("The name of the database catalogue that contains your VEX Server databases, on the database server"),
      tr("The PostgreSQL user name to be used when connecting to the database server"),
      tr("The password that protects your PostgreSQL user account from unauthorized access")};
  // Runs over the form's four rows, matching both arrays; each field's caption label is the empty
  // QLabel it was added with.
  for (int row = 0; row < form_->rowCount(); ++row) {
    QWidget* field = form_->itemAt(row, QFormLayout::FieldRole)->widget();
    qobject_cast<QLabel*>(form_->labelForField(field))->setText(captions[row]);
    field->setToolTip(hints[row]);
  }
  // Rich text: the heading is bold, and the link's address comes from the translation, so each
  // language can point to its own page. The click is handled by the connection in the constructor.
  warning_->setText("<b>" + tr("Important") + "</b><br>" +
                    tr("Your PostgreSQL server MUST be configured to accept password logons from this machine, "
                       "otherwise Vexillar Server will not be able to connect to your databases.") +
                    "<br>" + tr("For details, see the PostgreSQL documentation: ") + "<a href=\"" +
                    tr("https://www.postgresql.org/docs/15/client-authentication.html") + "\">" +
                    tr("Configuring Client Authentication") + "</a>");
  for (QPushButton* back : {location_back_, user_back_}) back->setText(tr("Back"));
  location_next_->setText(tr("Next"));
  for (QPushButton* cancel : {location_cancel_, user_cancel_}) cancel->setText(tr("Cancel"));
  ok_->setText(tr("OK"));
  help_->setText(tr("Help"));
}

// For a local server, LocalServerAddress builds the address from the port typed, and the field is
// locked so the two cannot disagree. For a network server, the field takes the stored "DB Server"
// setting, falling back to what it already holds, and stays editable.
void DatabaseWizard::LocationNext() {
  const bool local = local_->isChecked();
  server_->setText(local ? LocalServerAddress(instance_->text())
                         : access_.Settings().ReadString("DB Server", server_->text()));
  server_->setEnabled(!local);
  ShowPage(kUser);
}

void DatabaseWizard::Ok() {
  // The fields go as typed: a blank may belong to a password.
  const DatabaseFields fields{server_->text(), catalog_->text(), user_->text(), password_->text()};
  // The dialog accepts only when RunShowingErrors returns true; otherwise it stays open on the
  // user page so the fields can be corrected.
  if (RunShowingErrors(prompts_, [&] { return ApplyDatabaseSettings(access_, prompts_, fields); })) accept();
}

}  // namespace vex::client
