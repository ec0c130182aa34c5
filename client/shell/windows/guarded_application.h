// The program's application object, which the tests' programs use too: an exception that a
// window's command, signal or event handler lets out is caught where the event loop delivers the
// event, its detail logged (category "vex.client") and the user told in a sentence (unless it is
// a refusal he was told of already), and the program goes on with every window; a close it
// interrupted leaves the window open.
#pragma once

#include <QApplication>

namespace vex::client {

class GuardedApplication : public QApplication {
  Q_OBJECT
 public:
  GuardedApplication(int& argc, char** argv);

  bool notify(QObject* receiver, QEvent* event) override;

 private:
  void Tell(const QString& text);

  // A box already telling, or queued to: further failures meanwhile are only logged, so a
  // handler that fails at every paint cannot open box after box.
  bool telling_ = false;
};

}  // namespace vex::client
