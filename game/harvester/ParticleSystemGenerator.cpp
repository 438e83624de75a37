#include "game/harvester/ParticleSystemGenerator.h"

#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/harvester/CropLooks.h"
#include "game/harvester/CropsIdentifier.h"

namespace game {
namespace {

std::vector<float> ReadPoints(const engine::JsonField& points) {
  if (!points.IsArray()) points.Fail("expected an array of numbers");
  if (points.size() % 3 != 0)
    points.Fail("needs three numbers per point, has " + std::to_string(points.size()));
  std::vector<float> out;
  out.reserve(points.size());
  for (size_t i = 0; i < points.size(); ++i) out.push_back(points[i].AsFloat());
  return out;
}

}  // namespace

engine::Vec3 ParticleSystemGenerator::point(size_t index) const {
  return {generationPoint[index * 3], generationPoint[index * 3 + 1],
          generationPoint[index * 3 + 2]};
}

void ParticleSystemGenerator::AddPoint(const engine::Vec3& localPosition) {
  generationPoint.push_back(localPosition.x);
  generationPoint.push_back(localPosition.y);
  generationPoint.push_back(localPosition.z);
}

int ParticleSystemGenerator::EmitParticles() {
  engine::ParticleSystem* target = system.get();
  if (!target) target = gameObject().GetComponent<engine::ParticleSystem>();
  if (!target) {
    engine::Log::Warn("ParticleSystemGenerator on '", gameObject().name(),
                      "': no particle system to emit into");
    return 0;
  }
  // The pieces are handed to the renderer as their crop's plant.
  if (const auto* crop = gameObject().GetComponent<CropsIdentifier>())
    CropLooks::Shipped().Apply(*target, crop->type);
  int emitted = 0;
  for (size_t i = 0; i < pointCount(); ++i) emitted += target->Emit(point(i) + offset) ? 1 : 0;
  if (static_cast<size_t>(emitted) != pointCount())
    engine::Log::Warn("ParticleSystemGenerator on '", gameObject().name(), "': emitted ", emitted,
                      " of ", pointCount(), " pieces (maxParticles ", target->maxParticles(), ")");
  return emitted;
}

void ParticleSystemGenerator::FromTemplate(engine::GameObject& object,
                                           const engine::JsonField& fields,
                                           engine::TemplateContext& context) {
  auto* generator = object.AddComponent<ParticleSystemGenerator>();
  generator->offset = fields.Vector3("offset", engine::Vec3(0.0f));
  if (fields.Has("points")) generator->generationPoint = ReadPoints(fields["points"]);
  if (!fields.Has("system")) return;
  engine::JsonField path = fields["system"];
  std::string name = path.AsString();
  engine::Handle<ParticleSystemGenerator> self(generator);
  context.Later([self, name, path, &context] {
    engine::GameObject* target = context.FindByPath(name);
    auto* ps = target ? target->GetComponent<engine::ParticleSystem>() : nullptr;
    if (!ps) path.Fail("no particle system at '" + name + "'");
    self->system = ps;
  });
}

}  // namespace game
