/*
 * Turns a JSON tree into a tree of objects in a World. Instantiate opens a batch, Build recurses
 * through the nodes, and closing the batch either wakes the tree or, after an exception, leaves it
 * dormant to be destroyed. All nodes share the context of the outermost Build call, which calls
 * RunLater once the children and components exist.
 */
#include "engine/scene/ObjectTemplate.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

int ReadLayer(const JsonField& node) {
  if (!node.Has("layer")) return 0;
  JsonField layer = node["layer"];
  if (layer.IsNumber()) {
    int value = layer.AsInt();
    if (value < 0 || value > 31) layer.Fail("layer must be 0 to 31");
    return value;
  }
  std::string name = layer.AsString();
  int value = Layers::NameToLayer(name);
  if (value < 0) layer.Fail("unknown layer '" + name + "'");
  return value;
}

GameObject* Build(World& world, const JsonField& node, Transform* parent,
                  TemplateContext* context) {
  if (!node.IsObject()) node.Fail("expected an object");
  GameObject* go = world.CreateObject(node.String("name", "Object"), parent);
  go->SetTag(node.String("tag", "Untagged"));
  go->SetLayer(ReadLayer(node));
  Transform& t = go->transform();
  t.SetLocalPosition(node.Vector3("position", Vec3(0.0f)));
  t.SetLocalEulerAngles(node.Vector3("rotation", Vec3(0.0f)));
  t.SetLocalScale(node.Vector3("scale", Vec3(1.0f)));
  // Made on each call but used only at the root, where no context is passed in; deeper calls get
  // the caller's.
  TemplateContext own(*go);
  TemplateContext& ctx = context ? *context : own;
  if (node.Has("children")) {
    JsonField children = node["children"];
    for (size_t i = 0; i < children.size(); ++i) Build(world, children[i], &t, &ctx);
  }
  // Components after children, so a factory can find the children it refers to.
  if (node.Has("components")) {
    JsonField components = node["components"];
    for (size_t i = 0; i < components.size(); ++i) {
      JsonField c = components[i];
      ComponentRegistry::Create(c["type"].AsString(), *go, c, ctx);
    }
  }
  if (!context) ctx.RunLater();
  go->SetActive(node.Bool("active", true));
  return go;
}

}  // namespace

GameObject* ObjectTemplate::Instantiate(World& world, const std::string& resourcePath,
                                        Transform* parent) {
  // Load runs before the batch opens, so a missing or malformed file throws with the world
  // untouched.
  return Instantiate(world, Resources::Load(resourcePath), parent);
}

GameObject* ObjectTemplate::Instantiate(World& world, const JsonField& node, Transform* parent) {
  // Build the whole tree dormant; on success every component wakes together.
  world.BeginBatch();
  GameObject* root = nullptr;
  try {
    root = Build(world, node, parent, nullptr);
  } catch (...) {
    // The batch must be closed on this path too. Build creates a node before its children, so the
    // root comes first; the list is empty if Build threw before creating anything.
    auto built = world.EndBatch(false);
    if (!built.empty()) world.DestroyDormant(built.front().get());  // the template's root
    throw;
  }
  world.EndBatch(true);
  return root;
}

}  // namespace engine
