/*
 * Builds the two-column frequency frame and fills it. A group box holds a grid: the coloured
 * headings sit in row 0, the row names p, P(AA), P(Aa), P(aa) sit in column 0, and a right-aligned
 * value label fills each cell beside them. The labels are kept as labels[column][row], and
 * ShowFrequencyTexts writes texts given in that same order into the matching cells.
 */
#include "flow/ui/frequency_frame.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

namespace maravel {

FrequencyFrame MakeFrequencyFrame(QWidget* parent, const QString& heading1, const QColor& colour1,
                                  const QString& heading2, const QColor& colour2,
                                  const FrequencyLabelNames& names) {
  FrequencyFrame out;
  out.frame = new QGroupBox(parent);
  out.frame->setObjectName("fra_freqs_flow");
  auto* grid = new QGridLayout(out.frame);
  grid->setHorizontalSpacing(12);
  const QString headings[] = {heading1, heading2};
  const QColor colours[] = {colour1, colour2};
  // Heading c goes to grid column c + 1, which keeps column 0 free for the row names; its colour
  // is set in the WindowText role of that label's own palette.
  for (int c = 0; c < 2; ++c) {
    auto* heading = new QLabel(headings[c], out.frame);
    QPalette palette = heading->palette();
    palette.setColor(QPalette::WindowText, colours[c]);
    heading->setPalette(palette);
    heading->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(heading, 0, c + 1);
  }
  const char* rows[] = {"p", "P(AA)", "P(Aa)", "P(aa)"};
  for (int r = 0; r < 4; ++r) {
    grid->addWidget(new QLabel(rows[r], out.frame), r + 1, 0);
    for (int c = 0; c < 2; ++c) {
      auto* label = new QLabel(out.frame);
      // Both names and labels are indexed column first, so names[1][0] names the p label under the
      // second heading.
      label->setObjectName(names[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)]);
      label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      label->setMinimumWidth(60);
      grid->addWidget(label, r + 1, c + 1);
      out.labels[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)] = label;
    }
  }
  return out;
}

// Expects a frame made by MakeFrequencyFrame, because all eight of its labels are dereferenced.
void ShowFrequencyTexts(const FrequencyFrame& frame,
                        const std::array<std::array<std::string, 4>, 2>& texts) {
  for (std::size_t c = 0; c < 2; ++c) {
    for (std::size_t r = 0; r < 4; ++r) {
      frame.labels[c][r]->setText(QString::fromStdString(texts[c][r]));
    }
  }
}

}  // namespace maravel
