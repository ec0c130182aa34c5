/*
 * Builds a frameless About dialog. It shows the client's file version and, for a remote server,
 * the version that server reports; otherwise it shows a fixed local-edition line. Everything sits
 * in a fixed-size white panel whose only interactive element is a Close link. The server is asked
 * before any widget is created, so a failing call raises out of the constructor and no box
 * appears. ShowAbout builds the box on the stack and runs it modally, so the box is destroyed when
 * exec returns.
 */
#include "client/shell/windows/about_box.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "vex/lib/paths.h"

namespace vex::client {

AboutBox::AboutBox(ServerAccess& access, QWidget* parent) : QDialog(parent, Qt::FramelessWindowHint) {
  setObjectName("frmAbout");
  std::string version;
  const QString client = lib::GetFileVersion(version) ? tr("Version %1").arg(QString::fromStdString(version))
                                                      : tr("No version information found");
  // Service() is reached only when IsRemoteServer is true, so the in-process case makes no server
  // call at all.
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
  // The product has no web pages of its own to link to: Close is the box's one link.
  auto* links = new QHBoxLayout;
  links->addStretch();
  // The href target is never followed. Any activation of this link closes the dialog through the
  // linkActivated connection at the end of the constructor.
  auto* close = new QLabel(QString("<a href=\"close:\" style=\"color:#40538D;font-weight:bold\">%1</a>").arg(tr("Close")));
  close->setObjectName("linkClose");
  close->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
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
  // With zero outer margins and a fixed size constraint, the dialog takes exactly the panel's
  // 425×240 size and cannot be resized.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  connect(close, &QLabel::linkActivated, this, &QDialog::close);
}

void ShowAbout(ServerAccess& access, QWidget* parent) {
  AboutBox box(access, parent);
  box.exec();
}

}  // namespace vex::client
