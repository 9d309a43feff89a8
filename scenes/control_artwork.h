#pragma once
// The driving controls' pictures, drawn into textures at start-up so the game needs no image
// files: the steering wheel and the gear button's drive and reverse faces.

#include <memory>

namespace engine {
class Sprite;
}

namespace lintas {

std::shared_ptr<engine::Sprite> SteeringWheelSprite();
std::shared_ptr<engine::Sprite> GearDriveSprite();    // an arrow up on green
std::shared_ptr<engine::Sprite> GearReverseSprite();  // an arrow down on amber

}  // namespace lintas
