// The rating prompt's screen: a child-based screen (so that it keeps
// listening while hidden) with the question, five star buttons, a skip
// button and the thank-you note. Its whole look is in PaintRateUsPanel.
#pragma once

namespace engine {
class GameObject;
class JsonField;
class World;
}  // namespace engine

namespace game {

class RateUsUiPanel;

RateUsUiPanel& BuildRateUsPanel(engine::World& world, const engine::JsonField& look,
                                engine::GameObject& canvas);

}  // namespace game
