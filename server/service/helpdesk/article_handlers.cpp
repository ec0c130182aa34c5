#include "server/service/core/processor_handlers.h"
#include "server/service/helpdesk/helpdesk_declarations.h"
#include "vex/lib/safe_html.h"

namespace vex::service {
namespace {

using data::ChangeContext;
using data::ChangeKind;

// Whatever a caller sends, an article holds only the safe form of its HTML, as a body part: the
// help desk and the portal show it as it is stored. A number stored as text holds no markup.
void CleanArticleHtml(ChangeContext& change) {
  if (change.Kind() == ChangeKind::kDelete) return;
  for (const std::string_view field : {"Question", "Article"}) {
    if (!data::FindField(change.GetDelta().fields, field)) continue;
    const data::Value& html = change.NewValue(field);
    if (!html.Holds<std::string>() || html.AsString().empty()) continue;
    change.SetNewValue(field, lib::SafeHtml(html.AsString(), lib::HtmlPart::kBody));
  }
}

}  // namespace

void RegisterArticleHandlers(data::HandlerRegistry& handlers) {
  handlers.AddBeforeChange("bizArticlesBeforeProcessChange", [](ChangeContext& change) {
    if (!RefuseUnlessResultOK(change)) return;
    SetOwnerOnInsert(change);
    CleanArticleHtml(change);
  });
}

}  // namespace vex::service
