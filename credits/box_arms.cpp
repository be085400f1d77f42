/*
 * Maps a box-drawing character to the kind of line it sends towards each edge, by binary search in
 * a constant table. The search relies on the table's order, which is checked at compile time.
 */
#include "credits/box_arms.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr Arm o = Arm::None;
constexpr Arm s = Arm::Single;
constexpr Arm d = Arm::Double;

struct BoxCharacter {
    char16_t c;
    // For example, ╒ is {o, s, o, d}: a single line down and a double one to the right.
    BoxArms arms; // up, down, left, right
};

// Code page 437's box-drawing characters, in the order of their code points.
constexpr BoxCharacter BoxCharacters[] = {
    {u'─', {o, o, s, s}}, {u'│', {s, s, o, o}}, {u'┌', {o, s, o, s}}, {u'┐', {o, s, s, o}},
    {u'└', {s, o, o, s}}, {u'┘', {s, o, s, o}}, {u'├', {s, s, o, s}}, {u'┤', {s, s, s, o}},
    {u'┬', {o, s, s, s}}, {u'┴', {s, o, s, s}}, {u'┼', {s, s, s, s}},
    {u'═', {o, o, d, d}}, {u'║', {d, d, o, o}}, {u'╒', {o, s, o, d}}, {u'╓', {o, d, o, s}},
    {u'╔', {o, d, o, d}}, {u'╕', {o, s, d, o}}, {u'╖', {o, d, s, o}}, {u'╗', {o, d, d, o}},
    {u'╘', {s, o, o, d}}, {u'╙', {d, o, o, s}}, {u'╚', {d, o, o, d}}, {u'╛', {s, o, d, o}},
    {u'╜', {d, o, s, o}}, {u'╝', {d, o, d, o}}, {u'╞', {s, s, o, d}}, {u'╟', {d, d, o, s}},
    {u'╠', {d, d, o, d}}, {u'╡', {s, s, d, o}}, {u'╢', {d, d, s, o}}, {u'╣', {d, d, d, o}},
    {u'╤', {o, s, d, d}}, {u'╥', {o, d, s, s}}, {u'╦', {o, d, d, d}}, {u'╧', {s, o, d, d}},
    {u'╨', {d, o, s, s}}, {u'╩', {d, o, d, d}}, {u'╪', {s, s, d, d}}, {u'╫', {d, d, s, s}},
    {u'╬', {d, d, d, d}},
};

static_assert(std::is_sorted(std::begin(BoxCharacters), std::end(BoxCharacters),
                             [](const BoxCharacter& a, const BoxCharacter& b) { return a.c < b.c; }),
              "looked up by halving");

} // namespace

std::optional<BoxArms> ArmsOf(char16_t c)
{
    const auto* end = std::end(BoxCharacters);
    const auto* found = std::lower_bound(std::begin(BoxCharacters), end, c,
                                         [](const BoxCharacter& entry, char16_t key) { return entry.c < key; });
    // The search gives the first entry not below c. That is end for a character past ╬, which must
    // be ruled out before the entry is read, and it may be another character: U+2501 lands on │,
    // U+2502, so only an equal code point counts.
    if (found == end || found->c != c)
        return std::nullopt;
    return found->arms;
}
