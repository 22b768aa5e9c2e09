#pragma once

// What the three migration windows share beyond their forms: the plot with
// "Save Picture", "Clear Screen" and the pointer read-out wired alike, the
// spinner-bound generations box read as a count, and the result frame
// `fra_freqs_flow` filled.

#include <QString>
#include <array>
#include <string>

#include "flow/migration_plot.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace maravel {

class Interaction;
class PlotWidget;

// The plot's look (Arial 8.25, white paper, cross pointer) and scale, and the
// commands every migration window gives it.
void SetUpMigrationPlot(Interaction& interaction, PlotWidget& plot, QPushButton& save_picture,
                        QPushButton& clear_screen, MigrationFrameKind kind);

// The generations box as a count; it only changes through its spinner, which
// keeps it within 0 .. 10000.
int SpinnerGenerations(const QLineEdit* box);

// The labels of `fra_freqs_flow`: two columns of p, P(AA), P(Aa), P(aa).
using FrequencyLabels = std::array<std::array<QLabel*, 4>, 2>;
void ShowFrequencyTexts(const FrequencyLabels& labels,
                        const std::array<std::array<std::string, 4>, 2>& texts);

}  // namespace maravel
