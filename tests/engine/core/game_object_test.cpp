/*
 * Checks the tree of game objects: its active flags, the searches by tag, name and path, and
 * changes of order and parent. Each test makes its own Engine first, because the free functions
 * and World::Current work on the current one. Results are often compared as lists of names, which
 * checks membership and order together.
 */
#include "engine/core/game_object.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core_test_support.h"
#include "engine/core/engine.h"
#include "engine/core/world.h"

namespace {

using engine::CreateGameObject;
using engine::GameObject;

std::vector<std::string> Names(const std::vector<GameObject*>& objects) {
  std::vector<std::string> names;
  // A null entry shows up as a word in the failed comparison instead of crashing the test.
  for (const GameObject* o : objects) names.push_back(o ? o->name : "null");
  return names;
}

std::vector<std::string> ChildNames(const GameObject& parent) { return Names(parent.children()); }

TEST(GameObjectBasics, NameTagAndTransformSlot) {
  engine::Engine engine;
  GameObject& bus = CreateGameObject("Bus");
  EXPECT_EQ(bus.name, "Bus");
  EXPECT_EQ(bus.tag, "Untagged");
  // A new object already holds one component, its Transform, in the first slot; code that counts
  // or walks components has to allow for it.
  ASSERT_EQ(bus.components().size(), 1u);
  EXPECT_EQ(bus.components()[0].get(), &bus.transform());
  EXPECT_EQ(bus.GetComponent<engine::Transform>(), &bus.transform());
  EXPECT_EQ(engine::World::Current()->Resolve(bus.id()), &bus);
}

TEST(GameObjectActive, ActiveInHierarchyFollowsEveryAncestor) {
  engine::Engine engine;
  GameObject& root = CreateGameObject("Root");
  GameObject& middle = CreateGameObject("Middle", &root);
  GameObject& leaf = CreateGameObject("Leaf", &middle);

  struct Step {
    GameObject* toggled;
    bool active;
    bool rootInHierarchy, middleInHierarchy, leafInHierarchy;
  };
  // The steps build on each other. The leaf is switched off while the root is already off, so when
  // the root returns in the third step the leaf stays hidden by its own flag until the fourth.
  const std::vector<Step> steps = {
      {&root, false, false, false, false},
      {&leaf, false, false, false, false},
      {&root, true, true, true, false},
      {&leaf, true, true, true, true},
      {&middle, false, true, false, false},
  };
  for (std::size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE("step " + std::to_string(i));
    const Step& s = steps[i];
    s.toggled->SetActive(s.active);
    // The object's own flag must change even when an ancestor hides it, as in the second step.
    EXPECT_EQ(s.toggled->activeSelf(), s.active);
    EXPECT_EQ(root.activeInHierarchy(), s.rootInHierarchy);
    EXPECT_EQ(middle.activeInHierarchy(), s.middleInHierarchy);
    EXPECT_EQ(leaf.activeInHierarchy(), s.leafInHierarchy);
  }
  EXPECT_TRUE(leaf.activeSelf()) << "a parent's flag never changes the child's own";
}

TEST(GameObjectFind, FindWithTagSeesActiveObjectsInHierarchyOrder) {
  engine::Engine engine;
  GameObject& first = CreateGameObject("First");
  first.tag = "Stop";
  first.SetActive(false);
  GameObject& second = CreateGameObject("Second");
  GameObject& inner = CreateGameObject("Inner", &second);
  inner.tag = "Stop";
  GameObject& hidden = CreateGameObject("Hidden", &second);
  hidden.tag = "Stop";
  GameObject& third = CreateGameObject("Third");
  third.tag = "Stop";
  GameObject& hiddenParent = CreateGameObject("HiddenParent");
  // The child made next keeps its own flag on, so the tag search leaves it out purely because of
  // this parent.
  hiddenParent.SetActive(false);
  CreateGameObject("UnderHidden", &hiddenParent).tag = "Stop";
  hidden.SetActive(false);

  EXPECT_EQ(engine::FindWithTag("Stop"), &inner);
  // Inner comes before Third because the walk is depth first: it finishes Second's subtree before
  // going on to the next root.
  EXPECT_EQ(Names(engine::FindGameObjectsWithTag("Stop")), (std::vector<std::string>{"Inner", "Third"}));
  EXPECT_EQ(engine::FindWithTag("Nothing"), nullptr);
  EXPECT_EQ(engine::FindWithTag("stop"), nullptr) << "tags are case-sensitive";

  // Third was made after First and Second, so moving it to the front shows that results follow
  // sibling order and not the order of creation.
  third.SetSiblingIndex(0);
  first.SetActive(true);
  EXPECT_EQ(Names(engine::FindGameObjectsWithTag("Stop")), (std::vector<std::string>{"Third", "First", "Inner"}));
  EXPECT_EQ(engine::FindWithTag("Stop"), &third);
  EXPECT_EQ(engine::World::Current()->FindByName("Hidden"), nullptr);
  EXPECT_EQ(engine::World::Current()->FindByName("Inner"), &inner);

  // Unlike the searches, this list includes inactive objects: Hidden, HiddenParent and UnderHidden
  // all appear.
  const std::vector<std::string> everything = Names(engine::World::Current()->ObjectsInHierarchyOrder());
  EXPECT_EQ(everything, (std::vector<std::string>{"Third", "First", "Second", "Inner", "Hidden", "HiddenParent",
                                                  "UnderHidden"}));
}

TEST(GameObjectFind, FindFollowsAPathOfChildNames) {
  engine::Engine engine;
  GameObject& canvas = CreateGameObject("Canvas");
  GameObject& panel = CreateGameObject("Panel", &canvas);
  GameObject& button = CreateGameObject("Button", &panel);
  CreateGameObject("Label", &button);
  // Has the same name as the first panel on purpose, to show which of the two a path follows.
  GameObject& secondPanel = CreateGameObject("Panel", &canvas);
  GameObject& other = CreateGameObject("Other", &secondPanel);

  struct Case {
    std::string path;
    GameObject* expected;
  };
  // A path starts at the children of the object asked, so "Canvas/Panel" fails, and "Button" is
  // not looked for deeper down. "Panel/Other" fails because the first Panel is taken and the
  // search never goes back to the second, which holds Other. An empty step, as in "Panel//Button",
  // finds nothing.
  const std::vector<Case> cases = {
      {"Panel", &panel},         {"Panel/Button", &button}, {"Panel/Button/Label", button.Find("Label")},
      {"Button", nullptr},       {"Panel/Other", nullptr},  {"", nullptr},
      {"Canvas/Panel", nullptr}, {"Panel//Button", nullptr},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(canvas.Find(c.path), c.expected) << "path \"" << c.path << "\"";
  }
  // The table's expected label comes from Find itself, so two nulls would have matched there; this
  // rules that out.
  EXPECT_NE(canvas.Find("Panel/Button/Label"), nullptr);
  EXPECT_EQ(secondPanel.Find("Other"), &other);
}

TEST(GameObjectHierarchy, SiblingOrderCanBeChanged) {
  engine::Engine engine;
  GameObject& list = CreateGameObject("List");
  GameObject& a = CreateGameObject("A", &list);
  GameObject& b = CreateGameObject("B", &list);
  GameObject& c = CreateGameObject("C", &list);
  EXPECT_EQ(ChildNames(list), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(a.siblingIndex(), 0);
  EXPECT_EQ(c.siblingIndex(), 2);

  // Moving one child to the front shifts the others along without changing their order.
  c.SetSiblingIndex(0);
  EXPECT_EQ(ChildNames(list), (std::vector<std::string>{"C", "A", "B"}));
  // An index out of range is held to the ends: 99 puts A last, and -5 below puts B first.
  a.SetSiblingIndex(99);
  EXPECT_EQ(ChildNames(list), (std::vector<std::string>{"C", "B", "A"}));
  b.SetSiblingIndex(-5);
  EXPECT_EQ(ChildNames(list), (std::vector<std::string>{"B", "C", "A"}));
  EXPECT_EQ(b.siblingIndex(), 0);

  GameObject& d = CreateGameObject("D");
  d.SetParent(&list);
  EXPECT_EQ(ChildNames(list), (std::vector<std::string>{"B", "C", "A", "D"})) << "a new child goes last";
  // With no parent the object becomes a root, and it joins the end of the root list.
  a.SetParent(nullptr);
  EXPECT_EQ(ChildNames(list), (std::vector<std::string>{"B", "C", "D"}));
  EXPECT_EQ(engine::World::Current()->roots().back(), &a);
}

TEST(GameObjectHierarchy, SetParentRefusesACycle) {
  engine::Engine engine;
  core_test::LogCapture log;
  GameObject& top = CreateGameObject("Top");
  GameObject& middle = CreateGameObject("Middle", &top);
  GameObject& bottom = CreateGameObject("Bottom", &middle);

  // Covers a grandchild, a child and the object itself, as being its own parent is a cycle too.
  for (GameObject* newParent : {&bottom, &middle, &top}) {
    SCOPED_TRACE("under " + newParent->name);
    // Counted afresh on each pass, so every refusal has to add exactly one message.
    const std::size_t before = log.CountContaining("cannot put 'Top' under");
    top.SetParent(newParent);
    EXPECT_EQ(top.parent(), nullptr);
    EXPECT_EQ(log.CountContaining("cannot put 'Top' under"), before + 1);
  }
  // The refused moves must also leave the links further down as they were.
  EXPECT_EQ(middle.parent(), &top);
  EXPECT_EQ(bottom.parent(), &middle);
  EXPECT_EQ(ChildNames(top), (std::vector<std::string>{"Middle"}));

  bottom.SetParent(&top);  // moving a grandchild up is fine
  EXPECT_EQ(bottom.parent(), &top);
  EXPECT_EQ(ChildNames(top), (std::vector<std::string>{"Middle", "Bottom"}));
}

}  // namespace
