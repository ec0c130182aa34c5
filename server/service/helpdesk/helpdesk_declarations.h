// The help desk's declarations: help calls, messages and their folders, categories and the
// knowledge base's articles.
#pragma once

#include "server/service/core/area_declarations.h"

namespace vex::service {

std::span<const DatasetRow> HelpDeskDatasets();
std::span<const CommandRow> HelpDeskCommands();

// The handlers of help calls, their references and their activity (helpcall_handlers.cpp).
void RegisterHelpDeskHandlers(data::HandlerRegistry& handlers);
// The handler of articles, which cleans their HTML (article_handlers.cpp).
void RegisterArticleHandlers(data::HandlerRegistry& handlers);

AreaDeclarations HelpDeskDeclarations();

}  // namespace vex::service
