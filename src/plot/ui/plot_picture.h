#pragma once

// Pictures of plots as they leave the program: one plot, or several side by
// side or one under the other, under an optional caption line, written in the
// format the file's name asks for. BMP, PNG and JPEG hold the plots' retained
// images at their logical size, as the screen shows them; "…@2x.png" and
// "…@4x.png" are drawn again from the plots' display lists at that
// resolution, and ".svg" and ".pdf" as vectors, by the same drawing rules as
// the screen, so that every format shows the same picture.

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>
#include <optional>
#include <vector>

#include "common/plot_surface.h"

class QPainter;

namespace maravel {

class PlotWidget;

// What a file's name asks for.
struct PictureFormat {
  enum class Kind { kRaster, kSvg, kPdf };
  Kind kind = Kind::kRaster;
  // Device pixels to a logical pixel, for raster pictures.
  int scale = 1;
  // Qt's name of a raster format.
  const char* raster = "BMP";
};
// The format a name's ending asks for, in any case: ".bmp" or none a Windows
// BMP, ".png" PNG, "@2x.png" and "@4x.png" PNG at 2× and 4×, ".jpg" or
// ".jpeg" JPEG, ".svg" and ".pdf"; no format for any other ending.
std::optional<PictureFormat> PictureFormatOf(const QString& path);

// What `plot` has drawn since it was last cleared, drawn again at `scale`
// device pixels to the logical pixel, whatever the screen's; null when it can
// no longer be (see PlotWidget::Drawing).
QImage RedrawnImage(const PlotWidget& plot, int scale);

enum class PlotArrangement {
  kStacked,     // one under the other, each centred
  kSideBySide,  // left to right, edge to edge, tops aligned
};

class PlotPicture {
 public:
  // Plots are not owned; they must outlive the picture.
  explicit PlotPicture(std::vector<const PlotWidget*> plots,
                       PlotArrangement arrangement = PlotArrangement::kStacked);

  // A line above the plots, on the picture's background; wrapped where it is
  // wider than the picture, which grows by the lines it takes.
  void SetCaption(const QString& caption);

  // In logical pixels, the caption included.
  QSize Size() const;
  // Whether every plot can be drawn again, at 2×, 4× or as vectors.
  bool CanRedraw() const;

  // At `scale` device pixels to the logical pixel; at 1 the plots' retained
  // images as they are.
  QImage Raster(int scale) const;
  // Onto `painter`, whose units are logical pixels.
  void PaintVectors(QPainter& painter) const;

  // Writes the file whole or not at all; on failure `error` gets the reason.
  bool Write(const QString& path, QString* error = nullptr) const;

 private:
  struct Placed {
    const PlotWidget* plot;
    QPoint at;  // below the caption
  };
  void PaintCaption(QPainter& painter) const;
  QByteArray Svg() const;
  QByteArray Pdf() const;

  std::vector<Placed> m_plots;
  QSize m_plots_size;
  Rgb m_background{255, 255, 255};
  QFont m_font;
  int m_dpi_x = 96;
  int m_dpi_y = 96;
  QString m_title;
  QStringList m_caption_lines;
  int m_caption_height = 0;
};

}  // namespace maravel
