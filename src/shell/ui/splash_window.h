#pragma once

#include <QPixmap>
#include <QWidget>

namespace maravel {

// The start-up picture shown inside the main window. Any key pressed while it
// has the focus closes it; there is no other way and no timer.
class SplashWindow : public QWidget {
  Q_OBJECT
 public:
  static constexpr const char* kFormName = "frm_initial";
  explicit SplashWindow(QWidget* parent = nullptr);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

// The 373 × 330 splash picture, drawn by the program itself.
QPixmap SplashPicture();

}  // namespace maravel
