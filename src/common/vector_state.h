#pragma once

namespace maravel {

// Some library code (the painting of long paths among it) returns with the
// upper halves of the AVX registers still in use; until something clears
// them, every plain SSE instruction that follows pays for it, and a
// Monte-Carlo run made after a large drawing took several times as long.
// Clearing them costs next to nothing; on other processors this does nothing.
void ClearUpperVectorState();

}  // namespace maravel
