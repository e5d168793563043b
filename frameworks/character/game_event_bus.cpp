#include "frameworks/character/game_event_bus.h"

#include <algorithm>

namespace bw {

int GameEventBus::AddListener(Listener listener) {
  const int token = nextToken_++;
  listeners_.emplace_back(token, std::move(listener));
  return token;
}

void GameEventBus::RemoveListener(int token) {
  std::erase_if(listeners_, [token](const auto& entry) { return entry.first == token; });
}

void GameEventBus::Trigger(std::string_view eventName) {
  // A listener may remove itself or others: walk a copy, and skip those gone meanwhile.
  const auto snapshot = listeners_;
  for (const auto& [token, listener] : snapshot) {
    const bool stillThere = std::any_of(listeners_.begin(), listeners_.end(),
                                        [token = token](const auto& e) { return e.first == token; });
    if (stillThere) listener(eventName);
  }
}

}  // namespace bw
