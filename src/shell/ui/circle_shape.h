#pragma once

// A circle drawn as the system's shape control draws it: an outline of one
// pixel in `colour`, filled with that colour or with white. The mating matrix
// uses black ones for its marks, the legends of the equilibrium and delta q
// views coloured ones. A circle the user may press is a control of its own:
// Tab reaches it, a ring shows its focus, and Space presses it.

#include <QColor>
#include <QWidget>
#include <functional>

namespace maravel {

// Deliberately without Q_OBJECT: the windows' form snapshots know it as a
// plain QWidget, as the shape control it stands for.
class CircleShape : public QWidget {
 public:
  // Room a pressable circle keeps around it for its focus ring, in pixels on
  // each side: its widget is that much larger than the circle.
  static constexpr int kRingRoom = 4;

  explicit CircleShape(QWidget* parent = nullptr);

  void SetFilled(bool filled);
  bool IsFilled() const { return m_filled; }
  // Named as a Qt property setter, since forms set "colour" through it.
  void setColour(const QColor& colour);
  QColor Colour() const { return m_colour; }
  // Makes the circle pressable from the keyboard; `press` runs on Space.
  void SetPress(std::function<void()> press);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  bool m_filled = true;
  QColor m_colour{Qt::black};
  std::function<void()> m_press;
};

}  // namespace maravel
