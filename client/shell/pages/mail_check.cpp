#include "client/shell/pages/mail_check.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>

#include "client/shell/pages/home_page.h"
#include "client/shell/pages/list_page.h"
#include "client/shell/session/error_text.h"
#include "client/shell/session/tray_lock.h"
#include "client/shell/threads/mail_check_thread.h"
#include "client/shell/windows/busy_action.h"

namespace vex::client {
namespace {

QString MailCheckText(const char* text) { return QCoreApplication::translate("MailCheck", text); }

// What a check's call raised, in a sentence of the language in force.
QString FailureText(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& error) {
    return UserErrorText(error);
  }
}

// The Inbox's count of new messages. English says "1 new message" and "0 new messages"; the French
// catalogue holds the plural's form for each count ("0 nouveau message").
QString NewMessagesText(int count) {
  return count == 1 ? QCoreApplication::translate("MailCheck", "%n new message", nullptr, count)
                    : QCoreApplication::translate("MailCheck", "%n new messages", nullptr, count);
}

}  // namespace

MailCheck::MailCheck(MainWindow& window, HomePage& home, ListPage& messages)
    : QObject(&window),
      window_(window),
      desk_(window.TheDesk()),
      home_(home),
      messages_(messages),
      sound_(std::make_unique<WavePlayer>()),
      mail_status_(window.findChild<QLabel*>("statMail")),
      progress_(new QProgressBar) {
  setObjectName("mailCheck");
  // The busy picture stands at the left of the Messages page's header.
  auto* header = window.findChild<QLabel*>(QString::fromLatin1(PageOf(DeskhubPage::kMessages).name) + "Header");
  progress_->setObjectName("gifMailProgress");
  progress_->setRange(0, 0);
  progress_->setTextVisible(false);
  progress_->setFixedSize(90, 14);
  progress_->hide();
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(6, 0, 6, 0);
  row->addWidget(progress_);
  row->addStretch();
  mail_status_->installEventFilter(this);
  window.Handle("actCheckMail", [this] { Start(); });
  connect(&window, &MainWindow::NewMessagesArrived, this, [this] {
    RunShowingErrors(desk_.prompts, [this] {
      NewMessages();
      return true;
    });
  });
  connect(&window, &MainWindow::Closing, this, &MailCheck::Stop);
  // The previous user's check ends, and his count of new messages goes.
  connect(&window, &MainWindow::UserChanged, this, [this] {
    Stop();
    ShowMailStatus({});
  });
}

// The window may be half gone here: only the thread is stopped; its calls answer from the desk.
MailCheck::~MailCheck() {
  running_ = false;
  StopOrAbandon(thread_, std::chrono::steady_clock::now() + kStopGrace);
}

void MailCheck::Start() {
  if (running_) {
    window_.WindowPrompts().ShowMessage(
        MailCheckText(QT_TRANSLATE_NOOP("MailCheck", "VEX Deskhub is already in the process of checking for new messages.")) +
        "\n\r" + MailCheckText(QT_TRANSLATE_NOOP("MailCheck", "Please wait until the mail check has completed.")));
    return;
  }
  ShowMailStatus([] { return MailCheckText(QT_TRANSLATE_NOOP("MailCheck", "Checking for new messages")); });
  ShowProgress(true);
  running_ = true;
  result_.reset();
  thread_ = std::make_unique<MailCheckThread>(*this, &pump_.Queue(), [this](contract::TResultCode code) {
    if (running_) result_ = code;  // else stopped: the window may be going
  });
}

void MailCheck::Stop() {
  if (!thread_) return;
  running_ = false;
  window_.WindowPrompts().SetStatus(MailCheckText(QT_TRANSLATE_NOOP("MailCheck", "Aborting mail transfer")));
  StopOrAbandon(thread_, std::chrono::steady_clock::now() + kStopGrace);
  window_.WindowPrompts().SetStatus({});
  ShowProgress(false);
}

std::string MailCheck::GetServerURL() { return desk_.access.Server(); }

std::string MailCheck::GetAuthenticationCode() { return desk_.access.Token(); }

// The thread waits until this returns, so the rest of the check runs after it.
void MailCheck::ThreadFinished(VexServerThread&) {
  if (running_) QMetaObject::invokeMethod(this, &MailCheck::Completed, Qt::QueuedConnection);
}

void MailCheck::ShowProgress(bool shown) { progress_->setVisible(shown); }

void MailCheck::ShowMailStatus(std::function<QString()> text) {
  mail_status_text_ = std::move(text);
  mail_status_->setText(mail_status_text_ ? mail_status_text_() : QString());
}

// The mail status is written again in a new language.
bool MailCheck::eventFilter(QObject* watched, QEvent* event) {
  if (watched == mail_status_ && event->type() == QEvent::LanguageChange && mail_status_text_)
    mail_status_->setText(mail_status_text_());
  return QObject::eventFilter(watched, event);
}

// A check that could not be made, or whose mailbox could not be reached, is told in the status
// bar: no box interrupts the technician. What the check changed (fetched mail, its calls' status,
// the queue sent) reaches every list of messages and help calls.
void MailCheck::Completed() {
  const std::exception_ptr failure = thread_->FatalException();
  thread_.reset();  // it has reported: it ends at once
  running_ = false;
  ShowProgress(false);
  if (failure) {
    try {
      std::rethrow_exception(failure);
    } catch (const std::exception& error) {
      LogErrorDetail(error);
    }
    ShowMailStatus([failure] {
      return MailCheckText(QT_TRANSLATE_NOOP("MailCheck", "Mail was not checked: %1")).arg(FailureText(failure));
    });
    return;
  }
  ShowMailStatus({});
  const bool mailbox_reached = result_ != contract::TResultCode::VEX_RESULT_ERROR;
  RunShowingErrors(window_.WindowPrompts(), [this, mailbox_reached] {
    if (mailbox_reached && result_ && !desk_.check(*result_)) return false;
    const std::int32_t before = desk_.services.Today().NewMessages;
    home_.RefreshHome();
    const std::int32_t count = desk_.services.Today().NewMessages;
    if (!mailbox_reached) {
      ShowMailStatus([] {
        return MailCheckText(QT_TRANSLATE_NOOP("MailCheck", "The mailbox could not be reached: no new mail was fetched."));
      });
    } else if (count != before) {
      ShowMailStatus([count] { return NewMessagesText(count); });
      if (count > 0) PlayMailAlert(*sound_, desk_.access.Settings());
    }
    window_.SpeakWithStatus("spkMessages", MailCheckText(QT_TRANSLATE_NOOP("MailCheck", "Getting messages")));
    return true;
  });
}

void MailCheck::NewMessages() {
  if (messages_.Grid().List().Subscriber().Loaded()) messages_.RefreshShown();
  // The tray program tells of new mail itself; while it runs for this server the window plays the
  // sound as well.
  if (TrayLockHeld(desk_.access.Server())) PlayMailAlert(*sound_, desk_.access.Settings());
}

}  // namespace vex::client
