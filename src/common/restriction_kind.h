#pragma once

namespace maravel {

// Whether the marked mating types of the restricted-mating window are
// forbidden (those pairs never form) or sterile (they form but leave no
// offspring). The menu sets it for the window it opens.
enum class RestrictionKind { kForbidden, kSterile };

}  // namespace maravel
