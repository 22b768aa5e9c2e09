#pragma once

// The Qt drawing surface of every tool window. The core's drawing routines
// call the PlotSurface operations in user units; they are rendered at once into
// a retained image kept at the widget's size in device pixels, and paintEvent
// only copies that image to the screen. Each operation is also kept in a
// display list, in logical pixels, from which a saved picture is drawn again
// at 2× or 4× or as vectors. Pointer events go the other way: they are turned
// into user units and leave as signals for the owning window. A plot takes the
// focus by Tab; its context menu (right button, Menu key) copies its picture
// (also Ctrl+C) or its data and saves its picture through the window's hook.

#include <QImage>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/plot_surface.h"
#include "plot/ui/display_list.h"
#include "plot/ui/painter_surface.h"

class QAction;
class QMenu;

namespace maravel {

struct PlotWidgetInternals;

// Writes `image` in the format its name ends with (in any case): ".png" PNG,
// ".jpg" or ".jpeg" JPEG, ".bmp" or no ending a Windows BMP; any other ending
// is refused. The file appears complete or not at all; on failure `error`
// gets the reason.
bool WritePicture(const QImage& image, const QString& path, QString* error = nullptr);

class PlotWidget : public QWidget, public PlotSurface {
  Q_OBJECT

 public:
  explicit PlotWidget(QWidget* parent = nullptr);
  explicit PlotWidget(const QString& object_name, QWidget* parent = nullptr);

  void SetUserScale(double left, double top, double width, double height) override;
  double ScaleLeft() const override { return m_canvas.ScaleLeft(); }
  double ScaleTop() const override { return m_canvas.ScaleTop(); }
  double ScaleWidth() const override { return m_canvas.ScaleWidth(); }
  double ScaleHeight() const override { return m_canvas.ScaleHeight(); }

  void ClearSurface() override;
  void DrawLine(double x1, double y1, double x2, double y2, Color color = {}) override;
  void DrawLineTo(double x, double y, Color color = {}) override;
  void DrawPolyline(std::span<const PlotPoint> points, Color color = {}) override;
  void DrawBox(double x1, double y1, double x2, double y2, Color color = {}) override;
  void FillBox(double x1, double y1, double x2, double y2, Color color = {}) override;
  void DrawPoint(double x, double y, Color color = {}) override;
  void DrawCircle(double cx, double cy, double radius, Color color = {}) override;

  void MoveTo(double x, double y) override;
  double CurrentX() const override { return m_canvas.CurrentX(); }
  double CurrentY() const override { return m_canvas.CurrentY(); }

  void PrintText(std::string_view text) override;

  // Widths are kept within 1 ... 1000 pixels.
  void SetDrawWidth(int pixels) override;
  int DrawWidth() const override { return m_canvas.DrawWidth(); }
  void SetForeColor(Rgb color) override;
  Rgb ForeColor() const override { return m_canvas.ForeColor(); }
  // Repaints a surface that has nothing drawn on it yet; otherwise the new
  // colour shows from the next ClearSurface on.
  void SetBackColor(Rgb color) override;
  Rgb BackColor() const override { return m_canvas.BackColor(); }
  void SetToolTip(std::string_view text) override;
  void SetSurfaceVisible(bool visible) override;
  bool IsSurfaceVisible() const override;

  char DecimalSeparator() const override;

  // Writes the retained image at the widget's logical size, as WritePicture does.
  bool SavePicture(const QString& path, QString* error = nullptr) const;
  // The retained image at the widget's logical size.
  QImage LogicalImage() const;
  // The retained image at the screen's pixel ratio, which it carries.
  QImage ScreenImage() const;
  // What has been drawn since the last ClearSurface, in logical pixels, to be
  // drawn again at another resolution; incomplete when it grew too large.
  const DisplayList& Drawing() const { return *m_display; }

  void SetCrossCursor(bool on);

  // The series behind what the plot shows, as tab-separated text with a
  // header row, for "Copy data"; the window that fills the plot sets it. An
  // empty text means there is nothing to copy yet. The text of a large run
  // takes a while to write: `has_data` tells cheaply whether there is any, so
  // that opening the menu does not wait for it (without it, the text is
  // written to find out).
  using DataSource = std::function<std::string()>;
  void SetDataSource(DataSource source, std::function<bool()> has_data = {}) {
    m_data_source = std::move(source);
    m_has_data = std::move(has_data);
  }
  std::string Data() const { return m_data_source ? m_data_source() : std::string(); }
  bool HasData() const { return m_has_data ? m_has_data() : !Data().empty(); }

  // The context menu's commands: the picture to the clipboard at the screen's
  // pixel ratio, the data as tab-separated text.
  void CopyPicture() const;
  void CopyData() const;

  // What drawing changes (the retained image, the display list, the scale,
  // the position, the width and the colours), kept so that a stopped run can
  // put the surface back as it was.
  struct State {
    QImage image;
    qreal image_ratio = 1;
    double left = 0, top = 0, width = 1, height = 1, x = 0, y = 0;
    int draw_width = 1;
    Rgb fore, back;
    bool blank = true;
    std::shared_ptr<DisplayList> display;
    DisplayList::Mark display_mark;
  };
  State SaveState() const;
  void RestoreState(const State& state);

 signals:
  void MouseMove(double x, double y);
  void MouseDown(Qt::MouseButton button, double x, double y);
  // Left button pressed and released over the surface.
  void Click();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  DataSource m_data_source;
  std::function<bool()> m_has_data;
  // The retained image as it must be for the widget's present size and pixel
  // ratio: `m_image` itself, or a copy of it on a new canvas.
  QImage FittedImage() const;
  // Brings `m_image` to the present size and points the canvas at it; false
  // while the widget has no area.
  bool PrepareImage();
  // After an operation: the image is no longer blank if anything reached it.
  void Drawn();
  // User coordinates to the logical pixels the display list keeps; null where
  // the scale shows nothing.
  std::optional<LogicalMapping> ToLogicalPixels() const;
  // Keeps an operation in the display list when it can show.
  template <class Add>
  void Keep(Add add);
  void ShowContextMenu(QPoint global_position);
  double UserX(double logical_x) const;
  double UserY(double logical_y) const;

  // Device pixels; its own pixel ratio stays 1 so that painters on it work in
  // device pixels unless they scale.
  QImage m_image;
  qreal m_image_ratio = 1;
  PainterSurface m_canvas;
  std::shared_ptr<DisplayList> m_display;
  std::size_t m_drawing_limit = DisplayList::kMaxBytes;
  bool m_blank = true;
  bool m_left_pressed = false;
  QAction* m_copy_picture;
  QAction* m_save_picture;
  QPointer<QMenu> m_menu;
  friend struct PlotWidgetInternals;
};

// A plot as it starts, with what its form cannot give it: an Arial font of
// `point_size` (a form holds whole point sizes only), and `paper` as its
// background, cleared to it.
void SetUpPlot(PlotWidget& plot, Rgb paper, double point_size = 8.25);
// The paper of the plots that take the desktop's colours: the colour of
// highlighted text in `window`'s palette.
Rgb DesktopPaper(const QWidget& window);

// What "Save picture…" of a plot's context menu does, and the caption line a
// picture of it may carry: hooks a tool window sets once for the plots inside
// it. A plot takes the hooks of the nearest of its ancestors that has them.
using PictureSaver = std::function<void(PlotWidget&)>;
using PictureCaption = std::function<QString()>;
void SetPictureSaver(QWidget& window, PictureSaver saver);
void SetPictureCaption(QWidget& window, PictureCaption caption);
// The nearest ancestor of `plot` (or `plot` itself) with hooks, or null.
QWidget* PictureHolder(const QWidget& plot);
PictureSaver PictureSaverOf(const QWidget& plot);
// The caption hook of the holder; empty where none was set.
PictureCaption PictureCaptionOf(const QWidget& plot);

}  // namespace maravel
