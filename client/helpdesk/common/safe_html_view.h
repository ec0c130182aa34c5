// A read-only view of HTML that came from outside (a received mail, an article): it loads no
// resource, neither local files nor remote addresses, so that showing a document reads nothing
// of this computer and tells no sender that it was opened; only the pictures the document carries
// itself (data: addresses) show. A link opens only for http,
// https and mailto, and only after the user saw its target and agreed.
#pragma once

#include <QTextBrowser>

#include "client/shell/session/prompts.h"

namespace vex::client {

// The schemes a link of outside HTML may open.
bool IsOpenableLink(const QUrl& url);

class SafeHtmlView : public QTextBrowser {
  Q_OBJECT

 public:
  // The prompts ask before a link is followed; they outlive the view.
  explicit SafeHtmlView(Prompts& prompts, QWidget* parent = nullptr);

  void ShowHtml(const QString& html);
  void ShowText(const QString& text);

  // Asks, then opens the link in the desktop's program for its scheme; a link of another scheme
  // is refused with a message.
  void FollowLink(const QUrl& url);

 private:
  Prompts& prompts_;
};

}  // namespace vex::client
