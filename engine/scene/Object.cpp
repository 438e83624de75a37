/*
 * Gives each Object a slot and a generation in one process-wide table, through which handles find
 * it. Construction registers and destruction releases. Freed slots are reused last-in first-out
 * under a new generation, so a handle to the earlier object does not resolve to the newcomer.
 */
#include "engine/scene/Object.h"

namespace engine {
namespace {

struct Slot {
  Object* object = nullptr;
  uint32_t generation = 0;
};

struct Table {
  std::vector<Slot> slots{Slot{}};  // slot 0 stays empty so default handles resolve to none
  std::vector<uint32_t> free;
  size_t live = 0;
};

Table& table() {
  static Table t;
  return t;
}

}  // namespace

Object::Object() { ObjectRegistry::Register(this, slot_, generation_); }

Object::~Object() { ObjectRegistry::Release(slot_); }

void ObjectRegistry::Register(Object* object, uint32_t& slot, uint32_t& generation) {
  Table& t = table();
  if (t.free.empty()) {
    t.slots.push_back(Slot{});
    slot = static_cast<uint32_t>(t.slots.size() - 1);
  } else {
    slot = t.free.back();
    t.free.pop_back();
  }
  Slot& s = t.slots[slot];
  s.object = object;
  // A slot at generation 1 becomes 2 on reuse. A wrap to 0 is moved on to 1, as default handles
  // carry 0.
  if (++s.generation == 0) s.generation = 1;
  generation = s.generation;
  ++t.live;
}

void ObjectRegistry::Release(uint32_t slot) {
  Table& t = table();
  if (slot == 0 || slot >= t.slots.size() || !t.slots[slot].object) return;
  // The generation stays as it is; the null pointer alone makes old handles read as none until
  // reuse.
  t.slots[slot].object = nullptr;
  t.free.push_back(slot);
  --t.live;
}

Object* ObjectRegistry::Resolve(uint32_t slot, uint32_t generation) {
  Table& t = table();
  if (slot == 0 || slot >= t.slots.size()) return nullptr;
  const Slot& s = t.slots[slot];
  return s.generation == generation ? s.object : nullptr;
}

size_t ObjectRegistry::LiveCount() { return table().live; }

}  // namespace engine
