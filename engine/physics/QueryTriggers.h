// Whether a query (ray, cast, overlap, particle collision) sees trigger colliders.
#pragma once

namespace engine {

enum class QueryTriggers { Ignore, Collide };

}  // namespace engine
