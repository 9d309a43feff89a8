#include "game/menu/loading.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"

namespace lintas {

void Loading::Update() {
  // The test comes before the increase: the value may pass 100 on its last step, and the
  // menu loads on the frame after.
  if (nilaiKurang < 100.0f) {
    nilaiKurang += nilaiKecepatan * engine::Time::deltaTime();
    engine::Log(std::to_string(static_cast<long long>(nilaiKurang)));
  } else {
    engine::LoadScene("GameMenu");
  }
  if (!itsLoadingbar) return;
  if (auto* bar = itsLoadingbar->gameObject().GetComponent<engine::Image>()) bar->SetFillAmount(nilaiKurang / 100.0f);
}

void Loading::Describe(engine::ClassBuilder<Loading>& c) {
  c.Field("itsLoadingbar", &Loading::itsLoadingbar)
      .Field("nilaiKurang", &Loading::nilaiKurang)
      .Field("nilaiKecepatan", &Loading::nilaiKecepatan);
}

}  // namespace lintas
