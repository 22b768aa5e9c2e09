/*
 * Lays out result blocks down a group box, each a coloured heading followed by caption and value
 * label pairs, and returns only the value labels in the order they were made.
 */
#include "mating/ui/result_labels.h"

#include <QGroupBox>
#include <QLabel>

namespace maravel {

std::vector<QLabel*> BuildResultFrame(QGroupBox* frame, const std::vector<ResultBlock>& blocks) {
  std::vector<QLabel*> values;
  constexpr int kRow = 20;
  int top = 20;
  for (const ResultBlock& block : blocks) {
    auto* heading = new QLabel(block.heading, frame);
    heading->setStyleSheet(QStringLiteral("color: rgb(%1, %2, %3);")
                               .arg(block.colour.r)
                               .arg(block.colour.g)
                               .arg(block.colour.b));
    heading->setGeometry(10, top, 150, kRow);
    top += kRow;
    for (const QString& caption : block.captions) {
      auto* label = new QLabel(caption, frame);
      label->setGeometry(18, top, 60, kRow);
      auto* value = new QLabel(frame);
      // The number comes from the vector's running size, so names carry on across blocks: blocks
      // of 3 and 2 captions give lbl_value1 .. lbl_value5.
      value->setObjectName(QStringLiteral("lbl_value%1").arg(values.size() + 1));
      value->setGeometry(80, top, 70, kRow);
      values.push_back(value);
      top += kRow;
    }
    top += 8;
  }
  return values;
}

}  // namespace maravel
