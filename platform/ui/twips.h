#pragma once

namespace platform {

// Window layouts are measured in twips; 15 of them make one pixel at 96 dots per inch.
constexpr int Px(int twips)
{
    return twips / 15;
}

} // namespace platform
