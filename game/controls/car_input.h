#pragma once
// CarInput: the gear button. Each press swaps between drive and reverse: the button's picture
// and which of the forward (Maju) and reverse (Mundur) controls is shown. The scene starts it
// in drive, showing the drive picture and Maju.

#include <memory>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/reflection.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"

namespace lintas {

class CarInput : public engine::Component {
 public:
  std::shared_ptr<engine::Sprite> ReverseSprite_D;
  std::shared_ptr<engine::Sprite> ReverseSprite_R;
  engine::Ref<engine::Image> ReverseTarget;
  bool ReverseGear = false;
  engine::Ref<engine::GameObject> Maju;
  engine::Ref<engine::GameObject> Mundur;

  void ToggleReverse();

  static void Describe(engine::ClassBuilder<CarInput>& c);
};

}  // namespace lintas
