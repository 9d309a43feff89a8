#pragma once
// The views a frame is drawn through, from the scene's cameras (internal to engine/render):
// render-target cameras first, then the screen's in ascending depth. A scene without a
// camera is seen through DefaultView.

#include <vector>

#include "engine/render/view_setup.h"

namespace engine {

class World;

std::vector<ViewSetup> CollectViews(const World& world, int width, int height);

}  // namespace engine
