#pragma once

class QLineEdit;
class QWidget;

namespace maravel {

// `UpDown1`: two arrows at the right edge of `box`, in the box's parent, that
// step its value by `step` within [low, high].
QWidget* AttachUpDown(QLineEdit* box, int step, int low, int high);

}  // namespace maravel
