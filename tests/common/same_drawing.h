#pragma once

#include <gtest/gtest.h>

#include "common/recording_surface.h"

namespace maravel::testing {

// The two surfaces were given the same calls, in the same order, with the
// same arguments, colours, widths and texts.
inline ::testing::AssertionResult SameDrawing(const RecordingSurface& a,
                                              const RecordingSurface& b) {
  if (a.Ops().size() != b.Ops().size()) {
    return ::testing::AssertionFailure() << a.Ops().size() << " calls against " << b.Ops().size();
  }
  for (std::size_t k = 0; k < a.Ops().size(); ++k) {
    const PlotOp& x = a.Ops()[k];
    const PlotOp& y = b.Ops()[k];
    if (x.kind != y.kind || x.args != y.args || !(x.color == y.color) || x.width != y.width ||
        x.text != y.text) {
      return ::testing::AssertionFailure() << "call " << k << " differs";
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace maravel::testing
