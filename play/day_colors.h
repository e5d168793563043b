#pragma once

#include "engine/core/math.h"

namespace bw {

// Targets for the ambient light's sky, equator and ground colours at one part of the day.
struct DayColors {
  Color skyColor;
  Color equatorColor;
  Color horizonColor;
};

}  // namespace bw
