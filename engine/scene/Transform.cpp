/*
 * Holds position, rotation and scale relative to a parent and works out world values by walking up
 * the parent chain on each call. World setters convert into the parent's space and pass through
 * the local setters, which drop non-finite input and stamp a new version. SetParent updates both
 * sides of the link, then lets the owner react to a change of activity.
 */
#include "engine/scene/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {
uint64_t g_versionCounter = 0;

bool Rejected(bool finite, const GameObject& go, const char* what) {
  if (finite) return false;
  Log::Warn("ignored a non-finite ", what, " for '", go.name(), "'");
  return true;
}
}  // namespace

// One counter serves all transforms, so a new stamp exceeds those given before it.
void Transform::Touch() { localVersion_ = ++g_versionCounter; }

// Takes the largest stamp up to the root: own 5 under a parent at 9 gives 9. A change to an
// ancestor therefore shows here without the ancestor visiting its children.
uint64_t Transform::version() const {
  uint64_t v = localVersion_;
  for (Transform* p = parent_; p; p = p->parent_) v = std::max(v, p->localVersion_);
  return v;
}

void Transform::SetLocalPosition(const Vec3& p) {
  if (Rejected(IsFinite(p), owner_, "position")) return;
  localPosition_ = p;
  Touch();
}

void Transform::SetLocalRotation(const Quat& q) {
  // A quaternion of almost no length is refused as well, since normalizing it would divide by
  // nearly zero.
  if (Rejected(IsFinite(q) && glm::length(q) > 1e-6f, owner_, "rotation")) return;
  localRotation_ = glm::normalize(q);
  Touch();
}

void Transform::SetLocalScale(const Vec3& s) {
  if (Rejected(IsFinite(s), owner_, "scale")) return;
  localScale_ = s;
  Touch();
}

// Points are scaled first, then rotated, then moved: with scale 2, no rotation and position (1, 0,
// 0), the point (1, 0, 0) lands on (3, 0, 0).
Mat4 Transform::localMatrix() const {
  Mat4 m = glm::translate(Mat4(1.0f), localPosition_);
  m *= glm::mat4_cast(localRotation_);
  return glm::scale(m, localScale_);
}

Mat4 Transform::localToWorldMatrix() const {
  return parent_ ? parent_->localToWorldMatrix() * localMatrix() : localMatrix();
}

Mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vec3 Transform::position() const {
  return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

Quat Transform::rotation() const {
  return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

Vec3 Transform::lossyScale() const {
  return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

Vec3 Transform::TransformPoint(const Vec3& p) const {
  return Vec3(localToWorldMatrix() * Vec4(p, 1.0f));
}

Vec3 Transform::InverseTransformPoint(const Vec3& p) const {
  return Vec3(worldToLocalMatrix() * Vec4(p, 1.0f));
}

void Transform::SetPosition(const Vec3& p) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(const Quat& q) {
  SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

void Transform::RotateAround(const Vec3& point, const Vec3& axis, float degrees) {
  // Written as a negated comparison so that a NaN length is refused too.
  if (!(glm::length(axis) > 1e-6f)) return;
  Quat q = AngleAxis(degrees, axis);
  SetPosition(point + q * (position() - point));
  SetRotation(q * rotation());
}

void Transform::LookAt(const Vec3& target, const Vec3& up) {
  Vec3 dir = target - position();
  if (glm::length(dir) > 1e-6f) SetRotation(LookRotation(dir, up));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // A cycle would keep the walks along parent_ from ever ending.
  if (parent && (parent == this || parent->IsChildOf(*this))) {
    Log::Warn("refused to parent '", owner_.name(), "' under its own descendant");
    return;
  }
  // World values and activity depend on the old parent, so they must be read before the links
  // change.
  Vec3 worldPos = position();
  Quat worldRot = rotation();
  Vec3 worldScale = lossyScale();
  bool wasActive = owner_.activeInHierarchy();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(worldPos) : worldPos;
    localRotation_ =
        parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * worldRot) : worldRot;
    Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1.0f);
    // World scale 6 under parent scale 2 becomes 3. A zero parent scale cannot be divided out, so
    // the world value is kept.
    auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
    localScale_ = Vec3(div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z));
  }
  // The fresh stamp makes version() rise even when the new ancestors carry older ones.
  Touch();
  owner_.OnParentChanged(wasActive);
}

Transform* Transform::Find(const std::string& path) const {
  size_t slash = path.find('/');
  std::string head = path.substr(0, slash);
  for (Transform* child : children_) {
    if (child->owner_.name() != head) continue;
    if (slash == std::string::npos) return child;
    // Siblings may share a name, so if the rest of the path is not below this child the loop tries
    // the next match.
    if (Transform* found = child->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* p = parent_; p; p = p->parent_)
    if (p == &other) return true;
  return false;
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

size_t Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  // The search finds this entry because SetParent keeps children_ in step with parent_.
  auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return static_cast<size_t>(it - parent_->children_.begin());
}

}  // namespace engine
