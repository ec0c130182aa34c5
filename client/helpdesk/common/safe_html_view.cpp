/*
 * Shows outside HTML in a text browser that never follows links itself. Qt's link opening and
 * search paths are switched off, and the document is a GuardedDocument that fetches pictures
 * through LoadDataPicture. Each clicked anchor reaches FollowLink.
 */
#include "client/helpdesk/common/safe_html_view.h"


#include "client/shell/windows/data_pictures.h"
#include "client/shell/windows/guarded_document.h"

namespace vex::client {

bool IsOpenableLink(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  // An invalid URL is refused before its scheme counts. mailto needs a path, and http or https
  // need a host, so "http:foo" is refused for lacking one.
  if (!url.isValid()) return false;
  if (scheme == "mailto") return !url.path().isEmpty();
  return (scheme == "http" || scheme == "https") && !url.host().isEmpty();
}

SafeHtmlView::SafeHtmlView(Prompts& prompts, QWidget* parent) : QTextBrowser(parent), prompts_(prompts) {
  setOpenLinks(false);
  setOpenExternalLinks(false);
  setSearchPaths({});
  setDocument(new GuardedDocument(this, LoadDataPicture));
  connect(this, &QTextBrowser::anchorClicked, this, &SafeHtmlView::FollowLink);
}

void SafeHtmlView::ShowHtml(const QString& html) {
  clear();
  setHtml(html);
}

void SafeHtmlView::ShowText(const QString& text) {
  clear();
  setPlainText(text);
}

void SafeHtmlView::FollowLink(const QUrl& url) {
  if (url.scheme().isEmpty() && url.path().isEmpty() && url.hasFragment()) {
    scrollToAnchor(url.fragment());  // a place in the document itself
    return;
  }
  const QString target = url.toDisplayString();
  if (!IsOpenableLink(url)) {
    prompts_.ShowMessage(tr("This link cannot be opened from here:\n%1").arg(target));
    return;
  }
  // The question shows the display form of the address, while OpenAddress receives toString()'s
  // form.
  if (prompts_.AskConfirm(tr("Open this link?\n%1").arg(target))) prompts_.OpenAddress(url.toString());
}

}  // namespace vex::client
