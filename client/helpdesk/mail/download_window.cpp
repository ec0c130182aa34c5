/*
 * Shows a download's progress window and runs a DownloadThread for it, acting as the thread's
 * DownloadOwner: every callback runs on the main thread and updates the caption, status bar and
 * bar. Once the window is cancelled, closed or destroyed, detached_ is set, and later callbacks do
 * nothing or return the answer that ends or skips work. ThreadFinished switches the buttons from
 * Cancel to Open and OK. DownloadAndOpen waits in a nested event loop and then opens the single
 * file after checking what kind of file it is.
 */
#include "client/helpdesk/mail/download_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QUrl>
#include <QVBoxLayout>
#include <cfenv>
#include <cmath>

#include "client/helpdesk/mail/attachment_files.h"
#include "client/shell/windows/help_topics.h"

namespace vex::client {
namespace {

QString DisplayName(const std::string& stored) { return QString::fromStdString(StoredAttachmentName(stored)); }

}  // namespace

int ProgressPercent(std::int64_t received, std::int64_t size) {
  if (size <= 0 || received < 0) return 0;
  // std::nearbyint rounds in the current floating-point mode, which is round-to-nearest by
  // default: 1 of 3 gives 33, and 2 of 3 gives 67.
  const double percent = std::nearbyint(100.0 * static_cast<double>(received) / static_cast<double>(size));
  // The clamp keeps the value at 100 when received goes past size.
  return static_cast<int>(std::min(100.0, percent));
}

void OpenDownloadedFile(const QString& file, Prompts& prompts) {
  const QString name = QFileInfo(file).fileName();
  // Programs and launchers are never opened, files of uncertain kind need a yes first, and
  // documents open directly.
  switch (OpenKindOf(file)) {
    case OpenKind::kRefused:
      prompts.ShowMessage(
          Text("DownloadWindow", "%1 is a program or a launcher: it is not opened. Save it and look at it first.")
              .arg(name));
      return;
    case OpenKind::kAskFirst:
      if (!prompts.AskConfirm(
              Text("DownloadWindow", "%1 may not be a document. Do you want to open it anyway?").arg(name)))
        return;
      break;
    case OpenKind::kDocument: break;
  }
  prompts.OpenAddress(QUrl::fromLocalFile(file).toString());
}

DownloadWindow::DownloadWindow(Desk& desk, std::vector<std::string> files, QString target)
    : QWidget(nullptr, Qt::Window),
      desk_(desk),
      files_(std::move(files)),
      target_(std::move(target)),
      status_(new QStatusBar),
      prompts_(this, status_),
      caption_(new QLabel),
      bar_(new QProgressBar),
      open_(new QPushButton),
      ok_(new QPushButton),
      cancel_(new QPushButton),
      help_(new QPushButton) {
  setObjectName("frmDownload");
  // The window deletes itself when it closes, which is why DownloadAndOpen watches it through a
  // QPointer.
  setAttribute(Qt::WA_DeleteOnClose);
  caption_->setObjectName("lblProgress");
  bar_->setObjectName("pbProgress");
  bar_->setRange(0, 100);
  open_->setObjectName("btnOpen");
  ok_->setObjectName("btnOK");
  ok_->setDefault(true);
  cancel_->setObjectName("btnCancel");
  help_->setObjectName("btnHelp");
  status_->setSizeGripEnabled(false);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  for (QPushButton* button : {open_, ok_, cancel_, help_}) buttons->addWidget(button);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(caption_);
  layout->addWidget(bar_);
  layout->addStretch(1);
  layout->addLayout(buttons);
  layout->addWidget(status_);
  // The bottom margin is zero so the status bar sits on the window's lower edge.
  layout->setContentsMargins(9, 9, 9, 0);
  // Open and OK stay hidden until ShowEnd swaps them in for Cancel.
  open_->hide();
  ok_->hide();
  connect(ok_, &QPushButton::clicked, this, &QWidget::close);
  connect(open_, &QPushButton::clicked, this, [this] {
    OpenTarget();
    close();
  });
  connect(cancel_, &QPushButton::clicked, this, &DownloadWindow::Cancel);
  connect(help_, &QPushButton::clicked, this, [this] { ShowHelpTopic(desk_.access, "MessageDetails"); });
  Retranslate();
  resize(463, 147);
}

DownloadWindow::~DownloadWindow() {
  // Set before the thread is terminated and waited for, so any callback that runs during that wait
  // returns early and does not touch a window being destroyed.
  detached_ = true;
  thread_.reset();
}

DownloadWindow* DownloadWindow::Download(Desk& desk, std::vector<std::string> files, const QString& target,
                                         std::chrono::milliseconds progress_interval) {
  auto* window = new DownloadWindow(desk, std::move(files), target);
  // The window is shown before the thread is made, and the thread starts in its constructor,
  // pumping its callbacks through pump_.
  window->show();
  window->thread_ = std::make_unique<DownloadThread>(*window, &window->pump_.Queue(), window->files_,
                                                     target.toStdString(), progress_interval);
  return window;
}

void DownloadWindow::DownloadAndOpen(Desk& desk, const std::string& file) {
  QPointer<DownloadWindow> window = Download(desk, {file}, NewOpenTarget(DisplayName(file).toStdString()));
  // The target is read now, because the window may have been deleted by the time the loop ends.
  const QString target = window->Target();
  QEventLoop waiting;
  while (window && !window->Finished() && !window->Cancelled()) waiting.processEvents(QEventLoop::WaitForMoreEvents);
  // The file is opened only after a finished run that threw nothing and left the file on disk, so
  // a declined overwrite or a missing file opens nothing.
  const bool opened = window && window->Finished() && !window->Failed() && QFileInfo::exists(target);
  if (window) window->close();
  // desk.prompts is used because the window's own prompts go away with the window.
  if (opened) OpenDownloadedFile(target, desk.prompts);
}

void DownloadWindow::Cancel() {
  if (finished_ || cancelled_) return;
  cancelled_ = true;
  detached_ = true;
  caption_->setText(tr("Download Cancelled"));
  prompts_.SetStatus(tr("Download Cancelled"));
  // Terminate only asks the thread to stop: it finishes on its own, and detached_ keeps its
  // remaining callbacks from updating this window.
  if (thread_) thread_->Terminate();
  ShowEnd();
  close();
}

void DownloadWindow::closeEvent(QCloseEvent* event) {
  // Closing while the download runs counts as a cancel. After Cancel, the flags are already set,
  // so this does not run twice.
  if (!finished_ && !cancelled_) {
    cancelled_ = true;
    detached_ = true;
    if (thread_) thread_->Terminate();
  }
  event->accept();
}

void DownloadWindow::ShowEnd() {
  setUpdatesEnabled(false);
  cancel_->hide();
  open_->show();
  ok_->show();
  setUpdatesEnabled(true);
}

void DownloadWindow::OpenTarget() {
  if (files_.size() == 1)
    OpenDownloadedFile(target_, desk_.prompts);
  else
    desk_.prompts.OpenAddress(QUrl::fromLocalFile(target_).toString());
}

void DownloadWindow::ThreadFinished(VexServerThread& thread) {
  if (detached_) return;
  finished_ = true;
  prompts_.SetStatus(tr("Finished"));
  ShowEnd();
  // A fatal exception from the thread is rethrown here to read its message, and failed_ keeps
  // DownloadAndOpen from opening the file.
  if (const std::exception_ptr fatal = thread.FatalException()) {
    try {
      std::rethrow_exception(fatal);
    } catch (const std::exception& e) {
      failed_ = true;
      prompts_.ShowError(QString::fromUtf8(e.what()));
    }
  }
}

std::string DownloadWindow::GetServerURL() { return desk_.access.Server(); }

// A detached window hands the thread an empty token.
std::string DownloadWindow::GetAuthenticationCode() { return detached_ ? std::string() : desk_.access.Token(); }

void DownloadWindow::UpdateProgress(int fileIndex, std::int64_t fileSize, std::int64_t bytesReceived) {
  if (detached_) return;
  file_index_ = fileIndex;
  const QString name = DisplayName(files_.at(static_cast<std::size_t>(fileIndex)));
  caption_->setText(tr("Downloading file %1 of %2").arg(fileIndex + 1).arg(files_.size()));
  // Each file's first two reports have received 0 and show the information message. The closing
  // report, with received equal to size, shows Saving.
  if (bytesReceived == 0)
    prompts_.SetStatus(tr("Getting file information"));
  else if (bytesReceived == fileSize)
    prompts_.SetStatus(tr("Saving %1").arg(name));
  else
    prompts_.SetStatus(tr("Downloading %1").arg(name));
  bar_->setValue(ProgressPercent(bytesReceived, fileSize));
}

bool DownloadWindow::ConfirmOverwrite(const std::string& fileName) {
  // Returning true makes the thread keep the existing file, so a detached window never overwrites
  // one. Otherwise true means the user declined the overwrite.
  if (detached_) return true;
  return !prompts_.AskConfirm(tr("The file %1 already exists.").arg(QString::fromStdString(fileName)) + " " +
                              tr("Do you want to overwrite the existing file?"));
}

void DownloadWindow::FileMissing(const std::string& filePath) {
  if (detached_) return;
  prompts_.ShowError(tr("%1 no longer exists on your server").arg(DisplayName(filePath)));
}

bool DownloadWindow::CheckResult(contract::TResultCode code) {
  if (detached_) return false;
  try {
    // desk_.check may throw. Its message is shown and false ends the run.
    return desk_.check(code);
  } catch (const std::exception& e) {
    prompts_.ShowError(QString::fromUtf8(e.what()));
    return false;
  }
}

void DownloadWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) Retranslate();
  QWidget::changeEvent(event);
}

void DownloadWindow::Retranslate() {
  setWindowTitle(tr("File Download"));
  // The caption is left alone after the end, so a language change does not overwrite the cancelled
  // text.
  if (!finished_ && !cancelled_)
    caption_->setText(tr("Downloading file %1 of %2").arg(file_index_ + 1).arg(files_.size()));
  open_->setText(tr("Open"));
  ok_->setText(tr("OK"));
  cancel_->setText(tr("Cancel"));
  help_->setText(tr("Help"));
}

}  // namespace vex::client
