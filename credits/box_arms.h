#pragma once

#include <optional>

// What a box-drawing character draws from the centre of its cell towards one of its edges.
enum class Arm : unsigned char { None, Single, Double };

// The arms of a box-drawing character: they run from the centre of its cell to the middle of its edges.
struct BoxArms {
    Arm up = Arm::None;
    Arm down = Arm::None;
    Arm left = Arm::None;
    Arm right = Arm::None;

    bool operator==(const BoxArms&) const = default;
};

// The arms of c, for the single, double and mixed box-drawing characters of code page 437; nothing for
// any other character.
std::optional<BoxArms> ArmsOf(char16_t c);
