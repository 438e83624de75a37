/*
 * Builds a row of equally wide buttons and keeps one index that decides which is chosen. A tap
 * goes through Select like a call from code: the index is stored, Paint restyles the tabs and
 * switches the pages, and then onChanged is raised. Pages are attached afterwards with SetPage and
 * are optional, so Paint copes with tabs that have none.
 */
#include "game/ui/kit/KitTabs.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/kit/KitNodes.h"
#include "game/ui/kit/KitStyle.h"

namespace game::kit {

using engine::Vec2;

KitTabs* KitTabs::Make(engine::World& world, engine::GameObject& parent, const std::string& name,
                       const std::vector<TabSpec>& tabs, Vec2 size, const std::string& tone) {
  const KitStyle& style = KitStyle::Get();
  engine::RectTransform* row = Place(world, parent, name, Vec2(0.5f), size);
  auto* self = row->gameObject().AddComponent<KitTabs>();
  self->tone_ = tone;
  float gap = style.gap * 0.5f;
  // Needs at least one tab, as the count is the divisor. Three tabs over 820 with a gap of 10 are
  // 266.7 wide each, and the second is centred at 133.3 + 276.7 = 410, the middle of the row.
  float width =
      (size.x - gap * static_cast<float>(tabs.size() - 1)) / static_cast<float>(tabs.size());
  for (size_t i = 0; i < tabs.size(); ++i) {
    KitButton tab = MakeButton(
        world, row->gameObject(), "Tab" + std::to_string(i),
        ButtonSpec{tabs[i].label, tabs[i].icon, tone, Vec2(width, size.y), TextRole::Caption});
    tab.rect->SetAnchors(Vec2(0.0f, 0.5f), Vec2(0.0f, 0.5f));
    tab.rect->SetAnchoredPosition(Vec2(width * 0.5f + static_cast<float>(i) * (width + gap), 0.0f));
    // The callback holds a handle, not a raw pointer, and checks it before use; the index is
    // copied because `i` moves on.
    engine::Handle<KitTabs> h = self->handleAs<KitTabs>();
    int index = static_cast<int>(i);
    tab.button->onClick.Subscribe(self, [h, index] {
      if (KitTabs* t = h.get()) t->Select(index);
    });
    self->tabs_.push_back(tab);
  }
  // Must come before Paint, which reads a page slot for every tab.
  self->pages_.resize(tabs.size());
  self->Paint();
  return self;
}

void KitTabs::SetPage(int index, engine::GameObject& page) {
  if (index < 0 || index >= count()) return;
  pages_[static_cast<size_t>(index)] = page.handle();
  // Sets the page's state at once, so a page added after Paint has run does not show beside the
  // chosen one.
  page.SetActive(index == selected_);
}

void KitTabs::Select(int index) {
  // Choosing the current tab again does nothing, so listeners hear only real changes, and hear
  // them after the pages have switched.
  if (index < 0 || index >= count() || index == selected_) return;
  selected_ = index;
  Paint();
  onChanged.Raise(index);
}

void KitTabs::Paint() {
  const KitStyle& style = KitStyle::Get();
  for (int i = 0; i < count(); ++i) {
    bool chosen = i == selected_;
    const KitStyle::Tone& tone = style.ToneOf(chosen ? tone_ : "neutral");
    const KitButton& tab = tabs_[static_cast<size_t>(i)];
    tab.face->SetColor(tone.bottom);
    tab.face->SetGradient(tone.top);
    tab.face->SetOutline(tab.face->outlineWidth(), tone.lip);
    // The Image on the tab's root is the lip under the face, so it takes the lip colour.
    if (auto* lip = tab.rect->gameObject().GetComponent<engine::Image>()) lip->SetColor(tone.lip);
    if (tab.label) tab.label->SetColor(tone.text);
    if (tab.icon) tab.icon->SetColor(tone.text);
    // The chosen tab stands up; the others sit a little lower.
    tab.rect->transform().SetLocalScale(engine::Vec3(chosen ? 1.0f : 0.94f));
    engine::GameObject* page = pages_[static_cast<size_t>(i)].get();
    if (page) page->SetActive(chosen);
  }
}

}  // namespace game::kit
