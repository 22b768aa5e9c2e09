#pragma once

// The result frames of the mating windows: blocks of "caption value" rows
// under a coloured heading, the values in labels named lbl_value1, 2, ...

#include <QString>
#include <vector>

#include "common/plot_surface.h"

class QGroupBox;
class QLabel;

namespace maravel {

struct ResultBlock {
  QString heading;
  Rgb colour;
  std::vector<QString> captions;
};

// Fills the frame with the blocks, one below the other, and returns the value
// labels in order, named from lbl_value1 on. The frame needs 20 pixels a row,
// a heading counting as a row, and 8 between blocks.
std::vector<QLabel*> BuildResultFrame(QGroupBox* frame, const std::vector<ResultBlock>& blocks);

}  // namespace maravel
