#include "client/shell/windows/about_box.h"

#include <QDesktopServices>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QUrl>
#include <QVBoxLayout>

#include "vex/lib/paths.h"

namespace vex::client {
namespace {

QLabel* NewLink(const QString& text, const QString& target) {
  auto* link = new QLabel(QString("<a href=\"%1\" style=\"color:#40538D;font-weight:bold\">%2</a>").arg(target, text));
  link->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
  return link;
}

}  // namespace

AboutBox::AboutBox(ServerAccess& access, QWidget* parent) : QDialog(parent, Qt::FramelessWindowHint) {
  setObjectName("frmAbout");
  std::string version;
  const QString client = lib::GetFileVersion(version) ? tr("Version %1").arg(QString::fromStdString(version))
                                                      : tr("No version information found");
  const QString server = access.IsRemoteServer()
                             ? tr("VEX Server version %1").arg(QString::fromStdString(access.Service().ServerVersion()))
                             : tr("Solo Edition");
  auto* panel = new QFrame;
  panel->setObjectName("pnlAbout");
  panel->setFixedSize(425, 240);
  panel->setFrameShape(QFrame::Box);
  panel->setStyleSheet("#pnlAbout { background: white; border: 1px solid #40538D; }");
  auto* title = new QLabel("VEX Desk Hub");
  title->setStyleSheet("font-family: Verdana; font-size: 20pt; font-weight: bold; color: #40538D;");
  auto* version_label = new QLabel(client);
  version_label->setObjectName("labVersion");
  version_label->setStyleSheet("font-family: Verdana; font-weight: bold; color: #40538D;");
  auto* server_label = new QLabel(server);
  server_label->setObjectName("labServer");
  server_label->setStyleSheet("font-family: Verdana;");
  auto* links = new QHBoxLayout;
  links->addWidget(NewLink(tr("Home"), tr("https://www.example.org/vex/")));
  links->addWidget(NewLink(tr("Ordering"), tr("https://www.example.org/vex/order")));
  links->addWidget(NewLink(tr("Support"), tr("https://www.example.org/vex/support")));
  links->addStretch();
  auto* close = NewLink(tr("Close"), "close:");
  close->setObjectName("linkClose");
  links->addWidget(close);
  auto* inner = new QVBoxLayout(panel);
  for (QLabel* label : {title, version_label, server_label}) {
    label->setAlignment(Qt::AlignHCenter);
    inner->addWidget(label);
  }
  inner->addStretch();
  inner->addLayout(links);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(panel);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  for (int i = 0; i < links->count(); ++i) {
    if (auto* link = qobject_cast<QLabel*>(links->itemAt(i)->widget()))
      connect(link, &QLabel::linkActivated, this, [this](const QString& target) {
        if (target == "close:")
          this->close();
        else
          QDesktopServices::openUrl(QUrl(target));
      });
  }
}

void ShowAbout(ServerAccess& access, QWidget* parent) {
  AboutBox box(access, parent);
  box.exec();
}

}  // namespace vex::client
