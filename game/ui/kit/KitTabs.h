// A row of tabs over a panel's pages: the chosen tab stands up in its tone,
// the others sit back in the neutral tone; tapping one chooses it, shows its
// page and raises onChanged with its index.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "game/ui/kit/KitButton.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace game::kit {

struct TabSpec {
  std::string label;
  std::string icon;
};

class KitTabs : public engine::Component {
 public:
  // Tabs side by side over the whole width of `parent`'s `row`, the first chosen.
  static KitTabs* Make(engine::World& world, engine::GameObject& parent, const std::string& name,
                       const std::vector<TabSpec>& tabs, engine::Vec2 size,
                       const std::string& tone = "accent");

  void Select(int index);
  int selected() const { return selected_; }
  int count() const { return static_cast<int>(tabs_.size()); }
  const KitButton& tab(int index) const { return tabs_.at(static_cast<size_t>(index)); }
  // Shown only while its tab is chosen.
  void SetPage(int index, engine::GameObject& page);

  engine::Event<int> onChanged;

 private:
  void Paint();

  std::vector<KitButton> tabs_;
  std::vector<engine::Handle<engine::GameObject>> pages_;
  std::string tone_;
  int selected_ = 0;
};

}  // namespace game::kit
