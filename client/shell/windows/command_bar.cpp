#include "client/shell/windows/command_bar.h"

#include <QActionEvent>
#include <QMainWindow>
#include <QScopedValueRollback>
#include <QToolBar>

namespace vex::client {
namespace {

// Shows each separator that stands first between two shown commands, and hides the others, each
// time a command comes, goes or shows or hides.
class SeparatorFolder final : public QObject {
 public:
  explicit SeparatorFolder(QToolBar* toolbar) : QObject(toolbar), toolbar_(toolbar) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (!folding_ && (type == QEvent::ActionAdded || type == QEvent::ActionChanged || type == QEvent::ActionRemoved)) {
      // An action being removed is still in the toolbar's list.
      Fold(type == QEvent::ActionRemoved ? static_cast<QActionEvent*>(event)->action() : nullptr);
    }
    return false;
  }

 private:
  void Fold(const QAction* leaving) {
    const QScopedValueRollback<bool> folding(folding_, true);
    bool command_before = false;
    QAction* pending = nullptr;  // the separator that shows if a shown command follows
    for (QAction* action : toolbar_->actions()) {
      if (action == leaving) continue;
      if (action->isSeparator()) {
        if (command_before && pending == nullptr)
          pending = action;
        else
          action->setVisible(false);
      } else if (action->isVisible()) {
        if (pending != nullptr) pending->setVisible(true);
        pending = nullptr;
        command_before = true;
      }
    }
    if (pending != nullptr) pending->setVisible(false);
  }

  QToolBar* toolbar_;
  bool folding_ = false;
};

}  // namespace

QToolBar* AddCommandBar(QMainWindow& window, const char* name) {
  QToolBar* toolbar = window.addToolBar(QString());
  toolbar->setObjectName(name);
  toolbar->setMovable(false);
  toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
  toolbar->installEventFilter(new SeparatorFolder(toolbar));
  // The window's own pop-up menu (its toolbars to hide, nameless) from the toolbar or the menu bar.
  window.setContextMenuPolicy(Qt::NoContextMenu);
  return toolbar;
}

}  // namespace vex::client
