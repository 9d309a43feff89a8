// The per-frame dispatch of Update against a bare loop of virtual calls, in one run so the
// figures compare. 10,000 objects, each with one component whose Update bumps a counter:
//   WorldRunUpdate    World::RunUpdate over those objects (the engine's Update walk)
//   EngineRunFrame    a whole headless frame: clock, input, fixed steps owed, Update, tasks,
//                     LateUpdate, end of frame (no systems, so no physics or rendering)
//   PlainVirtualLoop  a std::vector<Component*> of the same components, calling c->Update()
// Goal: WorldRunUpdate within 1.5x of PlainVirtualLoop. Read the medians.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace {

constexpr int kObjects = 10000;

class Ticker : public engine::Component {
 public:
  std::uint64_t ticks = 0;
  void Update() override {
    ++ticks;
    benchmark::DoNotOptimize(ticks);
  }
};

// One engine at a time: each benchmark makes its own crowd and lets it go at the end.
struct Crowd {
  engine::Engine engine;
  std::vector<engine::Component*> components;

  Crowd() {
    components.reserve(kObjects);
    for (int i = 0; i < kObjects; ++i) {
      components.push_back(&engine::CreateGameObject("Ticker").AddComponent<Ticker>());
    }
    // The first frame runs every Start, so the timed frames are steady ones.
    engine.RunFrame(1.0f / 60);
  }
};

void WorldRunUpdate(benchmark::State& state) {
  Crowd crowd;
  engine::World& world = crowd.engine.world();
  for (auto _ : state) world.RunUpdate();
  state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(WorldRunUpdate);

void EngineRunFrame(benchmark::State& state) {
  Crowd crowd;
  for (auto _ : state) crowd.engine.RunFrame(1.0f / 60);
  state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(EngineRunFrame);

void PlainVirtualLoop(benchmark::State& state) {
  Crowd crowd;
  for (auto _ : state) {
    for (engine::Component* c : crowd.components) c->Update();
  }
  state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(PlainVirtualLoop);

}  // namespace

BENCHMARK_MAIN();
