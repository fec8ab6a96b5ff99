#pragma once
// Smooth noise for idle motion (a hovering card's sway): 2D gradient noise
// in [0, 1], 0.5 at every whole-number point, continuous everywhere, the
// same on every machine.
namespace engine::Noise {

float Perlin(float x, float y);

}  // namespace engine::Noise
