/*
 * Turns one or more plot widgets into a single picture file. PictureFormatOf reads the format from
 * the file name's ending. The PlotPicture constructor lays the plots out and takes the background,
 * font, resolution and title from the first plot, and SetCaption wraps text above them and makes
 * the picture taller. Write then chooses a path: Raster copies the retained images or redraws
 * them, while Svg and Pdf paint vectors through PaintVectors. Every redrawn path goes through
 * Redraw, which replays a plot's display list onto a PainterSurface at the plot's logical size, so
 * 2×, 4× and vector pictures follow one set of drawing rules.
 */
#include "plot/ui/plot_picture.h"

#include <QBuffer>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImageWriter>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <algorithm>
#include <cmath>

#include "plot/ui/painter_surface.h"
#include "plot/ui/plot_widget.h"
#include "plot/ui/whole_file.h"

namespace maravel {
namespace {

// Around the caption's text, in logical pixels.
constexpr int kCaptionPadding = 4;

// Stores the reason only when the caller passed somewhere to put it, and returns false so a caller
// can return its result directly.
bool Fail(QString* error, const QString& reason) {
  if (error != nullptr) *error = reason;
  return false;
}

const QString kEndings = QStringLiteral(
    "a picture is written as a BMP (.bmp), PNG (.png, @2x.png or @4x.png), JPEG (.jpg), SVG "
    "(.svg) or PDF (.pdf) file: end the name with one of these.");

// An inch is 0.0254 m, so 96 dpi gives qRound(3779.53) = 3780 dots per metre.
int DotsPerMeter(int dpi) { return qRound(dpi / 0.0254); }

// The 1×1 pixel only carries a resolution: fonts measured on this image size point text as a
// device of that dpi would, without needing a widget.
QImage MetricsImage(int dpi_x, int dpi_y) {
  QImage image(1, 1, QImage::Format_RGB32);
  image.setDotsPerMeterX(DotsPerMeter(dpi_x));
  image.setDotsPerMeterY(DotsPerMeter(dpi_y));
  return image;
}

// Draws what `plot` has drawn since it was last cleared onto `surface`, at its
// logical size; text is measured on `metrics`.
void Redraw(const PlotWidget& plot, PainterSurface& surface, const QPaintDevice* metrics) {
  // The order matters: the font and background are set first so that ClearSurface fills with the
  // plot's background. The user scale is then set to the plot's own logical pixels, so the list's
  // logical coordinates map one to one. The callback runs when the list changes font; the name is
  // a QFont's string form, as PlotWidget::PrintText records it, and is rebuilt with fromString.
  const DisplayList& drawing = plot.Drawing();
  surface.SetFont(plot.font(), metrics);
  surface.SetBackColor(drawing.Background());
  surface.ClearSurface();
  surface.SetUserScale(0, 0, plot.width(), plot.height());
  drawing.Replay(surface, [&](const std::string& name) {
    QFont font;
    font.fromString(QString::fromStdString(name));
    surface.SetFont(font, metrics);
  });
}

// Uses weights of 0.299, 0.587 and 0.114 for red, green and blue: white gives 255, so black text;
// pure blue (0, 0, 255) gives 29.07, so white text.
QColor TextColorOn(Rgb back) {
  const double luminance = 0.299 * back.r + 0.587 * back.g + 0.114 * back.b;
  return luminance < 128 ? QColor(Qt::white) : QColor(Qt::black);
}

// Greedy, word by word; a word wider than the line stands on a line of its own.
QStringList Wrapped(const QString& text, const QFontMetricsF& metrics, double width) {
  // Text with only spaces, or empty text, gives no lines, because empty parts are skipped. That
  // leaves SetCaption with no caption height.
  QStringList lines;
  QString line;
  for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
    // A word starting an empty line is always taken, even when it is too wide. For example, if
    // "alpha beta" fits but "alpha beta gamma" does not, "gamma" begins the second line.
    if (!line.isEmpty() && metrics.horizontalAdvance(longer) > width) {
      lines << line;
      line = word;
    } else {
      line = longer;
    }
  }
  if (!line.isEmpty()) lines << line;
  return lines;
}

}  // namespace

std::optional<PictureFormat> PictureFormatOf(const QString& path) {
  using Kind = PictureFormat::Kind;
  const QString name = QFileInfo(path).fileName().toLower();
  if (name.endsWith(QLatin1String("@2x.png"))) return PictureFormat{Kind::kRaster, 2, "PNG"};
  if (name.endsWith(QLatin1String("@4x.png"))) return PictureFormat{Kind::kRaster, 4, "PNG"};
  const QString suffix = QFileInfo(path).suffix().toLower();
  // A name with no ending, or with ".bmp", gets the default format: raster, scale 1, "BMP".
  if (suffix.isEmpty() || suffix == QLatin1String("bmp")) return PictureFormat{};
  if (suffix == QLatin1String("png")) return PictureFormat{Kind::kRaster, 1, "PNG"};
  if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg")) {
    return PictureFormat{Kind::kRaster, 1, "JPEG"};
  }
  if (suffix == QLatin1String("svg")) return PictureFormat{Kind::kSvg, 1, nullptr};
  if (suffix == QLatin1String("pdf")) return PictureFormat{Kind::kPdf, 1, nullptr};
  return std::nullopt;
}

// Returns a null image when the display list no longer holds the whole drawing. The image is the
// plot's size times `scale` in device pixels; when it cannot be made, the null image is handed
// back as it is.
QImage RedrawnImage(const PlotWidget& plot, int scale) {
  if (!plot.Drawing().Complete()) return QImage();
  QImage image(plot.size() * scale, QImage::Format_RGB32);
  if (image.isNull()) return image;
  // Text sizes in points come out as they do on the widget.
  image.setDotsPerMeterX(DotsPerMeter(plot.logicalDpiX()));
  image.setDotsPerMeterY(DotsPerMeter(plot.logicalDpiY()));
  PainterSurface surface;
  // With ratio `scale` and the plot's logical size, each logical pixel of the list covers scale ×
  // scale device pixels.
  surface.SetImage(&image, scale, QSizeF(plot.size()));
  Redraw(plot, surface, &image);
  return image;
}

// Only raster names are accepted here, because this writes a finished image. Encoding happens in
// memory, so a failed encode returns before WriteWholeFile touches the path.
bool WritePicture(const QImage& image, const QString& path, QString* error) {
  if (image.isNull()) return Fail(error, QStringLiteral("The picture has no area."));
  // The name's ending decides the format, so that no file says it is what it
  // is not; a name without one is a bitmap, as the dialog's default.
  const std::optional<PictureFormat> format = PictureFormatOf(path);
  if (!format) return Fail(error, kEndings);
  if (format->kind != PictureFormat::Kind::kRaster) {
    return Fail(error, QStringLiteral("this picture is made of pixels and cannot be written as "
                                      "SVG or PDF: end the name with .bmp or .png."));
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format->raster);
  // Plots are lines and flat colours, which JPEG blurs unless kept near whole.
  if (qstrcmp(format->raster, "JPEG") == 0) writer.setQuality(95);
  if (!writer.write(image)) return Fail(error, writer.errorString());
  return WriteWholeFile(path, bytes, error);
}

// Two passes are needed because stacked plots are centred on the final width, which is known only
// after the first pass. Stacked plots take the widest width and the sum of the heights; plots of
// width 400 and 300 put the second at x = (400 − 300) / 2 = 50. Side by side, the widths add up
// and the tallest height wins, with every top at 0. With no plots the size stays 0×0 and the
// defaults stay.
PlotPicture::PlotPicture(std::vector<const PlotWidget*> plots, PlotArrangement arrangement) {
  QSize size(0, 0);
  for (const PlotWidget* plot : plots) {
    if (arrangement == PlotArrangement::kStacked) {
      size = QSize(std::max(size.width(), plot->width()), size.height() + plot->height());
    } else {
      size = QSize(size.width() + plot->width(), std::max(size.height(), plot->height()));
    }
  }
  QPoint at(0, 0);
  for (const PlotWidget* plot : plots) {
    if (arrangement == PlotArrangement::kStacked) {
      m_plots.push_back(Placed{plot, QPoint((size.width() - plot->width()) / 2, at.y())});
      at.ry() += plot->height();
    } else {
      m_plots.push_back(Placed{plot, at});
      at.rx() += plot->width();
    }
  }
  m_plots_size = size;
  if (!plots.empty()) {
    const PlotWidget& first = *plots.front();
    m_background = first.Drawing().Background();
    m_font = first.font();
    m_dpi_x = first.logicalDpiX();
    m_dpi_y = first.logicalDpiY();
    // The title is taken from the window holding the picture hooks, or else from the plot's
    // top-level window.
    const QWidget* holder = PictureHolder(first);
    m_title = (holder != nullptr ? holder : first.window())->windowTitle();
  }
}

void PlotPicture::SetCaption(const QString& caption) {
  // Measures on an image at the picture's dpi, the same way PaintCaption does, so the wrap and the
  // line spacing agree with what is drawn.
  const QImage device = MetricsImage(m_dpi_x, m_dpi_y);
  const QFontMetricsF metrics(m_font, &device);
  // The wrap width leaves the padding on both sides and is at least 1.
  m_caption_lines =
      Wrapped(caption, metrics, std::max(1, m_plots_size.width() - 2 * kCaptionPadding));
  // For example, 2 lines at a spacing of 15.5 give ceil(31) + 2 × 4 = 39 logical pixels.
  m_caption_height = m_caption_lines.isEmpty()
                         ? 0
                         : static_cast<int>(std::ceil(static_cast<double>(m_caption_lines.size()) *
                                                      metrics.lineSpacing())) +
                               2 * kCaptionPadding;
}

QSize PlotPicture::Size() const { return m_plots_size + QSize(0, m_caption_height); }

// An empty picture counts as redrawable, because all_of is true over no plots.
bool PlotPicture::CanRedraw() const {
  return std::all_of(m_plots.begin(), m_plots.end(),
                     [](const Placed& p) { return p.plot->Drawing().Complete(); });
}

void PlotPicture::PaintCaption(QPainter& painter) const {
  if (m_caption_lines.isEmpty()) return;
  // The same metrics as in SetCaption, so each baseline sits where the wrap expected.
  const QImage device = MetricsImage(m_dpi_x, m_dpi_y);
  const QFontMetricsF metrics(m_font, &device);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  // A raster image carries the picture's dpi itself, so the font is used as it is there; SVG and
  // PDF devices get it converted from m_dpi_y by FontForDevice.
  const bool raster = painter.device()->devType() == QInternal::Image;
  painter.setFont(raster ? m_font : FontForDevice(m_font, m_dpi_y, painter.device()));
  painter.setPen(TextColorOn(m_background));
  // The first baseline sits one padding plus the ascent below the top; each later line sits one
  // line spacing lower.
  double y = kCaptionPadding + metrics.ascent();
  for (const QString& line : m_caption_lines) {
    painter.drawText(QPointF(kCaptionPadding, y), line);
    y += metrics.lineSpacing();
  }
  // Restores the caller's font, pen and render hints.
  painter.restore();
}

QImage PlotPicture::Raster(int scale) const {
  const QSize size = Size();
  // One plot with no caption at scale 1 is just the plot's retained image at logical size, with no
  // redraw.
  if (scale == 1 && m_plots.size() == 1 && m_caption_height == 0) {
    return m_plots.front().plot->LogicalImage();
  }
  QImage image(size * scale, QImage::Format_RGB32);
  if (image.isNull()) return image;
  // Text in points is sized by the image's dots per inch, then scaled.
  image.setDotsPerMeterX(DotsPerMeter(m_dpi_x));
  image.setDotsPerMeterY(DotsPerMeter(m_dpi_y));
  image.fill(ToQColor(m_background));
  QPainter painter(&image);
  // After this, every coordinate below is in logical pixels.
  painter.scale(scale, scale);
  PaintCaption(painter);
  for (const Placed& p : m_plots) {
    // At scale 1 the retained image is used; at 2 or 4 the plot is redrawn. A null from either
    // makes the whole result null.
    const QImage plot = scale == 1 ? p.plot->LogicalImage() : RedrawnImage(*p.plot, scale);
    if (plot.isNull()) return QImage();
    // The target is the plot's logical rectangle below the caption; the painter's scale maps it
    // onto exactly the redrawn image's device pixels.
    painter.drawImage(QRectF(p.at + QPoint(0, m_caption_height), p.plot->size()), plot);
  }
  return image;
}

void PlotPicture::PaintVectors(QPainter& painter) const {
  painter.fillRect(QRectF(QPointF(0, 0), Size()), ToQColor(m_background));
  PaintCaption(painter);
  for (const Placed& p : m_plots) {
    // Each plot is measured at its own dpi, which may differ from the first plot's.
    const QImage metrics = MetricsImage(p.plot->logicalDpiX(), p.plot->logicalDpiY());
    painter.save();
    // save and restore keep each plot's translation and clip from adding up over the loop.
    painter.translate(p.at + QPoint(0, m_caption_height));
    // PDF keeps to the plot's area by this; the surface cuts SVG's itself.
    painter.setClipRect(QRectF(QPointF(0, 0), p.plot->size()));
    PainterSurface surface;
    surface.SetVectorPainter(&painter, QSizeF(p.plot->size()));
    Redraw(*p.plot, surface, &metrics);
    painter.restore();
  }
}

// Size and viewBox both equal Size(), so one SVG unit is one logical pixel. The caption lines,
// joined by spaces, become the description.
QByteArray PlotPicture::Svg() const {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  svg.setSize(Size());
  svg.setViewBox(QRect(QPoint(0, 0), Size()));
  // One unit a logical pixel, and text in points sized as on the screen.
  svg.setResolution(m_dpi_y);
  svg.setTitle(m_title);
  svg.setDescription(m_caption_lines.join(QLatin1Char(' ')));
  QPainter painter;
  // An empty result means the painter could not start; Write reports it as a drawing failure.
  if (!painter.begin(&svg)) return QByteArray();
  PaintVectors(painter);
  painter.end();
  return bytes;
}

QByteArray PlotPicture::Pdf() const {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter pdf(&buffer);
  pdf.setCreator(QStringLiteral("Maravel"));
  pdf.setTitle(m_title);
  // One unit a logical pixel and a point, without margins: a page counts in
  // whole points, so this is the one size that holds the picture exactly.
  pdf.setResolution(72);
  pdf.setPageLayout(
      QPageLayout(QPageSize(QSizeF(Size()), QPageSize::Point, QString(), QPageSize::ExactMatch),
                  QPageLayout::Portrait, QMarginsF()));
  QPainter painter;
  if (!painter.begin(&pdf)) return QByteArray();
  PaintVectors(painter);
  painter.end();
  return bytes;
}

// Checks run in order: a known ending, some area, the chance to redraw, then drawing and writing
// for the format.
bool PlotPicture::Write(const QString& path, QString* error) const {
  const std::optional<PictureFormat> format = PictureFormatOf(path);
  if (!format) return Fail(error, kEndings);
  if (m_plots.empty() || Size().isEmpty()) {
    return Fail(error, QStringLiteral("The picture has no area."));
  }
  // True for SVG, for PDF and for @2x and @4x. Plain BMP, PNG and JPEG at scale 1 use the retained
  // images, so they need no complete display list.
  const bool redrawn = format->kind != PictureFormat::Kind::kRaster || format->scale > 1;
  if (redrawn && !CanRedraw()) {
    return Fail(error, QStringLiteral("this plot is too large to be saved at 2\u00d7 or 4\u00d7 "
                                      "resolution or as SVG or PDF: save it as a BMP or PNG "
                                      "file."));
  }
  if (format->kind == PictureFormat::Kind::kRaster) {
    const QImage image = Raster(format->scale);
    if (image.isNull()) {
      return Fail(error, QStringLiteral("there is not enough memory for a picture this large."));
    }
    return WritePicture(image, path, error);
  }
  const QByteArray bytes = format->kind == PictureFormat::Kind::kSvg ? Svg() : Pdf();
  if (bytes.isEmpty()) return Fail(error, QStringLiteral("the picture could not be drawn."));
  return WriteWholeFile(path, bytes, error);
}

}  // namespace maravel
