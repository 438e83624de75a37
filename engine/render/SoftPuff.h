// Soft puffs: the shared unit plane every puff is drawn on and a blended
// material of the Soft surface, which stands the plane up facing the eye and
// fades it out from its middle. A puff's object scale is its diameter.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {

class Material;
class Mesh;

std::shared_ptr<const Mesh> SoftPuffMesh();
std::shared_ptr<Material> MakeSoftMaterial(const std::string& name, const Vec4& color);

}  // namespace engine
