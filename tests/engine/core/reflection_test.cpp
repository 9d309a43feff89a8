/*
 * Checks that a class described through its Describe function can be read, written and called by
 * name without knowing its C++ type. ClassInfo holds the fields and operations; a FieldInfo yields
 * either an address plus a type that converts to and from Value, or a getter and perhaps a setter.
 * Read and Write below hide that choice from the tests. Values carry a kind, and a write whose
 * kind or range does not fit returns false and leaves the field alone. Lists and records are
 * walked through the element or member descriptions of their TypeDesc.
 */
#include "engine/core/reflection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "core_test_support.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace {

using engine::ClassInfo;
using engine::FieldInfo;
using engine::Value;
using engine::ValueKind;

// Reverse is 5 although it is the third name, so a lookup that took the number for a position in
// the table would fail.
enum class Gear { Park, Drive, Reverse = 5 };
constexpr auto DescribeEnum(Gear) {
  return std::array{std::pair{"Park", Gear::Park}, std::pair{"Drive", Gear::Drive},
                    std::pair{"Reverse", Gear::Reverse}};
}

struct Fare {
  std::string label;
  int price = 0;
  // The order of the calls fixes the order of the members: label is member 0 and price member 1,
  // and the record tests index them that way.
  static void Describe(engine::RecordBuilder<Fare>& r) { r.Field("label", &Fare::label).Field("price", &Fare::price); }
};

// Has no Describe, yet its name must appear when a Ref to it is read as text.
class InspectedPart : public engine::Component {};

class Inspected : public engine::Component {
 public:
  // The tests expect many of these initial values as text, so changing one means changing the
  // tables below.
  bool lightsOn = false;
  int passengers = 3;
  float speed = 1.5f;
  std::string driver = "Budi";
  Gear gear = Gear::Drive;
  glm::vec3 offset{1, 2, 3};
  engine::Colour tint{1, 0.5f, 0, 1};
  engine::Ref<engine::GameObject> target;
  engine::Ref<InspectedPart> part;
  std::vector<int> stops{4, 5, 6};
  Fare fare{"Padang", 15000};
  std::vector<Fare> fares{{"Bukittinggi", 20000}, {"Solok", 12000}};
  int resets = 0;

  void ResetAll() { ++resets; }
  int AddPassengers(int count) { return passengers += count; }
  void Rename(const std::string& name) { driver = name; }
  void Shift(Gear to) { gear = to; }
  bool IsFull() const { return passengers >= 40; }
  float Scaled(float by) { return speed * by; }
  int doubled() const { return passengers * 2; }
  float speedKmh() const { return speed * 3.6f; }
  // Inverse of speedKmh: 36 km/h is stored as a speed of 10 and read back as 36.
  void SetSpeedKmh(float kmh) { speed = kmh / 3.6f; }

  // The order here is the order in which fields() lists the entries, with properties among the
  // fields. A Property given one function is read-only; one given two can be written as well.
  static void Describe(engine::ClassBuilder<Inspected>& c) {
    c.Field("lightsOn", &Inspected::lightsOn)
        .Field("passengers", &Inspected::passengers)
        .Field("speed", &Inspected::speed)
        .Field("driver", &Inspected::driver)
        .Field("gear", &Inspected::gear)
        .Field("offset", &Inspected::offset)
        .Field("tint", &Inspected::tint)
        .Field("target", &Inspected::target)
        .Field("part", &Inspected::part)
        .Field("stops", &Inspected::stops)
        .Field("fare", &Inspected::fare)
        .Field("fares", &Inspected::fares)
        .Property("doubled", &Inspected::doubled)
        .Property("speedKmh", &Inspected::speedKmh, &Inspected::SetSpeedKmh)
        .Op("ResetAll", &Inspected::ResetAll)
        .Op("AddPassengers", &Inspected::AddPassengers)
        .Op("Rename", &Inspected::Rename)
        .Op("Shift", &Inspected::Shift)
        .Op("IsFull", &Inspected::IsFull)
        .Op("Scaled", &Inspected::Scaled);
  }
};

// Has nothing but static members, so its description needs no owner. The values last from one test
// to the next, which is why the test sets ticks before reading it.
class ReflectedClock {
 public:
  static inline int ticks = 0;
  static inline float rate = 1.0f;
  static void Tick() { ++ticks; }
  static int Advance(int by) { return ticks += by; }
  static float Rate() { return rate; }
  static void SetRate(float to) { rate = to; }
  static void Describe(engine::ClassBuilder<ReflectedClock>& c) {
    c.StaticField("ticks", &ticks).Property("rate", &Rate, &SetRate).Op("Tick", &Tick).Op("Advance", &Advance);
  }
};

class UpdatesOnly : public engine::Component {
 public:
  void Update() override {}
};
// Overrides nothing itself; the inherited Update must still be detected.
class InheritsUpdate : public UpdatesOnly {};
class LateAndFixed : public engine::Component {
 public:
  void FixedUpdate() override {}
  void LateUpdate() override {}
};

// Reads a plain field of `owner` through its description.
Value Read(const FieldInfo& field, const void* owner) {
  // A property has no storage of its own, so its getter makes the Value; a plain field is located
  // in the owner first and then converted by its type.
  if (field.getter) return field.getter(owner);
  return field.type->get(field.address(const_cast<void*>(owner)));
}

// Returns whether the value was accepted. A read-only property has neither setter nor address, so
// callers must rule it out first.
bool Write(const FieldInfo& field, void* owner, const Value& value) {
  if (field.setter) return field.setter(owner, value);
  return field.type->set(field.address(owner), value);
}

// Appends the parts one by one, so vectorSize ends as their number; the caller must not pass more
// than v.vector holds.
Value Vector(std::initializer_list<float> parts, ValueKind kind = ValueKind::Vector) {
  Value v;
  v.kind = kind;
  for (float p : parts) v.vector[v.vectorSize++] = p;
  return v;
}

class ReflectionTest : public ::testing::Test {
 protected:
  ReflectionTest()
      : terminal(engine::CreateGameObject("Terminal")), inspected(terminal.AddComponent<Inspected>()),
        info(ClassInfo::Of<Inspected>()) {
    inspected.target = terminal.ref();
    inspected.part = &terminal.AddComponent<InspectedPart>();
  }

  const FieldInfo& Field(std::string_view name) {
    const FieldInfo* field = info.FindField(name);
    if (!field) ADD_FAILURE() << "no field " << name;
    return *field;
  }

  // Stays first: terminal and inspected are created during member initialisation, in declaration
  // order, and need a running engine.
  engine::Engine engine_;
  engine::GameObject& terminal;
  Inspected& inspected;
  const ClassInfo& info;
};

TEST_F(ReflectionTest, ClassesAreFoundByName) {
  EXPECT_EQ(info.name(), "Inspected");
  EXPECT_EQ(ClassInfo::Find("Inspected"), &info);
  EXPECT_EQ(ClassInfo::Find("Transform"), &ClassInfo::Of<engine::Transform>());
  EXPECT_EQ(ClassInfo::Find("NoSuchClass"), nullptr);
  // Compares addresses: a class has one ClassInfo, whether it is reached by type, by name or from
  // an instance.
  EXPECT_EQ(&inspected.classInfo(), &info);
  EXPECT_FALSE(info.isStatic());
  EXPECT_TRUE(static_cast<bool>(info.clone));

  std::vector<std::string> names;
  for (const FieldInfo& f : info.fields()) names.push_back(f.name);
  EXPECT_EQ(names, (std::vector<std::string>{"lightsOn", "passengers", "speed", "driver", "gear", "offset", "tint",
                                             "target", "part", "stops", "fare", "fares", "doubled",
                                             "speedKmh", "enabled"}))
      << "every component ends with its enabled switch";
  EXPECT_EQ(info.FindField("nope"), nullptr);
  EXPECT_EQ(info.FindOp("nope"), nullptr);
  EXPECT_EQ(info.FindOp("passengers"), nullptr) << "fields and operations are apart";
  ASSERT_NE(info.FindOp("AddPassengers"), nullptr);
  EXPECT_EQ(info.FindOp("AddPassengers")->name, "AddPassengers");
}

TEST_F(ReflectionTest, PerFrameCallbacksAreDetectedPerClass) {
  struct Case {
    const ClassInfo& info;
    bool fixed, update, late;
  };
  const std::vector<Case> cases = {
      {ClassInfo::Of<Inspected>(), false, false, false},
      {ClassInfo::Of<UpdatesOnly>(), false, true, false},
      {ClassInfo::Of<InheritsUpdate>(), false, true, false},
      {ClassInfo::Of<LateAndFixed>(), true, false, true},
      {ClassInfo::Of<engine::Transform>(), false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.info.name());
    EXPECT_EQ(c.info.hasFixedUpdate, c.fixed);
    EXPECT_EQ(c.info.hasUpdate, c.update);
    EXPECT_EQ(c.info.hasLateUpdate, c.late);
  }
}

TEST_F(ReflectionTest, FieldsReadAsTextAndJson) {
  // Has quotes and a newline, which ToText returns as they are and ToJson must escape.
  inspected.driver = "Bu \"Di\"\n";
  struct Case {
    std::string field;
    ValueKind kind;
    std::string text;
    std::string json;
  };
  // Text is the bare value; JSON puts quotes round strings, enum names and references and writes
  // vectors as arrays. A Ref to a component adds the class name in brackets after the object's
  // name.
  const std::vector<Case> cases = {
      {"lightsOn", ValueKind::Bool, "false", "false"},
      {"passengers", ValueKind::Int, "3", "3"},
      {"speed", ValueKind::Float, "1.5", "1.5"},
      {"driver", ValueKind::String, "Bu \"Di\"\n", "\"Bu \\\"Di\\\"\\n\""},
      {"gear", ValueKind::Enum, "Drive", "\"Drive\""},
      {"offset", ValueKind::Vector, "1,2,3", "[1, 2, 3]"},
      {"tint", ValueKind::Colour, "1,0.5,0,1", "[1, 0.5, 0, 1]"},
      {"target", ValueKind::Reference, "Terminal", "\"Terminal\""},
      {"part", ValueKind::Reference, "Terminal (InspectedPart)", "\"Terminal (InspectedPart)\""},
      {"doubled", ValueKind::Int, "6", "6"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    const FieldInfo& field = Field(c.field);
    EXPECT_EQ(field.type->kind, c.kind);
    const Value value = Read(field, &inspected);
    EXPECT_EQ(value.kind, c.kind);
    EXPECT_EQ(value.ToText(), c.text);
    EXPECT_EQ(value.ToJson(), c.json);
  }
}

TEST_F(ReflectionTest, ReferencesReadAsNullOnceTheirTargetIsGone) {
  // Only the component goes, so a Ref that merely asked for the object would still read as
  // "Terminal (InspectedPart)".
  engine::World::Current()->DestroyImmediate(*inspected.part);
  const Value part = Read(Field("part"), &inspected);
  EXPECT_EQ(part.ToText(), "null") << "the object lives on, its component does not";
  EXPECT_EQ(part.ToJson(), "null");

  engine::GameObject& other = engine::CreateGameObject("Other");
  inspected.target = other.ref();
  engine::DestroyImmediate(other);
  const Value target = Read(Field("target"), &inspected);
  EXPECT_EQ(target.ToText(), "null");
  EXPECT_EQ(target.ToJson(), "null");
}

TEST_F(ReflectionTest, FieldsAreWrittenWhenTheValueFits) {
  engine::GameObject& elsewhere = engine::CreateGameObject("Elsewhere");
  struct Case {
    std::string field;
    Value value;
    bool fits;
    std::string textAfter;
  };
  // The rows are written in order to the same object, so after a refusal textAfter is the value
  // the last accepted row left. An int field takes -2147483648 but not 2147483648, one above its
  // maximum, nor 2.5; a float field takes an int. A colour takes three parts, and the alpha of 0.5
  // written before becomes 1, while a vector of three refuses two. The reference field accepts an
  // empty Ref but not one to another object.
  const std::vector<Case> cases = {
      {"lightsOn", Value::Bool(true), true, "true"},
      {"lightsOn", Value::Int(0), false, "true"},
      {"passengers", Value::Int(40), true, "40"},
      {"passengers", Value::Int(-2147483648LL), true, "-2147483648"},
      {"passengers", Value::Int(1LL << 40), false, "-2147483648"},
      {"passengers", Value::Int(2147483648LL), false, "-2147483648"},
      {"passengers", Value::Float(2.5), false, "-2147483648"},
      {"speed", Value::Float(2.25), true, "2.25"},
      {"speed", Value::Int(3), true, "3"},
      {"speed", Value::String("fast"), false, "3"},
      {"driver", Value::String("Sari"), true, "Sari"},
      {"driver", Value::Int(1), false, "Sari"},
      {"gear", Value::Enum(5, nullptr), true, "Reverse"},
      {"gear", Value::Int(0), true, "Park"},
      {"gear", Value::String("Drive"), false, "Park"},
      {"offset", Vector({4, 5, 6}), true, "4,5,6"},
      {"offset", Vector({4, 5}), false, "4,5,6"},
      {"tint", Vector({0, 0, 1, 0.5f}, ValueKind::Colour), true, "0,0,1,0.5"},
      {"tint", Vector({1, 1, 0}), true, "1,1,0,1"},
      {"tint", Value::Float(1), false, "1,1,0,1"},
      {"target", Value::Reference(engine::RefBase(elsewhere.id(), engine::kObjectSlot)), false, "Terminal"},
      {"target", Value::Reference(engine::RefBase()), true, "null"},
      {"doubled", Value::Int(8), false, ""},
      {"speedKmh", Value::Float(36), true, "36"},
      {"speedKmh", Value::Int(18), true, "18"},
      {"speedKmh", Value::String("fast"), false, "18"},
      {"speedKmh", Value::Bool(true), false, "18"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field + " <- " + c.value.ToText());
    const FieldInfo& field = Field(c.field);
    // A property without a setter offers no way in; Write would call an empty address, so the row
    // ends here.
    if (!field.address && !field.setter) {
      EXPECT_FALSE(c.fits) << "a read-only property takes nothing";
      continue;
    }
    EXPECT_EQ(Write(field, &inspected, c.value), c.fits);
    // The text comes from the field and not from the value written, so Enum 5 without a name table
    // still reads as Reverse.
    EXPECT_EQ(Read(field, &inspected).ToText(), c.textAfter);
  }
}

TEST_F(ReflectionTest, ListsAndRecordsAreWalkedByElementAndMember) {
  const engine::TypeDesc& stops = *Field("stops").type;
  ASSERT_EQ(stops.kind, ValueKind::List);
  ASSERT_NE(stops.element, nullptr);
  EXPECT_EQ(stops.element->kind, ValueKind::Int);
  EXPECT_EQ(stops.count(&inspected.stops), 3u);
  EXPECT_EQ(stops.element->get(stops.at(&inspected.stops, 1)).ToText(), "5");
  EXPECT_TRUE(stops.element->set(stops.at(&inspected.stops, 2), Value::Int(9)));
  EXPECT_EQ(inspected.stops, (std::vector<int>{4, 5, 9}));

  const engine::TypeDesc& fare = *Field("fare").type;
  ASSERT_EQ(fare.kind, ValueKind::Record);
  ASSERT_NE(fare.members, nullptr);
  ASSERT_EQ(fare.members->size(), 2u);
  const FieldInfo& price = (*fare.members)[1];
  EXPECT_EQ((*fare.members)[0].name, "label");
  EXPECT_EQ(price.name, "price");
  // The owner passed for a member is the record's address, since the member's own description
  // knows nothing of the component around it.
  EXPECT_EQ(Read(price, &inspected.fare).ToText(), "15000");
  EXPECT_TRUE(Write(price, &inspected.fare, Value::Int(16000)));
  EXPECT_EQ(inspected.fare.price, 16000);

  // A list of records: fares[1].label.
  const engine::TypeDesc& fares = *Field("fares").type;
  ASSERT_EQ(fares.kind, ValueKind::List);
  ASSERT_EQ(fares.element->kind, ValueKind::Record);
  EXPECT_EQ(fares.count(&inspected.fares), 2u);
  // Points into the vector's storage, so it holds just as long as fares is not resized.
  void* second = fares.at(&inspected.fares, 1);
  EXPECT_EQ(Read((*fares.element->members)[0], second).ToText(), "Solok");
  EXPECT_TRUE(Write((*fares.element->members)[0], second, Value::String("Sawahlunto")));
  EXPECT_EQ(inspected.fares[1].label, "Sawahlunto");
}

TEST_F(ReflectionTest, OperationsAreInvokedWithTheirArguments) {
  const engine::EnumNames* gearNames = Field("gear").type->enumNames;
  ASSERT_NE(gearNames, nullptr);
  struct Case {
    std::string op;
    std::vector<ValueKind> params;
    ValueKind result;
    std::vector<Value> args;
    std::string resultText;
  };
  // The rows share one object: AddPassengers turns 3 into 5, which IsFull then compares with 40,
  // and Scaled gives 1.5 * 3 = 4.5. An operation that returns nothing yields a Value of kind None,
  // whose text is empty.
  const std::vector<Case> cases = {
      {"ResetAll", {}, ValueKind::None, {}, ""},
      {"AddPassengers", {ValueKind::Int}, ValueKind::Int, {Value::Int(2)}, "5"},
      {"Rename", {ValueKind::String}, ValueKind::None, {Value::String("Sari")}, ""},
      {"Shift", {ValueKind::Enum}, ValueKind::None, {Value::Enum(5, gearNames)}, ""},
      {"IsFull", {}, ValueKind::Bool, {}, "false"},
      {"Scaled", {ValueKind::Float}, ValueKind::Float, {Value::Float(3)}, "4.5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.op);
    const engine::OpInfo* op = info.FindOp(c.op);
    ASSERT_NE(op, nullptr);
    std::vector<ValueKind> params;
    for (const auto& p : op->params) params.push_back(p.kind);
    EXPECT_EQ(params, c.params);
    EXPECT_EQ(op->result, c.result);
    const Value result = op->invoke(&inspected, c.args);
    EXPECT_EQ(result.kind, c.result);
    EXPECT_EQ(result.ToText(), c.resultText);
  }
  EXPECT_EQ(info.FindOp("Shift")->params[0].enumNames, gearNames);
  EXPECT_EQ(inspected.resets, 1);
  EXPECT_EQ(inspected.passengers, 5);
  EXPECT_EQ(inspected.driver, "Sari");
  EXPECT_EQ(inspected.gear, Gear::Reverse);
}

TEST_F(ReflectionTest, AClassWideClassIsReachedWithoutAnInstance) {
  engine::RegisterStaticClass<ReflectedClock>();
  const ClassInfo* clock = ClassInfo::Find("ReflectedClock");
  ASSERT_NE(clock, nullptr);
  EXPECT_TRUE(clock->isStatic());
  const auto statics = ClassInfo::StaticClasses();
  EXPECT_NE(std::find(statics.begin(), statics.end(), clock), statics.end());
  EXPECT_EQ(std::find(statics.begin(), statics.end(), &info), statics.end());

  ReflectedClock::ticks = 4;
  const FieldInfo* ticks = clock->FindField("ticks");
  ASSERT_NE(ticks, nullptr);
  // A static field is found through the address given in Describe, so a null owner will do.
  EXPECT_EQ(Read(*ticks, nullptr).ToText(), "4");
  EXPECT_TRUE(Write(*ticks, nullptr, Value::Int(10)));
  EXPECT_EQ(ReflectedClock::ticks, 10);

  const FieldInfo* rate = clock->FindField("rate");
  ASSERT_NE(rate, nullptr);
  EXPECT_TRUE(Write(*rate, nullptr, Value::Float(0.5)));
  EXPECT_EQ(ReflectedClock::rate, 0.5f);
  EXPECT_EQ(Read(*rate, nullptr).ToText(), "0.5");
  EXPECT_FALSE(Write(*rate, nullptr, Value::String("slow"))) << "a value of the wrong kind is refused";
  EXPECT_EQ(ReflectedClock::rate, 0.5f);

  // 10 was written above; Tick makes it 11 and Advance(4) returns 15.
  clock->FindOp("Tick")->invoke(nullptr, {});
  EXPECT_EQ(ReflectedClock::ticks, 11);
  EXPECT_EQ(clock->FindOp("Advance")->invoke(nullptr, {Value::Int(4)}).ToText(), "15");
}

}  // namespace
