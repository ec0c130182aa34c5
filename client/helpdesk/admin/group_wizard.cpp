#include "client/helpdesk/admin/group_wizard.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "client/helpdesk/admin/page_title.h"
#include "client/shell/windows/busy_action.h"
#include "client/shell/windows/dialog_prompts.h"
#include "client/shell/windows/help_topics.h"

namespace vex::client {

GroupWizard* GroupWizard::ShowWizard(Desk& desk) {
  auto* wizard = new GroupWizard(desk);
  wizard->show();
  return wizard;
}

GroupWizard::GroupWizard(Desk& desk) : desk_(desk), name_(new QLineEdit) {
  setObjectName("frmGroupWizard");
  setAttribute(Qt::WA_DeleteOnClose);
  name_->setObjectName("txtGroupName");
  name_->setMaxLength(50);
  captions_.Hint(name_, QT_TRANSLATE_NOOP("Admin", "The name used to refer to this group"));
  auto* form = new QFormLayout;
  form->addRow(captions_.Text(new QLabel, QT_TRANSLATE_NOOP("Admin", "Group Name")), name_);
  auto* create = captions_.Text(new QPushButton, QT_TRANSLATE_NOOP("Admin", "Create"));
  auto* cancel = captions_.Text(new QPushButton, QT_TRANSLATE_NOOP("Admin", "Cancel"));
  auto* help = captions_.Text(new QPushButton, QT_TRANSLATE_NOOP("Admin", "Help"));
  create->setObjectName("btnCreate");
  cancel->setObjectName("btnCancel");
  create->setDefault(true);  // Enter acts as Create
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(help);
  buttons->addStretch();
  buttons->addWidget(create);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(captions_.Text(NewPageTitle(), QT_TRANSLATE_NOOP("Admin", "New Group")));
  layout->addLayout(form);
  layout->addStretch();
  layout->addLayout(buttons);
  resize(400, 150);
  captions_.Retranslate();
  setWindowTitle(tr("New Group"));
  connect(create, &QPushButton::clicked, this, &GroupWizard::Create);
  connect(cancel, &QPushButton::clicked, this, &QWidget::close);
  connect(help, &QPushButton::clicked, this, [this] { ShowHelpTopic(desk_.access, "GroupsOverview"); });
}

void GroupWizard::Create() {
  DialogPrompts prompts(this, nullptr);
  const bool created = RunShowingErrors(prompts, [this] {
    return desk_.check(desk_.access.Service().CreateGroup(desk_.access.Token(), name_->text().toStdString()));
  });
  if (!created) return;
  close();
  desk_.lists.List("refGroups").Subscriber().Refresh();
}

void GroupWizard::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) {
    captions_.Retranslate();
    setWindowTitle(tr("New Group"));
  }
  QDialog::changeEvent(event);
}

}  // namespace vex::client
