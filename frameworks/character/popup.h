#pragma once
// A popup of the interface: a scene object that shows its content (its children) when opened
// and hides it when closed. The popup's own object stays active so that it can be found by name.

#include <string_view>

#include "engine/core/component.h"

namespace bw {

class Popup : public Component {
 public:
  bool startsOpen = false;

  void Awake() override;
  // Again at start, for content added after the popup.
  void Start() override { ShowContent(open_); }

  void Open();
  void Close();
  bool isOpen() const { return open_; }

  // The popup on the object of that name, active or not; null when there is none.
  static Popup* Find(const Scene& scene, std::string_view name);

 private:
  void ShowContent(bool show);

  bool open_ = false;
};

}  // namespace bw
