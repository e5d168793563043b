/*
 * Answers queries on animator parameters by name; a bool or trigger without an entry reads as
 * false, a float as 0.
 */
#include "engine/core/components/animation_audio.h"

namespace bw {

bool Animator::GetBool(std::string_view parameter) const {
  auto it = bools_.find(parameter);
  return it != bools_.end() && it->second;
}

float Animator::GetFloat(std::string_view parameter) const {
  auto it = floats_.find(parameter);
  return it == floats_.end() ? 0.0f : it->second;
}

bool Animator::ConsumeTrigger(std::string_view parameter) {
  auto it = triggers_.find(parameter);
  if (it == triggers_.end() || !it->second) return false;
  // Cleared on reading, so one set trigger is reported once.
  it->second = false;
  return true;
}

}  // namespace bw
