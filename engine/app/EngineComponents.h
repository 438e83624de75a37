// The engine's own component types, registered by name so that object
// templates can use them: colliders, bodies and particle systems.
#pragma once

namespace engine {

// Safe to call more than once.
void RegisterEngineComponents();

}  // namespace engine
