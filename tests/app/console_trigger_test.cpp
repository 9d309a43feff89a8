// The console's `trigger` command: a contact from a stand-in collider with the tag and name
// given, delivered to the components of the target's object.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/scenario_console.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"

namespace {

// Writes each callback down as "phase tag/name", so one comparison checks the order of the calls
// and what the collider's object was called and tagged when the call came.
class ContactLog final : public engine::Component {
 public:
  std::vector<std::string> lines;
  void OnTriggerEnter(engine::Collider& other) override { Add("enter", other); }
  void OnTriggerStay(engine::Collider& other) override { Add("stay", other); }
  void OnTriggerExit(engine::Collider& other) override { Add("exit", other); }
  static void Describe(engine::ClassBuilder<ContactLog>&) {}

 private:
  void Add(const char* phase, engine::Collider& other) {
    lines.push_back(std::string(phase) + " " + other.gameObject().tag + "/" + other.gameObject().name);
  }
};

TEST(ConsoleTriggerTest, DeliversEachPhaseWithTheTagAndNameGiven) {
  engine::Engine engine;
  // Carries the same component and is made first, so `ContactLog#1` in the script means the second
  // one, counting from 0.
  engine::CreateGameObject("Other").AddComponent<ContactLog>();
  ContactLog& sensor = engine::CreateGameObject("Sensor").AddComponent<ContactLog>();
  std::ostringstream out;
  lintas::app::ScenarioConsole console(engine, "t.txt", out);
  std::istringstream script(
      "trigger enter ContactLog#1 tag=Front name=BusFront\n"
      "trigger stay ContactLog#1 tag=Front name=BusFront\n"
      "trigger exit ContactLog#1 name=BusFront\n");
  EXPECT_EQ(console.Run(script), 0) << out.str();
  const std::vector<std::string> expected = {"enter Front/BusFront", "stay Front/BusFront", "exit Untagged/BusFront"};
  EXPECT_EQ(sensor.lines, expected);
}

TEST(ConsoleTriggerTest, BadWordsFailWithTheLineAndDeliverNothing) {
  engine::Engine engine;
  ContactLog& sensor = engine::CreateGameObject("Sensor").AddComponent<ContactLog>();
  std::ostringstream out;
  lintas::app::ScenarioConsole console(engine, "t.txt", out);
  std::istringstream script(
      "trigger touch ContactLog tag=Front\n"
      "trigger enter ContactLog colour=red\n"
      "trigger enter NoSuchThing tag=Front\n");
  EXPECT_EQ(console.Run(script), 3);
  EXPECT_NE(out.str().find("t.txt:1: expected enter, stay or exit"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("t.txt:2: expected tag=TAG or name=NAME"), std::string::npos) << out.str();
  // For the unknown component just the file and line are checked, so the wording of that message
  // can change freely.
  EXPECT_NE(out.str().find("t.txt:3:"), std::string::npos) << out.str();
  EXPECT_TRUE(sensor.lines.empty());
}

}  // namespace
