#pragma once
// Smooth noise for terrain, caves and anything else that should vary gently over the world.

namespace bw::Noise {

// Classic 2D gradient noise on a unit lattice, mapped to [0, 1]. The same point always gives the
// same value, on every run. Values change smoothly with the coordinates, come out as 0.5 at
// whole-number points, and lie mostly between 0.1 and 0.9. The pattern repeats every 256 units
// along each axis; scale coordinates down (x / 64) for broad hills. NaN and infinities give 0.5.
float Perlin(float x, float y);

}  // namespace bw::Noise
