/*
 * Builds components from the JSON of an object template. Each reader adds one component to the
 * given GameObject and then sets it from the fields, with a fallback for each optional one.
 * RegisterEngineComponents ties the readers to the type names that templates use; the three
 * colliders share ReadColliderBase for what they have in common. Values outside a fixed choice,
 * such as an unknown mesh name, end in JsonField::Fail instead of a fallback.
 */
#include "engine/app/EngineComponents.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

// Runs after the caller has set the shape's own size, so enabling, the last step, comes when the
// collider is fully set up.
void ReadColliderBase(Collider& c, const JsonField& f) {
  c.SetTrigger(f.Bool("isTrigger", false));
  c.SetCenter(f.Vector3("center", Vec3(0.0f)));
  c.SetEnabled(f.Bool("enabled", true));
}

// A missing field means Cube, but a misspelt one is an error. The comparison is exact, so "quad"
// fails too. No return follows Fail, so this relies on Fail not coming back.
ParticleMesh ReadParticleMesh(const JsonField& f) {
  if (!f.Has("mesh")) return ParticleMesh::Cube;
  std::string name = f["mesh"].AsString();
  if (name == "Quad") return ParticleMesh::Quad;
  if (name == "Cube") return ParticleMesh::Cube;
  if (name == "Sphere") return ParticleMesh::Sphere;
  if (name == "Stalk") return ParticleMesh::Stalk;
  f["mesh"].Fail("unknown particle mesh '" + name + "'");
}

// Expects an array of layer names and hands them to GetMask together, so ["A", "B"] gives one mask
// made from both.
LayerMask ReadMask(const JsonField& f) {
  std::vector<std::string> names;
  for (size_t i = 0; i < f.size(); ++i) names.push_back(f[i].AsString());
  return Layers::GetMask(names);
}

// { "type": "MeshRenderer", "mesh": "box" | "sphere" | "cylinder", "size": [x, y, z],
//   "radius": r, "height": h, "color": [r, g, b, a] }
void ReadMeshRenderer(GameObject& go, const JsonField& f, TemplateContext&) {
  // Only the fields of the chosen shape are read: a "radius" given for a box has no effect.
  std::string kind = f.String("mesh", "box");
  std::shared_ptr<Mesh> mesh;
  if (kind == "box")
    mesh = MakeBox(f.Vector3("size", Vec3(1.0f)));
  else if (kind == "sphere")
    mesh = MakeSphere(f.Float("radius", 0.5f));
  else if (kind == "cylinder")
    mesh = MakeCylinder(f.Float("radius", 0.5f), f.Float("height", 1.0f));
  else
    f["mesh"].Fail("mesh must be box, sphere or cylinder");
  // Each object gets a material of its own, named after it, so changing one object's material
  // leaves the others alone. Without a colour it is opaque white.
  auto material = std::make_shared<Material>(go.name(), f.Vector4("color", Vec4(1.0f)));
  go.AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
}

// The component is added first because its own renderer values serve as the fallbacks for colour
// and size.
void ReadParticleSystem(GameObject& go, const JsonField& f, TemplateContext&) {
  auto* ps = go.AddComponent<ParticleSystem>();
  ps->SetMaxParticles(f.Int("maxParticles", 1000));
  // Unlike colour and size below, a missing mesh does not keep the renderer's value: it is set to
  // Cube.
  ps->renderer().mesh = ReadParticleMesh(f);
  ps->renderer().color = f.Vector4("color", ps->renderer().color);
  ps->renderer().size = f.Float("size", ps->renderer().size);
  // The presence of the block switches collision on: an empty one gives enabled, scale 1 and
  // messages sent. Without the block the component's collision settings stay as they were.
  if (f.Has("collision")) {
    JsonField c = f["collision"];
    ps->collision().enabled = c.Bool("enabled", true);
    ps->collision().radiusScale = c.Float("radiusScale", 1.0f);
    ps->collision().sendCollisionMessages = c.Bool("sendCollisionMessages", true);
    // Left out, the mask keeps the component's value; an empty list replaces it with the mask of
    // no names.
    if (c.Has("collidesWith")) ps->collision().collidesWith = ReadMask(c["collidesWith"]);
  }
}

}  // namespace

void RegisterEngineComponents() {
  ComponentRegistry::Register("BoxCollider",
                              [](GameObject& go, const JsonField& f, TemplateContext&) {
                                auto* c = go.AddComponent<BoxCollider>();
                                c->SetSize(f.Vector3("size", Vec3(1.0f)));
                                ReadColliderBase(*c, f);
                              });
  ComponentRegistry::Register("SphereCollider",
                              [](GameObject& go, const JsonField& f, TemplateContext&) {
                                auto* c = go.AddComponent<SphereCollider>();
                                c->SetRadius(f.Float("radius", 0.5f));
                                ReadColliderBase(*c, f);
                              });
  ComponentRegistry::Register("CapsuleCollider",
                              [](GameObject& go, const JsonField& f, TemplateContext&) {
                                auto* c = go.AddComponent<CapsuleCollider>();
                                c->SetRadius(f.Float("radius", 0.5f));
                                c->SetHeight(f.Float("height", 2.0f));
                                // Checked before it is stored, so the collider receives 0, 1 or 2
                                // only; a 3 ends in Fail.
                                int direction = f.Int("direction", 1);
                                if (direction < 0 || direction > 2)
                                  f["direction"].Fail("direction must be 0, 1 or 2");
                                c->SetDirection(direction);
                                ReadColliderBase(*c, f);
                              });
  ComponentRegistry::Register("Rigidbody",
                              [](GameObject& go, const JsonField& f, TemplateContext&) {
                                auto* body = go.AddComponent<Rigidbody>();
                                body->SetUseGravity(f.Bool("useGravity", true));
                                body->SetKinematic(f.Bool("isKinematic", false));
                                body->SetMass(f.Float("mass", 1.0f));
                              });
  ComponentRegistry::Register("ParticleSystem", ReadParticleSystem);
  ComponentRegistry::Register("MeshRenderer", ReadMeshRenderer);
}

}  // namespace engine
