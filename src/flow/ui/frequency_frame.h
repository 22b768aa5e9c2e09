#pragma once

// The result frame `fra_freqs_flow` shared by the migration windows: two
// coloured column headings over the rows p, P(AA), P(Aa), P(aa).

#include <QColor>
#include <QString>
#include <array>
#include <string>

class QGroupBox;
class QLabel;
class QWidget;

namespace maravel {

struct FrequencyFrame {
  QGroupBox* frame = nullptr;
  std::array<std::array<QLabel*, 4>, 2> labels{};
};

using FrequencyLabelNames = std::array<std::array<const char*, 4>, 2>;

FrequencyFrame MakeFrequencyFrame(QWidget* parent, const QString& heading1, const QColor& colour1,
                                  const QString& heading2, const QColor& colour2,
                                  const FrequencyLabelNames& names);

void ShowFrequencyTexts(const FrequencyFrame& frame,
                        const std::array<std::array<std::string, 4>, 2>& texts);

}  // namespace maravel
