/*
 * Builds one template row whose component refers to its own icon, its seats, itself and an outside
 * object, then checks what engine::Instantiate makes of it. Refs into the tree must lead into the
 * copy, the outside one must stay, and Awake must see the finished result. The components log
 * their callbacks to CallRecord, which outlives a test, so the fixture clears it at both ends.
 * Take returns the entries and empties the log, so a later Take shows just what happened in
 * between.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core_test_support.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace {

using core_test::CallRecord;
using core_test::kFrameSeconds;
using core_test::Near;
using core_test::SameRotation;
using engine::CreateGameObject;
using engine::GameObject;
using engine::Ref;

// Logs its number in Awake, so a copy whose fields were filled in too late would log 0 instead of
// 42.
class CloneIcon : public engine::Component {
 public:
  int number = 0;
  void Awake() override { CallRecord::Add(gameObject().name, "Awake icon " + std::to_string(number)); }
};

// Holds a Ref one level below the component, so the copy has to redirect Refs inside plain structs
// as well as direct fields.
struct CloneSlot {
  Ref<GameObject> target;
  int weight = 0;
};

// A row of a list: refers to its own icon (object and component), its seats, and an outside
// object that the copy must keep.
class CloneRow : public engine::Component {
 public:
  std::string label;
  int price = 0;
  Ref<GameObject> icon;
  Ref<CloneIcon> iconPart;
  std::vector<Ref<GameObject>> seats;
  Ref<GameObject> outside;
  CloneSlot slot;
  Ref<CloneRow> self;

  void Awake() override {
    // Everything this reads must already be the copy's.
    std::string seen = "Awake " + label + " " + std::to_string(price);
    // An empty Ref is logged as "none" instead of being dereferenced, so a failed redirect shows
    // up as a text difference.
    seen += " icon=" + (icon ? icon->name : std::string("none"));
    seen += " part=" + (iconPart ? std::to_string(iconPart->number) : std::string("none"));
    seen += " seats=" + std::to_string(seats.size());
    seen += " outside=" + (outside ? outside->name : std::string("none"));
    CallRecord::Add(gameObject().name, seen);
  }
  void OnEnable() override { CallRecord::Add(gameObject().name, "OnEnable"); }
  void Update() override { CallRecord::Add(gameObject().name, "Update"); }
};

class InstantiateTest : public ::testing::Test {
 protected:
  InstantiateTest() : outside(CreateGameObject("Garage")), row(engine::World::Current()->CreateTemplate("Row")) {
    // Cleared before the tree is built, so that an Awake caused by building the template would
    // still be in the record when a test looks.
    CallRecord::Clear();
    GameObject& icon = CreateGameObject("Icon", &row);
    icon.tag = "Icon";
    icon.transform().localPosition = {1, 2, 3};
    icon.transform().localScale = {2, 2, 2};
    icon.AddComponent<CloneIcon>().number = 42;
    GameObject& seats = CreateGameObject("Seats", &row);
    for (const char* name : {"SeatA", "SeatB"}) CreateGameObject(name, &seats);
    // The one inactive object in the tree, used to check that the copy takes over an object's own
    // active flag.
    seats.Find("SeatB")->SetActive(false);

    CloneRow& r = row.AddComponent<CloneRow>();
    r.label = "Padang";
    r.price = 15000;
    r.icon = icon.ref();
    r.iconPart = icon.GetComponent<CloneIcon>();
    r.seats = {seats.Find("SeatA")->ref(), seats.Find("SeatB")->ref()};
    r.outside = outside.ref();
    r.slot = CloneSlot{seats.Find("SeatA")->ref(), 3};
    r.self = &r;
    row.tag = "Row";
  }
  ~InstantiateTest() override { CallRecord::Clear(); }

  // Members are initialised in declaration order, so the engine must stay above the two objects,
  // whose initialisers already use the current world.
  engine::Engine engine_;
  GameObject& outside;
  GameObject& row;
};

TEST_F(InstantiateTest, TemplatesNeverRunAndAreNeverFound) {
  EXPECT_TRUE(row.isTemplate());
  EXPECT_TRUE(CallRecord::Take().empty()) << "no Awake in a template or its children";
  EXPECT_EQ(engine::FindWithTag("Row"), nullptr);
  EXPECT_EQ(engine::FindWithTag("Icon"), nullptr);
  EXPECT_EQ(engine::FindObjectOfType<CloneRow>(true), nullptr);
  for (GameObject* o : engine::World::Current()->ObjectsInHierarchyOrder()) EXPECT_EQ(o->name, "Garage");

  engine_.RunFrame(kFrameSeconds);
  EXPECT_TRUE(CallRecord::Take().empty()) << "no Update in a template";
  EXPECT_FALSE(row.GetComponent<CloneRow>()->isActiveAndEnabled());
}

TEST_F(InstantiateTest, CopiesTheTreeAndItsComponents) {
  // glm takes w first, so this quaternion is the identity rotation.
  GameObject& copy = engine::Instantiate(row, {0, 0, 0}, glm::quat(1, 0, 0, 0));
  EXPECT_EQ(copy.name, "Row(Clone)");
  EXPECT_EQ(copy.tag, "Row");
  EXPECT_FALSE(copy.isTemplate());
  ASSERT_EQ(copy.children().size(), 2u);
  GameObject* icon = copy.Find("Icon");
  GameObject* seatB = copy.Find("Seats/SeatB");
  ASSERT_NE(icon, nullptr);
  ASSERT_NE(seatB, nullptr);
  ASSERT_NE(copy.Find("Seats/SeatA"), nullptr);
  EXPECT_NE(icon, row.Find("Icon"));
  EXPECT_EQ(icon->tag, "Icon");
  EXPECT_TRUE(Near(icon->transform().localPosition, {1, 2, 3}));
  EXPECT_TRUE(Near(icon->transform().localScale, {2, 2, 2}));
  EXPECT_FALSE(seatB->activeSelf());

  const CloneRow* r = copy.GetComponent<CloneRow>();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->label, "Padang");
  EXPECT_EQ(r->price, 15000);
  ASSERT_NE(icon->GetComponent<CloneIcon>(), nullptr);
  EXPECT_EQ(icon->GetComponent<CloneIcon>()->number, 42);
  // The template's icon carries the same tag, so getting the copy's icon also shows that the
  // search passes over templates.
  EXPECT_EQ(engine::FindWithTag("Icon"), icon);
  EXPECT_EQ(engine::FindWithTag("Row"), &copy);

  // The template is left as it was.
  const CloneRow* original = row.GetComponent<CloneRow>();
  EXPECT_EQ(original->icon.get(), row.Find("Icon"));
  EXPECT_EQ(original->self.get(), original);
}

TEST_F(InstantiateTest, RefsIntoTheTreePointIntoTheCopy) {
  GameObject& copy = engine::Instantiate(row, {0, 0, 0}, glm::quat(1, 0, 0, 0));
  const CloneRow& r = *copy.GetComponent<CloneRow>();
  EXPECT_EQ(r.icon.get(), copy.Find("Icon"));
  EXPECT_EQ(r.iconPart.get(), copy.Find("Icon")->GetComponent<CloneIcon>());
  ASSERT_EQ(r.seats.size(), 2u);
  EXPECT_EQ(r.seats[0].get(), copy.Find("Seats/SeatA"));
  EXPECT_EQ(r.seats[1].get(), copy.Find("Seats/SeatB"));
  EXPECT_EQ(r.slot.target.get(), copy.Find("Seats/SeatA"));
  EXPECT_EQ(r.slot.weight, 3);
  EXPECT_EQ(r.self.get(), &r);
  EXPECT_EQ(r.outside.get(), &outside) << "a Ref to an object outside the template is kept";

  // A second copy is independent of the first.
  GameObject& second = engine::Instantiate(copy, {0, 0, 0}, glm::quat(1, 0, 0, 0));
  // The source is the first copy, a live object, so these Refs started out pointing into that copy
  // and had to be redirected again.
  const CloneRow& r2 = *second.GetComponent<CloneRow>();
  EXPECT_EQ(r2.icon.get(), second.Find("Icon"));
  EXPECT_EQ(r2.outside.get(), &outside);
  // If second still referred to anything in the first copy, its Refs would go empty here. copy and
  // r are dangling from now on.
  engine::DestroyImmediate(copy);
  EXPECT_TRUE(r2.icon);
  EXPECT_EQ(r2.seats[1].get(), second.Find("Seats/SeatB"));
}

TEST_F(InstantiateTest, AwakeAndOnEnableRunOnceTheCopyIsComplete) {
  CallRecord::Clear();
  engine::Instantiate(row, {0, 0, 0}, glm::quat(1, 0, 0, 0));
  const std::vector<std::string> calls = CallRecord::Take();
  // The root gets both its callbacks before its child gets any. The icon has one entry because
  // CloneIcon does not override OnEnable.
  const std::vector<std::string> expected = {
      "Row(Clone):Awake Padang 15000 icon=Icon part=42 seats=2 outside=Garage",
      "Row(Clone):OnEnable",
      "Icon:Awake icon 42",
  };
  EXPECT_EQ(calls, expected);

  engine_.RunFrame(kFrameSeconds);
  EXPECT_EQ(CallRecord::Take(), (std::vector<std::string>{"Row(Clone):Update"}));
}

// Being disabled holds back OnEnable and Update but not Awake, and the copy keeps the flag.
TEST_F(InstantiateTest, ADisabledComponentIsCopiedDisabled) {
  row.GetComponent<CloneRow>()->SetEnabled(false);
  CallRecord::Clear();
  GameObject& copy = engine::Instantiate(row, {0, 0, 0}, glm::quat(1, 0, 0, 0));
  const std::vector<std::string> calls = CallRecord::Take();
  ASSERT_FALSE(calls.empty());
  EXPECT_TRUE(calls.front().starts_with("Row(Clone):Awake Padang")) << "it wakes all the same";
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "Row(Clone):OnEnable"), 0);
  EXPECT_FALSE(copy.GetComponent<CloneRow>()->enabled());
  engine_.RunFrame(kFrameSeconds);
  EXPECT_TRUE(CallRecord::Take().empty());
}

TEST_F(InstantiateTest, PlacesTheCopyInTheWorldUnderItsParent) {
  GameObject& list = CreateGameObject("List");
  // The parent is moved, turned and scaled so that world and local values differ. The world
  // position asked for, (10, 1, -4), lies (-90, 1, -4) from the parent, and the parent's turn and
  // scale must still be undone to get localPosition.
  list.transform().localPosition = {100, 0, 0};
  list.transform().SetLocalEulerAngles({0, 90, 0});
  list.transform().localScale = glm::vec3(2.0f);
  row.transform().localPosition = {5, 5, 5};
  row.transform().localScale = {1, 3, 1};

  const glm::vec3 position(10, 1, -4);
  const glm::quat rotation = engine::QuatFromEuler({0, 30, 0});
  GameObject& copy = engine::Instantiate(row, position, rotation, &list);
  EXPECT_EQ(copy.parent(), &list);
  ASSERT_FALSE(list.children().empty());
  EXPECT_EQ(list.children().back(), &copy);
  EXPECT_TRUE(Near(copy.transform().position(), position));
  EXPECT_TRUE(SameRotation(copy.transform().rotation(), rotation));
  // The scale stays the template's local one; the parent's factor of 2 is not divided out.
  EXPECT_TRUE(Near(copy.transform().localScale, {1, 3, 1}));
  EXPECT_TRUE(Near(copy.Find("Icon")->transform().position(), copy.transform().TransformPoint({1, 2, 3})));

  GameObject& loose = engine::Instantiate(row, position, rotation);
  EXPECT_EQ(loose.parent(), nullptr);
  EXPECT_TRUE(Near(loose.transform().localPosition, position));
}

TEST_F(InstantiateTest, ACopyUnderAnInactiveParentWaitsForItsActivation) {
  GameObject& hidden = CreateGameObject("Hidden");
  hidden.SetActive(false);
  CallRecord::Clear();
  GameObject& copy = engine::Instantiate(row, {0, 0, 0}, glm::quat(1, 0, 0, 0), &hidden);
  EXPECT_TRUE(CallRecord::Take().empty());
  EXPECT_FALSE(copy.activeInHierarchy());
  // Activation wakes the copy inside this call; no frame is run. The entry equals that of an
  // immediate wake, so the Refs were already redirected.
  hidden.SetActive(true);
  const std::vector<std::string> calls = CallRecord::Take();
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.front(), "Row(Clone):Awake Padang 15000 icon=Icon part=42 seats=2 outside=Garage");
}

}  // namespace
