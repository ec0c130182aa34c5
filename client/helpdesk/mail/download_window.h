// "File Download": the small window that owns one download thread, shows each file's progress,
// asks before a file is overwritten, and offers Open and OK once the files are there. Cancel, or
// closing the window, stops the thread; from then on the window answers the thread nothing, and
// the file being written is dropped.
#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>
#include <vector>

#include "client/helpdesk/mail/download_thread.h"
#include "client/shell/lists/desk.h"
#include "client/shell/windows/dialog_prompts.h"
#include "client/shell/windows/main_thread_pump.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QStatusBar;

namespace vex::client {

// The bar's position: received of size in percent, rounded half to even, 0 for an unknown size.
int ProgressPercent(std::int64_t received, std::int64_t size);

// Opens a downloaded file in the desktop's program for its type: documents at once, other files
// after a question, programs and launchers never (the user is told).
void OpenDownloadedFile(const QString& file, Prompts& prompts);

class DownloadWindow : public QWidget, public DownloadOwner {
  Q_OBJECT

 public:
  // Downloads the stored files into `target` (the file for one, the folder for several); the
  // window shows itself and frees itself when closed. Progress shows at most once an interval.
  static DownloadWindow* Download(Desk& desk, std::vector<std::string> files, const QString& target,
                                  std::chrono::milliseconds progress_interval = DownloadThread::kProgressInterval);
  // Downloads one stored file into the private folder, waits with the screen responsive, then
  // opens it unless the download was cancelled or failed.
  static void DownloadAndOpen(Desk& desk, const std::string& file);

  ~DownloadWindow() override;

  // The thread has ended, and whether an error ended it.
  bool Finished() const { return finished_; }
  bool Failed() const { return failed_; }
  bool Cancelled() const { return cancelled_; }
  const QString& Target() const { return target_; }
  void Cancel();

  // DownloadOwner, on the main thread.
  void ThreadFinished(VexServerThread& thread) override;
  std::string GetServerURL() override;
  std::string GetAuthenticationCode() override;
  void UpdateProgress(int fileIndex, std::int64_t fileSize, std::int64_t bytesReceived) override;
  bool ConfirmOverwrite(const std::string& fileName) override;
  void FileMissing(const std::string& filePath) override;
  bool CheckResult(contract::TResultCode code) override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  DownloadWindow(Desk& desk, std::vector<std::string> files, QString target);
  void Retranslate();
  void ShowEnd();
  void OpenTarget();

  Desk& desk_;
  std::vector<std::string> files_;
  QString target_;
  QStatusBar* status_;
  DialogPrompts prompts_;
  QLabel* caption_;
  QProgressBar* bar_;
  QPushButton* open_;
  QPushButton* ok_;
  QPushButton* cancel_;
  QPushButton* help_;
  int file_index_ = 0;
  bool finished_ = false;
  bool failed_ = false;
  bool cancelled_ = false;
  bool detached_ = false;  // the window answers the thread nothing more
  MainThreadPump pump_;
  std::unique_ptr<DownloadThread> thread_;  // last: stopped before the rest goes
};

}  // namespace vex::client
