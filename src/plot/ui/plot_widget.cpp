/*
 * PlotWidget is the Qt widget behind a PlotSurface. Each drawing call records the shape, in
 * logical pixels, in a shared DisplayList and also draws it at once into the retained QImage
 * through the PainterSurface m_canvas. paintEvent only copies that image to the screen.
 * PrepareImage must run before each draw: it fits the image to the widget's size times its device
 * pixel ratio and points the canvas at it. Drawn then repaints only if something reached the
 * image. Windows lend their plots a picture saver and caption through a PictureHooks child, which
 * plots find by walking up their parents.
 */
#include "plot/ui/plot_widget.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCursor>
#include <QFont>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QToolTip>
#include <cmath>

#include "plot/ui/plot_picture.h"

namespace maravel {
namespace {

// The hooks a window lends the plots inside it, as a child of the window.
class PictureHooks : public QObject {
 public:
  using QObject::QObject;
  // The function the Save picture item calls with the plot.
  PictureSaver saver;
  PictureCaption caption;
};

// Looks only at the widget's direct children and returns the first PictureHooks found.
PictureHooks* HooksOf(const QWidget& widget) {
  for (QObject* child : widget.children()) {
    if (auto* hooks = dynamic_cast<PictureHooks*>(child)) return hooks;
  }
  return nullptr;
}

// Reuses an existing child, so setting a saver and then a caption fills one object. A new one is
// parented to the window, and Qt deletes it with the window.
PictureHooks& MakeHooks(QWidget& window) {
  if (PictureHooks* hooks = HooksOf(window)) return *hooks;
  return *new PictureHooks(&window);
}

}  // namespace

void SetPictureSaver(QWidget& window, PictureSaver saver) {
  MakeHooks(window).saver = std::move(saver);
}

void SetPictureCaption(QWidget& window, PictureCaption caption) {
  MakeHooks(window).caption = std::move(caption);
}

// Starts at the plot itself and climbs through parentWidget, so the nearest widget with hooks wins
// over any further out. Returns null when none has hooks.
QWidget* PictureHolder(const QWidget& plot) {
  for (auto* w = const_cast<QWidget*>(&plot); w != nullptr; w = w->parentWidget()) {
    if (HooksOf(*w) != nullptr) return w;
  }
  return nullptr;
}

// With no holder it gives an empty function, which the Save picture action and the menu test as a
// bool.
PictureSaver PictureSaverOf(const QWidget& plot) {
  const QWidget* holder = PictureHolder(plot);
  return holder != nullptr ? HooksOf(*holder)->saver : PictureSaver();
}

PictureCaption PictureCaptionOf(const QWidget& plot) {
  const QWidget* holder = PictureHolder(plot);
  return holder != nullptr ? HooksOf(*holder)->caption : PictureCaption();
}

// ClearSurface comes last, after the back colour, so that the image and a new display list both
// start in the paper colour.
void SetUpPlot(PlotWidget& plot, Rgb paper, double point_size) {
  QFont font(QStringLiteral("Arial"));
  font.setPointSizeF(point_size);
  plot.setFont(font);
  plot.SetBackColor(paper);
  plot.ClearSurface();
}

// Uses the palette's HighlightedText colour as the paper.
Rgb DesktopPaper(const QWidget& window) {
  const QColor paper = window.palette().color(QPalette::HighlightedText);
  return {paper.red(), paper.green(), paper.blue()};
}

PlotWidget::PlotWidget(const QString& object_name, QWidget* parent) : PlotWidget(parent) {
  setObjectName(object_name);
}

PlotWidget::PlotWidget(QWidget* parent)
    : QWidget(parent), m_display(std::make_shared<DisplayList>(Rgb{255, 255, 255})) {
  setMouseTracking(true);
  // Every pixel comes from the retained image, so Qt need not clear first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Tab reaches a plot so that its menu and Ctrl+C work from the keyboard; a
  // click leaves the focus where it was, in the box being typed into.
  setFocusPolicy(Qt::TabFocus);

  m_copy_picture = new QAction(QStringLiteral("Copy picture"), this);
  m_copy_picture->setObjectName(QStringLiteral("mnu_copypicture"));
  // With WidgetShortcut, Ctrl+C fires only while this plot has focus, so it does not take copying
  // away from other widgets.
  m_copy_picture->setShortcut(QKeySequence::Copy);
  m_copy_picture->setShortcutContext(Qt::WidgetShortcut);
  addAction(m_copy_picture);
  connect(m_copy_picture, &QAction::triggered, this, [this] { CopyPicture(); });

  m_save_picture = new QAction(QStringLiteral("Save picture\u2026"), this);
  m_save_picture->setObjectName(QStringLiteral("mnu_savepicture"));
  connect(m_save_picture, &QAction::triggered, this, [this] {
    // Does nothing when no window up the chain lends a saver.
    if (const PictureSaver saver = PictureSaverOf(*this)) saver(*this);
  });
}

// Returns the retained image untouched when it already matches the size and ratio. Otherwise it
// builds a new background-filled image and copies the old drawing to its top left. When the ratio
// has changed, the old drawing is scaled by new over old, so moving from 1 to 2 doubles it.
// m_image itself is never changed here.
QImage PlotWidget::FittedImage() const {
  const qreal ratio = devicePixelRatioF();
  // A 301×200 widget at ratio 1.25 gives qRound(376.25) × 250 = 376×250.
  const QSize size(qRound(width() * ratio), qRound(height() * ratio));
  if (m_image.size() == size && m_image_ratio == ratio) return m_image;
  // A widget of zero width or height gets a null image.
  if (size.isEmpty()) return QImage();
  QImage fitted(size, QImage::Format_RGB32);
  // Text sizes in points must come out as they do on the widget.
  fitted.setDotsPerMeterX(qRound(logicalDpiX() / 0.0254));
  fitted.setDotsPerMeterY(qRound(logicalDpiY() / 0.0254));
  fitted.fill(ToQColor(BackColor()));
  if (!m_image.isNull()) {
    QPainter painter(&fitted);
    if (ratio == m_image_ratio) {
      painter.drawImage(0, 0, m_image);
    } else {
      const double f = ratio / m_image_ratio;
      painter.setRenderHint(QPainter::SmoothPixmapTransform);
      painter.drawImage(QRectF(0, 0, m_image.width() * f, m_image.height() * f), m_image);
    }
  }
  return fitted;
}

// Returns whether the image matches the widget now. When it does not, the canvas gets a null
// image, so draws still move the current position but mark nothing and are not recorded. The font
// is handed over again each time, measured on the widget.
bool PlotWidget::PrepareImage() {
  const qreal ratio = devicePixelRatioF();
  if (m_image.width() != qRound(width() * ratio) || m_image.height() != qRound(height() * ratio) ||
      m_image_ratio != ratio) {
    QImage fitted = FittedImage();
    // A widget squeezed to nothing keeps its old drawing for when it grows again.
    if (!fitted.isNull()) {
      m_image = std::move(fitted);
      m_image_ratio = ratio;
    }
  }
  const bool ready = !m_image.isNull() && m_image.width() == qRound(width() * ratio) &&
                     m_image.height() == qRound(height() * ratio);
  m_canvas.SetImage(ready ? &m_image : nullptr, m_image_ratio, QSizeF(size()));
  m_canvas.SetFont(font(), this);
  return ready;
}

void PlotWidget::Drawn() {
  // TakeMarked also clears the canvas flag, so each draw answers only for itself.
  if (!m_canvas.TakeMarked()) return;
  m_blank = false;
  update();
}

// Converts user units to logical pixels per axis: a width of 400 over a ScaleWidth of 100 gives sx
// = 4. A zero scale gives an infinite factor, and a zero width gives 0; both return nothing, so
// the shape is drawn but not kept for redrawing.
std::optional<LogicalMapping> PlotWidget::ToLogicalPixels() const {
  const double sx = width() / ScaleWidth();
  const double sy = height() / ScaleHeight();
  if (!std::isfinite(sx) || !std::isfinite(sy) || sx == 0 || sy == 0) return std::nullopt;
  return LogicalMapping{ScaleLeft(), ScaleTop(), sx, sy};
}

template <class Add>
void PlotWidget::Keep(Add add) {
  // Records only when a mapping exists.
  if (const std::optional<LogicalMapping> to = ToLogicalPixels()) add(*m_display, *to);
}

void PlotWidget::SetUserScale(double left, double top, double width, double height) {
  m_canvas.SetUserScale(left, top, width, height);
}

void PlotWidget::ClearSurface() {
  PrepareImage();
  m_canvas.ClearSurface();
  // Drops the mark made by the clear itself, so that only later drawing ends m_blank.
  m_canvas.TakeMarked();
  // A new list: a saved state may still hold the old one.
  m_display = std::make_shared<DisplayList>(BackColor(), m_drawing_limit);
  m_blank = true;
  update();
}

void PlotWidget::DrawLine(double x1, double y1, double x2, double y2, Color color) {
  // Every draw follows this pattern: record only into a ready image, draw on the canvas in any
  // case, then repaint through Drawn. The colour is resolved now, so that a later change of fore
  // colour does not alter what is replayed.
  if (PrepareImage()) {
    Keep([&](DisplayList& list, const LogicalMapping& to) {
      const PlotPoint end{x2, y2};
      list.AddPolyline(PlotPoint{x1, y1}, std::span<const PlotPoint>(&end, 1), to,
                       color.value_or(ForeColor()), DrawWidth());
    });
  }
  m_canvas.DrawLine(x1, y1, x2, y2, color);
  Drawn();
}

void PlotWidget::DrawLineTo(double x, double y, Color color) {
  // Starts from the canvas's current position.
  DrawLine(CurrentX(), CurrentY(), x, y, color);
}

void PlotWidget::DrawPolyline(std::span<const PlotPoint> points, Color color) {
  // An empty list neither records nor draws, and Drawn is not called.
  if (points.empty()) return;
  if (PrepareImage()) {
    Keep([&](DisplayList& list, const LogicalMapping& to) {
      // The start is the current position, read before m_canvas draws the points.
      list.AddPolyline(PlotPoint{CurrentX(), CurrentY()}, points, to, color.value_or(ForeColor()),
                       DrawWidth());
    });
  }
  m_canvas.DrawPolyline(points, color);
  Drawn();
}

void PlotWidget::DrawBox(double x1, double y1, double x2, double y2, Color color) {
  if (PrepareImage()) {
    Keep([&](DisplayList& list, const LogicalMapping& to) {
      list.AddBox(x1, y1, x2, y2, to, color.value_or(ForeColor()), DrawWidth());
    });
  }
  m_canvas.DrawBox(x1, y1, x2, y2, color);
  Drawn();
}

void PlotWidget::FillBox(double x1, double y1, double x2, double y2, Color color) {
  if (PrepareImage()) {
    Keep([&](DisplayList& list, const LogicalMapping& to) {
      list.AddFilledBox(x1, y1, x2, y2, to, color.value_or(ForeColor()));
    });
  }
  m_canvas.FillBox(x1, y1, x2, y2, color);
  Drawn();
}

void PlotWidget::DrawPoint(double x, double y, Color color) {
  if (PrepareImage()) {
    Keep([&](DisplayList& list, const LogicalMapping& to) {
      list.AddPoint(x, y, to, color.value_or(ForeColor()), DrawWidth());
    });
  }
  m_canvas.DrawPoint(x, y, color);
  Drawn();
}

void PlotWidget::DrawCircle(double cx, double cy, double radius, Color color) {
  if (PrepareImage()) {
    Keep([&](DisplayList& list, const LogicalMapping& to) {
      list.AddCircle(cx, cy, radius, to, color.value_or(ForeColor()), DrawWidth());
    });
  }
  m_canvas.DrawCircle(cx, cy, radius, color);
  Drawn();
}

void PlotWidget::MoveTo(double x, double y) { m_canvas.MoveTo(x, y); }

void PlotWidget::PrintText(std::string_view text) {
  const bool ready = PrepareImage();
  // The font is kept in its string form, which Redraw turns back into a QFont when replaying.
  const std::string font_name = font().toString().toStdString();
  // Line by line, so that the list keeps where each one starts.
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find('\n', start);
    const std::string_view line =
        text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (ready && !line.empty()) {
      Keep([&](DisplayList& list, const LogicalMapping& to) {
        list.AddText(CurrentX(), CurrentY(), line, to, ForeColor(), font_name);
      });
    }
    m_canvas.PrintText(line);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  Drawn();
}

void PlotWidget::SetDrawWidth(int pixels) { m_canvas.SetDrawWidth(pixels); }

void PlotWidget::SetForeColor(Rgb color) { m_canvas.SetForeColor(color); }

void PlotWidget::SetBackColor(Rgb color) {
  m_canvas.SetBackColor(color);
  // Once anything is drawn, the new colour reaches only the canvas; the image and list take it at
  // the next ClearSurface, so an existing drawing is never wiped.
  if (!m_blank) return;
  m_display->SetBackground(color);
  if (!m_image.isNull()) {
    m_image.fill(ToQColor(color));
    update();
  }
}

void PlotWidget::SetToolTip(std::string_view text) {
  // The text is read as UTF-8.
  const QString tip = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  setToolTip(tip);
  // A tooltip already on show follows the pointer read-out instead of waiting
  // for the pointer to rest again.
  if (QToolTip::isVisible() && underMouse()) {
    if (tip.isEmpty()) {
      QToolTip::hideText();
    } else {
      QToolTip::showText(QCursor::pos(), tip, this);
    }
  }
}

void PlotWidget::SetSurfaceVisible(bool visible) { setVisible(visible); }

bool PlotWidget::IsSurfaceVisible() const {
  // A surface is visible unless hidden on purpose; a window not shown yet does
  // not count as hiding it.
  return !(testAttribute(Qt::WA_WState_ExplicitShowHide) && isHidden());
}

char PlotWidget::DecimalSeparator() const {
  // Uses the first character of the locale's decimal point when it is ASCII, such as ',' for
  // German. Anything else falls back to '.'.
  const QString point = QLocale().decimalPoint();
  if (!point.isEmpty() && point.at(0).unicode() < 128)
    return static_cast<char>(point.at(0).unicode());
  return '.';
}

PlotWidget::State PlotWidget::SaveState() const {
  // Keeps the shared display list and a mark of how far it reaches. ClearSurface replaces the list
  // instead of emptying it, so the saved list outlives a clear.
  return State{m_image,       m_image_ratio, ScaleLeft(), ScaleTop(),          ScaleWidth(),
               ScaleHeight(), CurrentX(),    CurrentY(),  DrawWidth(),         ForeColor(),
               BackColor(),   m_blank,       m_display,   m_display->MarkNow()};
}

void PlotWidget::RestoreState(const State& state) {
  // The canvas is not pointed at the restored image here; the PrepareImage in the next draw or
  // paint does that.
  m_image = state.image;
  m_image_ratio = state.image_ratio;
  m_canvas.SetUserScale(state.left, state.top, state.width, state.height);
  m_canvas.MoveTo(state.x, state.y);
  m_canvas.SetDrawWidth(state.draw_width);
  m_canvas.SetForeColor(state.fore);
  m_canvas.SetBackColor(state.back);
  m_blank = state.blank;
  // The saved list is cut back to its mark, so anything added after the save is dropped. A state
  // without a list gets a new, empty one.
  m_display = state.display != nullptr ? state.display
                                       : std::make_shared<DisplayList>(state.back, m_drawing_limit);
  m_display->CutBackTo(state.display_mark);
  update();
}

// At ratio 2, a 400×300 widget's 800×600 image is smoothly scaled down to 400×300.
QImage PlotWidget::LogicalImage() const {
  const QImage image = FittedImage();
  if (image.isNull() || image.size() == size()) return image;
  return image.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QImage PlotWidget::ScreenImage() const {
  QImage image = FittedImage();
  // The ratio tag makes the copied image show at the widget's logical size while keeping every
  // device pixel.
  image.setDevicePixelRatio(devicePixelRatioF());
  return image;
}

bool PlotWidget::SavePicture(const QString& path, QString* error) const {
  // A one-plot picture, so saving one plot follows the same format rules as saving several.
  return PlotPicture({this}).Write(path, error);
}

void PlotWidget::CopyPicture() const { QGuiApplication::clipboard()->setImage(ScreenImage()); }

namespace {

// Puts the same bytes on the clipboard both as plain text and as tab-separated values. QClipboard
// takes ownership of the QMimeData.
void CopyTable(const std::string& tsv) {
  const QByteArray bytes(tsv.data(), static_cast<qsizetype>(tsv.size()));
  auto* mime = new QMimeData;
  mime->setText(QString::fromUtf8(bytes));
  mime->setData(QStringLiteral("text/tab-separated-values"), bytes);
  QGuiApplication::clipboard()->setMimeData(mime);
}

}  // namespace

void PlotWidget::CopyData() const {
  const std::string table = Data();
  if (!table.empty()) CopyTable(table);
}

void PlotWidget::ShowContextMenu(QPoint global_position) {
  // While a menu is open, another request is ignored. WA_DeleteOnClose deletes the menu when it
  // closes.
  if (m_menu != nullptr) return;
  auto* menu = new QMenu(this);
  menu->setObjectName(QStringLiteral("mnu_plot"));
  menu->setAttribute(Qt::WA_DeleteOnClose);
  m_menu = menu;
  menu->addAction(m_copy_picture);
  // Save picture is enabled only when some window up the chain lends a saver.
  m_save_picture->setEnabled(static_cast<bool>(PictureSaverOf(*this)));
  menu->addAction(m_save_picture);
  // The text is written only when the item is chosen: a right click to copy
  // the picture never waits for the numbers of a large run.
  QAction* copy_data = menu->addAction(QStringLiteral("Copy data"));
  copy_data->setObjectName(QStringLiteral("mnu_copydata"));
  copy_data->setEnabled(HasData());
  connect(copy_data, &QAction::triggered, this, [this] { CopyData(); });
  menu->popup(global_position);
}

void PlotWidget::contextMenuEvent(QContextMenuEvent* event) {
  // From the keyboard the menu opens at the plot, wherever the pointer is.
  ShowContextMenu(event->reason() == QContextMenuEvent::Keyboard ? mapToGlobal(QPoint(0, 0))
                                                                 : event->globalPos());
  event->accept();
}

void PlotWidget::keyPressEvent(QKeyEvent* event) {
  // Not every platform turns these keys into a context menu event.
  if (event->key() == Qt::Key_Menu ||
      (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier)) {
    ShowContextMenu(mapToGlobal(QPoint(0, 0)));
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

void PlotWidget::focusInEvent(QFocusEvent* event) {
  update();
  QWidget::focusInEvent(event);
}

void PlotWidget::focusOutEvent(QFocusEvent* event) {
  update();
  QWidget::focusOutEvent(event);
}

void PlotWidget::SetCrossCursor(bool on) {
  if (on) {
    setCursor(Qt::CrossCursor);
  } else {
    unsetCursor();
  }
}

// When the image is not ready, the exposed area is filled with the back colour.
void PlotWidget::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QRect r = event->rect();
  if (!PrepareImage()) {
    painter.fillRect(r, ToQColor(BackColor()));
  } else {
    // Maps the exposed logical rectangle onto device pixels: for an 800-pixel image on a 400-pixel
    // widget, fx = 2, so logical x 10 to 60 reads image x 20 to 120.
    const double fx = static_cast<double>(m_image.width()) / width();
    const double fy = static_cast<double>(m_image.height()) / height();
    painter.drawImage(QRectF(r), m_image,
                      QRectF(r.x() * fx, r.y() * fy, r.width() * fx, r.height() * fy));
  }
  // Over the screen only: the retained image and every saved picture stay as drawn.
  if (hasFocus()) {
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.backgroundColor = ToQColor(BackColor());
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
  }
}

void PlotWidget::resizeEvent(QResizeEvent* event) {
  // Refits the retained image at once, so draws made before the next paint land in an image of the
  // new size.
  PrepareImage();
  QWidget::resizeEvent(event);
}

void PlotWidget::mouseMoveEvent(QMouseEvent* event) {
  // Positions are reported in user units, not pixels.
  emit MouseMove(UserX(event->position().x()), UserY(event->position().y()));
}

void PlotWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) m_left_pressed = true;
  emit MouseDown(event->button(), UserX(event->position().x()), UserY(event->position().y()));
}

void PlotWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  // A click needs a left press on this widget and a release inside it; releasing outside cancels
  // it.
  const bool click = m_left_pressed && rect().contains(event->position().toPoint());
  m_left_pressed = false;
  if (click) emit Click();
}

double PlotWidget::UserX(double logical_x) const {
  // The inverse of ToLogicalPixels: with a width of 400, a ScaleLeft of 0 and a ScaleWidth of 100,
  // logical x 200 gives 50. max(1, width()) keeps a zero-width widget from dividing by zero.
  return ScaleLeft() + logical_x / std::max(1, width()) * ScaleWidth();
}

double PlotWidget::UserY(double logical_y) const {
  return ScaleTop() + logical_y / std::max(1, height()) * ScaleHeight();
}

}  // namespace maravel
