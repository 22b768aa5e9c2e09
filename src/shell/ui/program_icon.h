#pragma once

#include <QIcon>
#include <QImage>
#include <QLinearGradient>
#include <array>

class QPainter;
class QRectF;

namespace maravel {

// The program's emblem, shared by the splash picture and the icon: a genotype
// triangle in light grey, the Hardy-Weinberg parabola in amber and a red
// population on it, over a dark blue sky.
struct EmblemStrokes {
  double outline;
  double parabola;
  double dot_radius;
};
// The sky's gradient from `top` down to `bottom`.
QLinearGradient SkyGradient(double top, double bottom);
// `plot` is the triangle's box: its base runs along the bottom, its apex at the top centre.
void PaintEmblem(QPainter& painter, const QRectF& plot, const EmblemStrokes& strokes);

// The sizes the desktop's icon theme asks for most; the icon is drawn anew at each.
inline constexpr std::array<int, 8> kProgramIconSizes = {16, 22, 24, 32, 48, 64, 128, 256};

// The icon drawn at one size (square, transparent outside its rounded tile).
QImage ProgramIconImage(int size);
QIcon ProgramIcon();

// Gives every window the program's icon and names the desktop entry that the
// task bar should match the program's windows with.
void InstallProgramIcon();

}  // namespace maravel
