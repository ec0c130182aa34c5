// The knowledge base's openers on the desk: articles ("qmArticles") open and are created here.
#pragma once

#include "client/shell/lists/desk.h"

namespace vex::client {

void RegisterArticleWindows(Desk& desk);

}  // namespace vex::client
