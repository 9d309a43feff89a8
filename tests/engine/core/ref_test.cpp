/*
 * Checks that a Ref stops resolving as soon as its object or component is gone, and not before.
 * The tests destroy things either through Destroy, which acts at the end of the next frame run, or
 * through DestroyImmediate, which acts inside the call. A Ref finds its target through an id and a
 * slot, so it can still be asked after the target has gone, while the plain C++ references in
 * these tests dangle.
 */
#include "engine/core/ref.h"

#include <gtest/gtest.h>

#include "core_test_support.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace {

using core_test::kFrameSeconds;
using engine::CreateGameObject;
using engine::GameObject;
using engine::Ref;

class RefProbe : public engine::Component {
 public:
  int value = 0;
};

class RefProbeDerived : public RefProbe {
 public:
  int extra = 0;
};

class RefOther : public engine::Component {};

TEST(RefToObject, DestroyEmptiesItAtTheEndOfTheFrame) {
  engine::Engine engine;
  GameObject& passenger = CreateGameObject("Passenger");
  CreateGameObject("Seat", &passenger);
  Ref<GameObject> ref = passenger.ref();
  Ref<GameObject> child = passenger.Find("Seat")->ref();
  ASSERT_TRUE(ref);
  EXPECT_EQ(ref.get(), &passenger);
  EXPECT_EQ(ref->name, "Passenger");

  engine::Destroy(passenger);
  EXPECT_TRUE(ref) << "Destroy waits for the end of the frame";
  engine.RunFrame(kFrameSeconds);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(child) << "children go with their parent";
  EXPECT_EQ(ref.get(), nullptr);
  EXPECT_TRUE(ref == nullptr);
}

TEST(RefToObject, DestroyImmediateEmptiesItAtOnce) {
  engine::Engine engine;
  GameObject& passenger = CreateGameObject("Passenger");
  Ref<GameObject> ref(passenger);
  engine::DestroyImmediate(passenger);
  EXPECT_FALSE(ref);
  EXPECT_EQ(engine::World::Current()->roots().size(), 0u);
}

TEST(RefToObject, StaysEmptyWhenTheSlotIsReused) {
  engine::Engine engine;
  GameObject& old = CreateGameObject("Old");
  old.AddComponent<RefProbe>().value = 1;
  const engine::ObjectId oldId = old.id();
  Ref<GameObject> oldRef = old.ref();
  Ref<RefProbe> oldProbe = old.GetComponent<RefProbe>();
  engine::DestroyImmediate(old);

  GameObject& fresh = CreateGameObject("Fresh");
  fresh.AddComponent<RefProbe>().value = 2;
  // Reuse is a precondition: with a different index the old Refs would be empty anyway and the
  // generation check below would go untested.
  ASSERT_EQ(fresh.id().index, oldId.index) << "the test needs the slot to be reused";
  // Index equal, generation different: that difference alone tells the old id from the new object,
  // which even holds a component of the same type in the same place.
  EXPECT_NE(fresh.id().generation, oldId.generation);
  EXPECT_FALSE(oldRef);
  EXPECT_FALSE(oldProbe);
  EXPECT_EQ(engine::World::Current()->Resolve(oldId), nullptr);

  Ref<RefProbe> freshProbe = fresh.GetComponent<RefProbe>();
  ASSERT_TRUE(freshProbe);
  EXPECT_EQ(freshProbe->value, 2);
  EXPECT_FALSE(oldProbe == freshProbe);
}

TEST(RefToComponent, FollowsItsComponentAndEmptiesWithIt) {
  engine::Engine engine;
  GameObject& bus = CreateGameObject("Bus");
  RefProbe& first = bus.AddComponent<RefProbe>();
  RefOther& second = bus.AddComponent<RefOther>();
  // Same type as first, so that GetComponent has a later match to find once first is destroyed.
  RefProbe& third = bus.AddComponent<RefProbe>();
  third.value = 3;
  Ref<RefProbe> firstRef(first);
  Ref<RefOther> secondRef(second);
  Ref<RefProbe> thirdRef(&third);
  Ref<engine::Transform> transformRef(bus.transform());
  EXPECT_EQ(firstRef.get(), &first);
  EXPECT_EQ(thirdRef->value, 3);
  EXPECT_EQ(transformRef.get(), &bus.transform());
  EXPECT_EQ(firstRef.Object(), &bus);

  engine::Destroy(first);
  EXPECT_TRUE(firstRef);
  engine.RunFrame(kFrameSeconds);
  EXPECT_FALSE(firstRef);
  EXPECT_EQ(bus.GetComponent<RefProbe>(), &third) << "a destroyed component is no longer found";

  engine::World::Current()->DestroyImmediate(second);
  EXPECT_FALSE(secondRef);
  EXPECT_EQ(thirdRef.get(), &third) << "slots stay put when an earlier component goes";
  EXPECT_TRUE(transformRef);

  engine::DestroyImmediate(bus);
  EXPECT_FALSE(thirdRef);
  EXPECT_FALSE(transformRef);
}

TEST(RefToComponent, TheTransformCannotBeDestroyedAlone) {
  engine::Engine engine;
  core_test::LogCapture log;
  GameObject& bus = CreateGameObject("Bus");
  engine::Destroy(bus.transform());
  engine::World::Current()->DestroyImmediate(bus.transform());
  // Runs a frame so that a destroy queued above in spite of the refusal would take effect before
  // the Transform is checked.
  engine.RunFrame(kFrameSeconds);
  // One message for each of the two routes.
  EXPECT_EQ(log.CountContaining("the Transform of 'Bus' cannot be destroyed"), 2u);
  EXPECT_EQ(bus.GetComponent<engine::Transform>(), &bus.transform());
}

TEST(RefToComponent, ABaseRefMadeFromADerivedOne) {
  engine::Engine engine;
  GameObject& bus = CreateGameObject("Bus");
  RefProbeDerived& derived = bus.AddComponent<RefProbeDerived>();
  derived.value = 7;
  Ref<RefProbeDerived> derivedRef(derived);
  // Converting to a base type keeps the same target; the Refs made here also empty together with
  // the component when its object is destroyed.
  Ref<RefProbe> baseRef = derivedRef;
  Ref<engine::Component> anyRef = derivedRef;
  EXPECT_EQ(baseRef.get(), &derived);
  EXPECT_EQ(baseRef->value, 7);
  EXPECT_EQ(anyRef.get(), static_cast<engine::Component*>(&derived));
  EXPECT_TRUE(baseRef == Ref<RefProbe>(derived));

  engine::DestroyImmediate(bus);
  EXPECT_FALSE(baseRef);
  EXPECT_FALSE(anyRef);
}

TEST(RefDefaults, EmptyRefsReadEmpty) {
  engine::Engine engine;
  Ref<GameObject> none;
  Ref<RefProbe> alsoNone = nullptr;
  // A typed null pointer, unlike the literal nullptr above, is passed as a RefProbe*, and must
  // give an empty Ref too.
  RefProbe* missing = nullptr;
  Ref<RefProbe> fromNull(missing);
  EXPECT_FALSE(none);
  EXPECT_FALSE(alsoNone);
  EXPECT_FALSE(fromNull);
  EXPECT_TRUE(none.id.IsNull());

  GameObject& bus = CreateGameObject("Bus");
  Ref<GameObject> ref = bus.ref();
  ref.Reset();
  // Bus is still alive, so the Ref is empty because of Reset and not because its target went.
  EXPECT_FALSE(ref);
}

}  // namespace
