#pragma once

// A filled circle in a legend, in the colour of the mark it explains. It has
// no meta-object of its own: it is a plain widget that paints a dot.

#include <QColor>
#include <QWidget>

namespace maravel {

class LegendDot : public QWidget {
 public:
  explicit LegendDot(QWidget* parent = nullptr) : QWidget(parent) {}
  void setColor(const QColor& color) { m_color = color; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor m_color;
};

}  // namespace maravel
