#pragma once

namespace lintas {

// "GameMenu": the main menu, steering, garage, route and loading panels, the rate prompt and
// the shop panel, with the bus on display at the garage point.
void BuildMenuScene();

}  // namespace lintas
