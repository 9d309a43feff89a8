#pragma once

namespace lintas {

// "Boot": the timed bar that leads to "GameMenu" in about two seconds.
void BuildBootScene();

}  // namespace lintas
