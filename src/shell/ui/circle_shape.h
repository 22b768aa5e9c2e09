#pragma once

// A circle drawn as the system's shape control draws it: an outline of one
// pixel in `colour`, filled with that colour or with white. The mating matrix
// uses black ones for its marks, the legends of the equilibrium and delta q
// views coloured ones.

#include <QColor>
#include <QWidget>

namespace maravel {

// Deliberately without Q_OBJECT: the windows' form snapshots know it as a
// plain QWidget, as the shape control it stands for.
class CircleShape : public QWidget {
 public:
  explicit CircleShape(QWidget* parent = nullptr);

  void SetFilled(bool filled);
  bool IsFilled() const { return m_filled; }
  // Named as a Qt property setter, since forms set "colour" through it.
  void setColour(const QColor& colour);
  QColor Colour() const { return m_colour; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool m_filled = true;
  QColor m_colour{Qt::black};
};

}  // namespace maravel
