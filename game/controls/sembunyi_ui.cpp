/*
 * Sets the group's opacity at Start and steps it down on each press; without a CanvasGroup both do
 * nothing.
 */
#include "game/controls/sembunyi_ui.h"

#include <algorithm>

#include "engine/core/game_object.h"

namespace lintas {
namespace {

// Opacity is held within 0..1 whenever it is set.
void SetAlpha(engine::CanvasGroup& group, float alpha) { group.alpha = std::clamp(alpha, 0.0f, 1.0f); }

}  // namespace

void SembunyiUi::Start() {
  trans = gameObject().GetComponent<engine::CanvasGroup>();
  if (trans) SetAlpha(*trans, aValue);
}

void SembunyiUi::ValueChange() {
  engine::CanvasGroup* group = trans.get();
  if (!group) return;
  SetAlpha(*group, group->alpha - 0.33f);
  // Clamping turns 0.01 - 0.33 into exactly 0, so the equality test is reliable and the same press
  // goes on to 1.
  if (group->alpha == 0.0f) SetAlpha(*group, group->alpha + 1.0f);
}

void SembunyiUi::Describe(engine::ClassBuilder<SembunyiUi>& c) {
  c.Field("aValue", &SembunyiUi::aValue).Field("trans", &SembunyiUi::trans).Op("ValueChange", &SembunyiUi::ValueChange);
}

}  // namespace lintas
