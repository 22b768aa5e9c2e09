#pragma once

#include "common/plot_surface.h"

namespace maravel {

// The 16 standard console colours, k = 0 .. 15; other k wrap round modulo 16.
Rgb ConsoleColor(int k);

}  // namespace maravel
