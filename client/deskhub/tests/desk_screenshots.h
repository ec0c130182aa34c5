// The scenes of every window family for scripts/screenshots, in the order they are taken.
#pragma once

#include <functional>
#include <vector>

#include "client/shell/windows/tests/screenshot_session.h"

namespace vex::client::testing {

const std::vector<std::function<void(ScreenshotSession&)>>& DeskScreenshotScenes();

}  // namespace vex::client::testing
