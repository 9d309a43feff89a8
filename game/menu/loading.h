#pragma once
// Loading: the timed bar of the start-up scene. Each frame it adds nilaiKecepatan × the frame
// time to nilaiKurang (0..100) and logs the whole part; once the value is 100 or more it loads
// "GameMenu". The bar fills in about 100 / nilaiKecepatan seconds.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/reflection.h"
#include "engine/core/transform.h"

namespace lintas {

class Loading : public engine::Component {
 public:
  engine::Ref<engine::Transform> itsLoadingbar;  // the object whose Image is the bar
  float nilaiKurang = 0.0f;
  float nilaiKecepatan = 0.0f;

  void Update() override;

  static void Describe(engine::ClassBuilder<Loading>& c);
};

}  // namespace lintas
