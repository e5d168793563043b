#pragma once
// Animator and audio source: the state game code sets and reads. Nothing here makes sound or
// moves bones; a back-end may read this state.

#include <map>
#include <string>
#include <string_view>

#include "engine/core/component.h"

namespace bw {

class Animator : public Component {
 public:
  void SetBool(std::string_view parameter, bool value) { bools_[std::string(parameter)] = value; }
  bool GetBool(std::string_view parameter) const;
  void SetFloat(std::string_view parameter, float value) {
    floats_[std::string(parameter)] = value;
  }
  float GetFloat(std::string_view parameter) const;
  void SetTrigger(std::string_view parameter) { triggers_[std::string(parameter)] = true; }
  // True once for each SetTrigger; reading consumes it.
  bool ConsumeTrigger(std::string_view parameter);
  void Play(std::string_view state) { currentState_ = state; }
  const std::string& currentState() const { return currentState_; }
  float speed = 1.0f;

 private:
  std::map<std::string, bool, std::less<>> bools_;
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, bool, std::less<>> triggers_;
  std::string currentState_;
};

class AudioSource : public Component {
 public:
  std::string clip;
  float volume = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  bool playOnAwake = false;
  bool mute = false;

  void Awake() override {
    if (playOnAwake) Play();
  }
  void Play() { playing_ = !clip.empty(); }
  void Stop() { playing_ = false; }
  void PlayOneShot(std::string_view oneShot) { lastOneShot_ = oneShot; }
  bool isPlaying() const { return playing_; }
  const std::string& lastOneShot() const { return lastOneShot_; }

 private:
  bool playing_ = false;
  std::string lastOneShot_;
};

}  // namespace bw
