#pragma once
// How a pin is worked: tapped to slide to its target and back, or dragged along its line.
namespace game {

enum class pinType { puller = 0, dragger = 1 };

}  // namespace game
