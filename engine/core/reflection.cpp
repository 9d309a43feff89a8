/*
 * Keeps the table of described classes by name and answers lookups of classes, fields and
 * operations. ClassInfo::Of in the header fills a ClassInfo once per type and registers it last,
 * so whatever Find returns is already complete.
 */
#include "engine/core/reflection.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>

namespace engine {
namespace {

// Building the map on the first call lets classes register during static initialisation, and
// std::less<> allows lookup by string_view without making a string.
std::map<std::string, const ClassInfo*, std::less<>>& Registry() {
  static std::map<std::string, const ClassInfo*, std::less<>> registry;
  return registry;
}

}  // namespace

std::string ReadableTypeName(const std::type_info& type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : type.name();
  std::free(demangled);
  // Drop namespaces, but not inside template arguments: "engine::Ref<lintas::Foo>" -> "Ref<lintas::Foo>".
  const std::size_t angle = name.find('<');
  // The search runs backwards from the '<': in the example that is at 11, the match is at 6, and
  // the kept name starts at 8.
  const std::size_t colons = name.rfind("::", angle);
  if (colons != std::string::npos) name = name.substr(colons + 2);
  return name;
}

const FieldInfo* ClassInfo::FindField(std::string_view fieldName) const {
  for (const FieldInfo& field : fields_) {
    if (field.name == fieldName) return &field;
  }
  return nullptr;
}

const OpInfo* ClassInfo::FindOp(std::string_view opName) const {
  for (const OpInfo& op : ops_) {
    if (op.name == opName) return &op;
  }
  return nullptr;
}

void ClassInfo::Register(const ClassInfo* info) { Registry()[info->name()] = info; }

const ClassInfo* ClassInfo::Find(std::string_view className) {
  auto& registry = Registry();
  auto it = registry.find(className);
  return it == registry.end() ? nullptr : it->second;
}

std::vector<const ClassInfo*> ClassInfo::StaticClasses() {
  std::vector<const ClassInfo*> found;
  for (const auto& [name, info] : Registry()) {
    if (info->isStatic()) found.push_back(info);
  }
  return found;
}

}  // namespace engine
