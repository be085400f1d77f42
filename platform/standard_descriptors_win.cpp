#include "platform/standard_descriptors.h"

namespace platform {

// A GUI program on Windows has no standard handles to begin with, and the tool gets a console of its
// own, whose handles it is given there: there is nothing to fill.
ClosedAtStart OpenClosedStandardDescriptors()
{
    return {};
}

} // namespace platform
