// One level of a factory: the building shown and what the level changes.
// The figures are not cumulative; each level states its own offsets from
// the factory's base values. Variant tables fill only the price fields.
#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace game {

struct FactoryUpgrade {
  engine::Handle<engine::GameObject> factoryObject;  // the building model at this level
  float timePerUnitDecrement = 0.0f;                 // seconds off the base time per unit
  int pricePerUnitIncrement = 0;                     // coins added to the unit price
  int capacityIncrement = 0;                         // units added to the base capacity
  int requiredGems = 0;                              // gem price of reaching this level; 0 = free
};

}  // namespace game
