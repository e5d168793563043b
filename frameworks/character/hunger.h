#pragma once
// Hunger: a second meter on the player, shown on the HUD's hunger bar. Running empty starves the
// character (through its health refill) but never kills it outright.

#include "frameworks/character/meter.h"

namespace bw {

class Hunger : public Meter {
 public:
  void UpdateHungerBar(bool show);

 protected:
  void UpdateBar(bool show) override { UpdateHungerBar(show); }
};

}  // namespace bw
