#include "plot/ui/plot_widget.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "plot/ui/plot_picture.h"
#include "plot/ui/thin_lines.h"
#include "support/every_kind_of_drawing.h"
#include "support/plot_widget_internals.h"

namespace maravel {

namespace {

constexpr QRgb kWhite = 0xffffffff;
constexpr QRgb kBlack = 0xff000000;

// 400 × 300 pixels over x 10 ... 210 and y 100 ... 250: two pixels to the unit,
// so user (x, y) lands on pixel (2 (x − 10), 2 (y − 100)).
class PlotWidgetTest : public ::testing::Test {
 protected:
  PlotWidgetTest() : w("pct_test") {
    w.resize(400, 300);
    w.SetUserScale(10, 100, 200, 150);
    w.ClearSurface();
  }

  QRgb At(int x, int y) const { return w.LogicalImage().pixel(x, y); }

  // Every pixel that is not the background, in reading order.
  std::vector<QPoint> Marked() const {
    const QImage image = w.LogicalImage();
    std::vector<QPoint> out;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        if (image.pixel(x, y) != kWhite) out.emplace_back(x, y);
      }
    }
    return out;
  }

  PlotWidget w;
};

TEST_F(PlotWidgetTest, LinesLandOnThePixelsOfTheUserScale) {
  struct Case {
    const char* name;
    double x1, y1, x2, y2;
    QRect covered;  // exactly the marked pixels, both ends included
  };
  const Case cases[] = {
      // y = 125 is 25 units below the top: row 50, not row 250 as if y grew upwards.
      {"horizontal", 60, 125, 110, 125, QRect(100, 50, 101, 1)},
      {"vertical", 60, 150, 60, 200, QRect(100, 100, 1, 101)},
      {"backwards", 110, 200, 60, 200, QRect(100, 200, 101, 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    w.ClearSurface();
    w.DrawLine(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(w.CurrentX(), c.x2);
    EXPECT_EQ(w.CurrentY(), c.y2);
    std::vector<QPoint> expected;
    for (int y = c.covered.top(); y <= c.covered.bottom(); ++y) {
      for (int x = c.covered.left(); x <= c.covered.right(); ++x) expected.emplace_back(x, y);
    }
    EXPECT_EQ(Marked(), expected);
    EXPECT_EQ(At(c.covered.left(), c.covered.top()), kBlack);
  }
  w.ClearSurface();
  w.DrawLine(20, 110, 40, 130);
  const std::vector<QPoint> marked = Marked();
  EXPECT_EQ(marked.size(), 41u);
  // The diagonal runs corner to corner, one pixel per row.
  for (int i = 20; i <= 60; ++i) EXPECT_EQ(At(i, i), kBlack) << i;
}

TEST_F(PlotWidgetTest, WideLinesAreAsThickAsTheDrawWidthAcrossTheirDirection) {
  // The widest goes through Qt's stroker rather than one-pixel passes.
  for (int width : {2, 3, 5}) {
    SCOPED_TRACE(width);
    w.ClearSurface();
    w.SetDrawWidth(width);
    w.DrawLine(60, 125, 110, 125);  // row 50
    w.MoveTo(60, 125);
    const PlotPoint down[] = {{60, 200}};
    w.DrawPolyline(down);  // column 100, rows 50 ... 200
    const QImage image = w.LogicalImage();
    auto across = [&](int i, int centre) {
      return i >= centre - width / 2 && i < centre - width / 2 + width;
    };
    for (int i = 30; i <= 70; ++i) {
      EXPECT_EQ(image.pixel(150, i) == kBlack, across(i, 50)) << "row " << i;
    }
    for (int i = 80; i <= 120; ++i) {
      EXPECT_EQ(image.pixel(i, 120) == kBlack, across(i, 100)) << "column " << i;
    }
  }
}

TEST_F(PlotWidgetTest, PolylineStartsAtTheCurrentPositionInItsOwnColour) {
  w.MoveTo(20, 110);  // pixel (20, 20)
  const PlotPoint corner[] = {{60, 110}, {60, 130}};
  w.DrawPolyline(corner, Rgb{0, 0, 255});
  EXPECT_EQ(At(20, 20), qRgb(0, 0, 255));
  EXPECT_EQ(At(100, 20), qRgb(0, 0, 255));
  EXPECT_EQ(At(100, 59), qRgb(0, 0, 255));
  EXPECT_EQ(At(60, 40), kWhite);
  EXPECT_EQ(w.CurrentX(), 60);
  EXPECT_EQ(w.CurrentY(), 130);
  EXPECT_EQ(w.ForeColor(), (Rgb{0, 0, 0}));
}

TEST_F(PlotWidgetTest, PointsOutsideTheScaleAreClipped) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    double x, y;
    bool draws_row_50;  // the part from (60, 125) to the right edge shows
  };
  const Case cases[] = {
      {"just beyond the right", 260, 125, true},
      {"far right", 1e12, 125, true},
      {"near the limit of double", 1e308, 125, true},
      {"infinite", inf, 125, false},
      {"not a number", nan, nan, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    w.ClearSurface();
    w.MoveTo(60, 125);
    w.DrawLineTo(c.x, c.y);
    EXPECT_TRUE(w.CurrentX() == c.x || (std::isnan(c.x) && std::isnan(w.CurrentX())));
    const QImage image = w.LogicalImage();
    for (int x = 0; x < 400; ++x) {
      ASSERT_EQ(image.pixel(x, 50), c.draws_row_50 && x >= 100 ? kBlack : kWhite) << x;
    }

    // The rest must neither fail nor hide that a far polyline still crosses the
    // picture through (60, 200), pixel (100, 200).
    const PlotPoint far_path[] = {{-1e9, -1e9}, {60, 200}, {1e9, 1e15}};
    w.DrawPolyline(far_path);
    w.DrawPoint(c.x, c.y);
    w.DrawBox(-1e9, c.y, c.x, 1e9);
    w.DrawCircle(c.x, c.y, 1e6);
    EXPECT_EQ(At(100, 200), kBlack);
  }
  // A huge circle whose outline crosses the picture shows that crossing.
  w.ClearSurface();
  w.DrawCircle(110 - 1e7, 175, 1e7 + 50);  // passes through user x = 160: pixel column 300
  EXPECT_LT(qGray(At(300, 150)), 64);
  EXPECT_EQ(At(302, 150), kWhite);
}

TEST_F(PlotWidgetTest, CirclesAreRoundOnScreenWithTheRadiusInHorizontalUnits) {
  w.SetUserScale(0, 0, 100, 100);  // 4 pixels to the unit across, 3 down
  w.DrawCircle(50, 50, 10);        // 40 pixels each way from pixel (200, 150)
  auto dark = [&](int x, int y) { return qGray(At(x, y)) < 160; };
  EXPECT_TRUE(dark(240, 150));
  EXPECT_TRUE(dark(160, 150));
  EXPECT_TRUE(dark(200, 190));
  EXPECT_TRUE(dark(200, 110));
  EXPECT_FALSE(dark(200, 180));  // where a circle stretched like the scale would run
  EXPECT_FALSE(dark(200, 150));
}

TEST_F(PlotWidgetTest, FillBoxFillsBothCornerPixelsAndWhatLiesBetween) {
  w.FillBox(110, 175, 60, 125, Rgb{255, 0, 0});  // pixels (200, 150) and (100, 50)
  const QImage image = w.LogicalImage();
  for (int y = 0; y < 300; ++y) {
    for (int x = 0; x < 400; ++x) {
      const bool inside = x >= 100 && x <= 200 && y >= 50 && y <= 150;
      ASSERT_EQ(image.pixel(x, y), inside ? qRgb(255, 0, 0) : kWhite) << x << "," << y;
    }
  }
  EXPECT_EQ(w.CurrentX(), 60);
  EXPECT_EQ(w.CurrentY(), 125);
  // A box far larger than the picture covers all of it.
  w.FillBox(-1e300, -1e300, 1e300, 1e300, Rgb{0, 128, 0});
  EXPECT_EQ(At(0, 0), qRgb(0, 128, 0));
  EXPECT_EQ(At(399, 299), qRgb(0, 128, 0));
}

TEST_F(PlotWidgetTest, DrawPointIsARoundDotAsWideAsTheDrawWidth) {
  w.DrawPoint(60, 125);  // width 1: pixel (100, 50) alone
  EXPECT_EQ(Marked(), std::vector<QPoint>{QPoint(100, 50)});

  w.ClearSurface();
  w.SetDrawWidth(3);
  w.DrawPoint(60, 125, Rgb{0, 0, 0});
  EXPECT_EQ(w.CurrentX(), 60);
  for (const QPoint& p :
       {QPoint(100, 50), QPoint(99, 50), QPoint(101, 50), QPoint(100, 49), QPoint(100, 51)}) {
    EXPECT_LT(qGray(At(p.x(), p.y())), 64) << p.x() << "," << p.y();
  }
  // Rounded: the corners of its 3 × 3 square are lighter than its middle row.
  EXPECT_GT(qGray(At(99, 49)), qGray(At(99, 50)));
  for (const QPoint& p : Marked()) {
    EXPECT_LE(std::abs(p.x() - 100), 1);
    EXPECT_LE(std::abs(p.y() - 50), 1);
  }
}

TEST_F(PlotWidgetTest, PrintTextStartsAtTheCurrentPositionAndMovesToTheNextLine) {
  w.SetUserScale(-1, 0, 2, 1);
  w.MoveTo(0, 0.5);  // pixel (200, 150)
  w.PrintText("Wj");
  const double line = QFontMetricsF(w.font(), &w).lineSpacing();
  EXPECT_EQ(w.CurrentX(), -1);
  EXPECT_DOUBLE_EQ(w.CurrentY(), 0.5 + line / 300);
  const std::vector<QPoint> marked = Marked();
  ASSERT_FALSE(marked.empty());
  for (const QPoint& p : marked) {
    EXPECT_GE(p.x(), 200);
    EXPECT_GE(p.y(), 150);
    EXPECT_LT(p.y(), 150 + line + 1);
  }

  w.MoveTo(0, 0);
  w.PrintText("a\nb");
  EXPECT_DOUBLE_EQ(w.CurrentY(), 2 * line / 300);
}

TEST_F(PlotWidgetTest, ClearedSurfaceSavesAsABitmapOfTheBackgroundOnly) {
  w.resize(453, 421);
  w.DrawLine(10, 100, 210, 250);
  w.SetBackColor(Rgb{0, 128, 128});
  w.ClearSurface();
  EXPECT_EQ(w.CurrentX(), 0);
  EXPECT_EQ(w.CurrentY(), 0);

  QTemporaryDir dir;
  const QString path = dir.filePath("plot.bmp");
  QString error;
  ASSERT_TRUE(w.SavePicture(path, &error)) << error.toStdString();
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.read(2), QByteArray("BM"));
  file.close();
  const QImage saved(path, "BMP");
  ASSERT_EQ(saved.size(), QSize(453, 421));
  for (int y = 0; y < saved.height(); ++y) {
    for (int x = 0; x < saved.width(); ++x) ASSERT_EQ(saved.pixel(x, y), qRgb(0, 128, 128));
  }
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"plot.bmp"});
}

TEST_F(PlotWidgetTest, SavingWhereNoFileCanBeWrittenFailsAndLeavesNothing) {
  QTemporaryDir dir;
  ASSERT_TRUE(QDir(dir.path()).mkdir("taken.bmp"));
  const QString paths[] = {dir.filePath("missing/plot.bmp"), dir.filePath("taken.bmp"), QString()};
  for (const QString& path : paths) {
    SCOPED_TRACE(path.toStdString());
    QString error;
    EXPECT_FALSE(w.SavePicture(path, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"taken.bmp"});
  }
}

TEST_F(PlotWidgetTest, MouseEventsReportUserCoordinates) {
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  QSignalSpy moves(&w, &PlotWidget::MouseMove);
  QSignalSpy downs(&w, &PlotWidget::MouseDown);
  QSignalSpy clicks(&w, &PlotWidget::Click);

  QTest::mouseMove(&w, QPoint(100, 60));
  ASSERT_EQ(moves.size(), 1);
  EXPECT_DOUBLE_EQ(moves[0][0].toDouble(), 60);
  EXPECT_DOUBLE_EQ(moves[0][1].toDouble(), 130);

  QTest::mousePress(&w, Qt::RightButton, {}, QPoint(200, 150));
  QTest::mouseRelease(&w, Qt::RightButton, {}, QPoint(200, 150));
  QTest::mousePress(&w, Qt::LeftButton, {}, QPoint(0, 300 - 1));
  QTest::mouseRelease(&w, Qt::LeftButton, {}, QPoint(0, 300 - 1));
  ASSERT_EQ(downs.size(), 2);
  EXPECT_EQ(downs[0][0].value<Qt::MouseButton>(), Qt::RightButton);
  EXPECT_DOUBLE_EQ(downs[0][1].toDouble(), 110);
  EXPECT_DOUBLE_EQ(downs[0][2].toDouble(), 175);
  EXPECT_EQ(downs[1][0].value<Qt::MouseButton>(), Qt::LeftButton);
  EXPECT_DOUBLE_EQ(downs[1][1].toDouble(), 10);
  EXPECT_DOUBLE_EQ(downs[1][2].toDouble(), 249.5);
  EXPECT_EQ(clicks.size(), 1);  // the left button only

  // Dragged off the surface, the pointer still reports, beyond the scale.
  moves.clear();
  QTest::mousePress(&w, Qt::LeftButton, {}, QPoint(200, 150));
  QTest::mouseMove(&w, QPoint(500, 360));
  ASSERT_FALSE(moves.isEmpty());
  EXPECT_DOUBLE_EQ(moves.back()[0].toDouble(), 260);
  EXPECT_DOUBLE_EQ(moves.back()[1].toDouble(), 280);
  QTest::mouseRelease(&w, Qt::LeftButton, {}, QPoint(500, 360));
  EXPECT_EQ(clicks.size(), 1);  // released off the surface: no click
}

TEST_F(PlotWidgetTest, ToolTipOnShowFollowsTheReadOut) {
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  QTest::mouseMove(&w, QPoint(100, 60));
  ASSERT_TRUE(w.underMouse());
  w.SetToolTip("0.5");
  EXPECT_EQ(w.toolTip(), QString("0.5"));
  QToolTip::showText(w.mapToGlobal(QPoint(100, 60)), w.toolTip(), &w);
  ASSERT_TRUE(QToolTip::isVisible());
  w.SetToolTip("Out of graph boundaries");
  EXPECT_EQ(QToolTip::text(), QString("Out of graph boundaries"));
  w.SetToolTip("");
  EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000));
}

TEST_F(PlotWidgetTest, DrawingSurvivesHidingShowingAndResizing) {
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  w.DrawLine(60, 125, 110, 125);
  w.SetSurfaceVisible(false);
  EXPECT_FALSE(w.IsSurfaceVisible());
  w.SetSurfaceVisible(true);
  EXPECT_TRUE(w.IsSurfaceVisible());
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  const QImage shown = w.grab().toImage();
  const qreal ratio = shown.devicePixelRatio();
  EXPECT_EQ(shown.pixelColor((QPointF(150, 50) * ratio).toPoint()), QColor(Qt::black));
  EXPECT_EQ(shown.pixelColor((QPointF(150, 60) * ratio).toPoint()), QColor(Qt::white));

  w.SetBackColor(Rgb{255, 255, 0});  // shows where the surface grew
  w.resize(500, 200);
  EXPECT_EQ(At(150, 50), kBlack);
  EXPECT_EQ(At(450, 50), qRgb(255, 255, 0));
  EXPECT_EQ(w.LogicalImage().size(), QSize(500, 200));
}

// The image writer must put thin lines exactly where QPainter does.

// Where the first two images differ, for the failure message.
std::string FirstDifference(const QImage& a, const QImage& b) {
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      if (a.pixel(x, y) != b.pixel(x, y)) {
        return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + "): painter " +
               std::to_string(a.pixel(x, y) & 0xffffff) + ", writer " +
               std::to_string(b.pixel(x, y) & 0xffffff);
      }
    }
  }
  return "none";
}

struct ThinPath {
  std::string name;
  std::vector<QPointF> points;
};

// Polylines in device pixels on a 61 × 47 image, of every kind the widget
// hands on: each direction and slope, steps shorter than a pixel, ends on
// pixel edges and centres, turns, and runs that leave and re-enter the image.
std::vector<ThinPath> ThinPaths() {
  std::vector<ThinPath> paths = {
      {"horizontal", {{3, 5}, {40, 5}}},
      {"horizontal backwards", {{40.5, 9.5}, {3.5, 9.5}}},
      {"vertical", {{7, 2}, {7, 40}}},
      {"vertical upwards", {{7.25, 40.75}, {7.25, 2.25}}},
      {"diagonal", {{2, 2}, {30, 30}}},
      {"antidiagonal", {{30, 2}, {2, 30}}},
      {"steep", {{10.3, 1.2}, {14.8, 44.6}}},
      {"shallow", {{1.1, 20.7}, {58.4, 24.1}}},
      {"zero length", {{12, 12}, {12, 12}}},
      {"zero length off centre", {{12.6, 12.3}, {12.6, 12.3}}},
      {"repeated points", {{5, 5}, {5, 5}, {20, 5}, {20, 5}, {20, 30}}},
      {"tiny steps", {{5, 5}, {5.01, 5.2}, {5.02, 5.4}, {5.2, 5.9}, {5.9, 6.1}, {6.3, 7.7}}},
      {"back and forth", {{5, 20}, {30, 20}, {10, 20}, {10, 40}, {10, 25}}},
      {"zigzag", {{1, 1}, {3, 2}, {5, 1}, {7, 3}, {9, 1}, {9, 4}, {6, 6}, {6, 3}}},
      {"crossing the left edge", {{-3.5, 10}, {20, 14.2}}},
      {"crossing every edge", {{-5, -5}, {66, 10}, {30, 52}, {-4, 30}, {30, -3}}},
      {"along the edges", {{0, 0}, {60, 0}, {60, 46}, {0, 46}, {0, 0}}},
      {"just outside", {{-1, -1}, {61, -1}, {61.9, 47.9}, {-0.9, 47}}},
      {"outside, crossing a corner", {{-6, 3}, {3, -6}}},
      {"entirely outside", {{-6, -6}, {70, -4}}},
      {"half pixels", {{0.5, 0.5}, {10.5, 3.5}, {11.5, 20.5}, {1.5, 21.5}}},
      {"ends just short of pixel edges",
       {{3.999, 4.001}, {20.001, 7.999}, {20.0005, 30.4999}, {19.5, 30.5}}},
  };
  std::uint64_t state = 2024;
  auto next = [&] {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(state >> 11) / 9007199254740992.0;
  };
  for (int i = 0; i < 250; ++i) {
    ThinPath path{"random " + std::to_string(i), {}};
    const int kind = i % 5;
    QPointF p(next() * 61, next() * 47);
    for (int j = 0; j < 40; ++j) {
      path.points.push_back(p);
      if (kind == 0) {  // a drifting frequency: whole steps of a pixel or less
        p += QPointF(next() < 0.8 ? 1 : 0.25, next() < 0.5 ? -1 : 1);
      } else if (kind == 1) {  // many generations to a pixel, on a scaled screen too
        const double scale = i % 2 == 0 ? 1 : 2;
        p += QPointF(0.151 * scale, (next() < 0.5 ? -1 : 1) * scale);
      } else if (kind == 2) {  // fractional steps of any direction
        p += QPointF(next() * 6 - 3, next() * 6 - 3);
      } else if (kind == 3) {  // steps shorter than a pixel
        p += QPointF(next() * 1.4 - 0.7, next() * 1.4 - 0.7);
      } else {  // far jumps across and out of the image
        p = QPointF(next() * 90 - 15, next() * 70 - 12);
      }
    }
    paths.push_back(std::move(path));
  }
  return paths;
}

TEST(ThinLinesTest, ImageWriterCoversExactlyThePixelsOfQPainter) {
  const QRgb colour = qRgb(20, 90, 200);
  for (const ThinPath& path : ThinPaths()) {
    for (int passes = 1; passes <= 4; ++passes) {
      // Ratio 2 moves the mapped points by whole and half pixels.
      for (double shift : {0.0, 0.5, -1.0}) {
        SCOPED_TRACE(path.name + ", " + std::to_string(passes) + " passes, shift " +
                     std::to_string(shift));
        std::vector<QPointF> points = path.points;
        for (QPointF& p : points) p += QPointF(shift, shift);
        const std::vector<QPointF> given = points;
        QImage painted(61, 47, QImage::Format_RGB32);
        painted.fill(Qt::white);
        QImage written = painted;
        {
          QPainter painter(&painted);
          painter.setPen(QPen(QColor(colour), 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
          thin_lines::PainterLines sink(painter);
          thin_lines::DrawThick(sink, points.data(), points.size(), passes);
        }
        thin_lines::ImageLines sink(written, colour);
        thin_lines::DrawThick(sink, points.data(), points.size(), passes);
        ASSERT_EQ(points, given);
        ASSERT_TRUE(painted == written) << FirstDifference(painted, written);
      }
    }
  }
}

TEST(ThinLinesTest, APointThatIsNoNumberBreaksTheLine) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const QRgb colour = qRgb(20, 90, 200);
  for (int passes = 1; passes <= 3; ++passes) {
    SCOPED_TRACE(passes);
    QImage image(61, 47, QImage::Format_RGB32);
    image.fill(Qt::white);
    std::vector<QPointF> points = {{3, 5},   {20, 5},   {nan, 5},   {30, 20},
                                   {50, 20}, {55, inf}, {nan, nan}, {10, 40}};
    thin_lines::ImageLines sink(image, colour);
    thin_lines::DrawThick(sink, points.data(), points.size(), passes);
    EXPECT_EQ(image.pixel(10, 5), colour);
    EXPECT_EQ(image.pixel(40, 20), colour);
    // Nothing joins the pieces across the points that are no numbers.
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        const bool first =
            y >= 5 - passes && y <= 5 + passes && x >= 2 - passes && x <= 21 + passes;
        const bool second =
            y >= 20 - passes && y <= 20 + passes && x >= 29 - passes && x <= 51 + passes;
        if (!first && !second) {
          ASSERT_EQ(image.pixel(x, y), qRgb(255, 255, 255)) << x << "," << y;
        }
      }
    }
  }
}

// Polylines of every kind the widget must cope with: turns, far-off points,
// points that are no number, steps shorter than a pixel.
std::vector<std::vector<PlotPoint>> OddPolylines() {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  return {
      {{60, 125}, {110, 125}, {110, 200}, {20, 110}, {21, 180}, {200, 181}},
      {{-1e9, -1e9}, {60, 200}, {1e9, 1e15}, {1e308, 125}, {60, 125}},
      {{60, 125}, {inf, 125}, {70, 130}, {nan, nan}, {80, 140}, {80.2, 140.1}},
      {{9.9, 99.9}, {210.1, 250.1}, {210.1, 99.9}, {9.9, 250.1}},
      {{30, 130}, {30, 130}, {30.1, 130.05}, {31, 129}},
  };
}

TEST_F(PlotWidgetTest, ThinLinesMatchQPainterWhateverTheirWidthAndReach) {
  const std::vector<std::vector<PlotPoint>> polylines = OddPolylines();
  // 1, 2 and 3 pixels go to one-pixel passes, 5 to Qt's stroker on both sides.
  // Run with QT_SCALE_FACTOR=2 this compares the passes of a scaled screen.
  for (int width : {1, 2, 3, 5}) {
    SCOPED_TRACE(width);
    QImage images[2];
    for (bool painter : {true, false}) {
      PlotWidgetInternals::UsePainterForThinLines(w, painter);
      w.ClearSurface();
      w.SetDrawWidth(width);
      for (const auto& line : polylines) {
        w.MoveTo(line.front().x, line.front().y);
        w.DrawPolyline(std::span(line).subspan(1));
        w.DrawLine(line.front().x, line.front().y, line.back().x, line.back().y, Rgb{255, 0, 0});
      }
      images[painter ? 0 : 1] = w.LogicalImage();
    }
    EXPECT_NE(images[0].pixel(100, 50), kWhite);
    ASSERT_TRUE(images[0] == images[1]) << FirstDifference(images[0], images[1]);
  }
}

// Drawn again from its display list at the screen's own resolution, a plot
// gives its retained image back pixel for pixel: every operation is kept with
// its colour, width, font and place, far-off points included.
TEST_F(PlotWidgetTest, TheDisplayListDrawsTheRetainedImageAgain) {
  DrawEveryKind(w);
  w.SetUserScale(10, 100, 200, 150);
  for (int width : {1, 2, 5}) {
    w.SetDrawWidth(width);
    for (const auto& line : OddPolylines()) {
      w.MoveTo(line.front().x, line.front().y);
      w.DrawPolyline(std::span(line).subspan(1), Rgb{0, 0, 200});
    }
  }
  w.SetForeColor(Rgb{200, 0, 0});
  w.MoveTo(150, 200);
  w.PrintText("two\nlines");
  const QImage screen = w.ScreenImage().convertToFormat(QImage::Format_RGB32);
  const int ratio = qRound(screen.devicePixelRatio());
  const QImage again = RedrawnImage(w, ratio);
  ASSERT_EQ(again.size(), screen.size());
  EXPECT_TRUE(again == screen) << FirstDifference(screen, again);
  // At 4× it is drawn anew, not blown up: the thin line at y = 20 (logical
  // pixel 40) stays one logical pixel thick.
  const QImage fine = RedrawnImage(w, 4);
  ASSERT_EQ(fine.size(), w.size() * 4);
  EXPECT_EQ(fine.pixelColor(400, 160), QColor(Qt::black));
  EXPECT_EQ(fine.pixelColor(400, 163), QColor(Qt::black));
  EXPECT_EQ(fine.pixelColor(400, 164), QColor(Qt::white));
  EXPECT_EQ(fine.pixelColor(400, 159), QColor(Qt::white));
}

// A stopped run puts the drawing back as it was; clearing starts a new one.
TEST_F(PlotWidgetTest, TheDisplayListGoesWithTheSavedState) {
  w.DrawLine(20, 110, 200, 110, Rgb{0, 0, 255});
  const QImage before = RedrawnImage(w, 1);
  const PlotWidget::State state = w.SaveState();
  w.DrawLine(20, 120, 200, 120, Rgb{255, 0, 0});
  EXPECT_FALSE(RedrawnImage(w, 1) == before);
  w.RestoreState(state);
  EXPECT_TRUE(RedrawnImage(w, 1) == before);

  w.ClearSurface();
  EXPECT_TRUE(w.Drawing().Empty());
  w.DrawLine(20, 130, 200, 130);
  w.RestoreState(state);
  EXPECT_TRUE(RedrawnImage(w, 1) == before);
  EXPECT_TRUE(RedrawnImage(w, 1) == w.LogicalImage());
}

// Past its limit the list stops growing and says so; the screen is not
// affected, and clearing or going back to a state before makes it whole again.
TEST_F(PlotWidgetTest, ADrawingTooLargeToKeepIsToldNotLost) {
  PlotWidgetInternals::LimitDrawing(w, 4096);
  w.ClearSurface();
  w.DrawLine(20, 110, 200, 110);
  const PlotWidget::State state = w.SaveState();
  std::vector<PlotPoint> many;
  for (int i = 0; i < 1000; ++i) many.push_back({20 + i * 0.15, 130.0 + (i % 2)});
  w.MoveTo(20, 130);
  w.DrawPolyline(many);
  EXPECT_FALSE(w.Drawing().Complete());
  EXPECT_LE(w.Drawing().Bytes(), 4096u);
  EXPECT_TRUE(RedrawnImage(w, 2).isNull());
  w.DrawLine(20, 140, 200, 140);  // still on screen, still not kept
  EXPECT_EQ(At(100, 80), kBlack);
  EXPECT_FALSE(w.Drawing().Complete());

  w.RestoreState(state);
  EXPECT_TRUE(w.Drawing().Complete());
  EXPECT_FALSE(RedrawnImage(w, 2).isNull());
  w.DrawPolyline(many);
  w.ClearSurface();
  EXPECT_TRUE(w.Drawing().Complete());
}

// The menu of a plot, once opened, or null.
QMenu* PlotMenu(PlotWidget& w) { return w.findChild<QMenu*>(QStringLiteral("mnu_plot")); }

// As a right click at `at` asks for the menu.
void RightClick(PlotWidget& w, QPoint at = QPoint(5, 5)) {
  QContextMenuEvent click(QContextMenuEvent::Mouse, at, w.mapToGlobal(at));
  QApplication::sendEvent(&w, &click);
}

void CloseMenu(PlotWidget& w) {
  if (QMenu* menu = PlotMenu(w)) menu->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QAction* MenuItem(PlotWidget& w, const char* name) {
  QMenu* menu = PlotMenu(w);
  if (menu == nullptr) return nullptr;
  for (QAction* a : menu->actions()) {
    if (a->objectName() == QLatin1String(name)) return a;
  }
  return nullptr;
}

TEST_F(PlotWidgetTest, ARightClickOpensTheMenuOfThePlot) {
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  RightClick(w, QPoint(30, 40));
  QMenu* menu = PlotMenu(w);
  ASSERT_NE(menu, nullptr);
  QStringList items;
  for (QAction* a : menu->actions()) items << a->text();
  EXPECT_EQ(items, QStringList({"Copy picture", "Save picture\u2026", "Copy data"}));
  EXPECT_EQ(MenuItem(w, "mnu_copypicture")->shortcut(), QKeySequence(QKeySequence::Copy));
  // No window lends the plot a way to save it, and it has no data yet.
  EXPECT_TRUE(MenuItem(w, "mnu_copypicture")->isEnabled());
  EXPECT_FALSE(MenuItem(w, "mnu_savepicture")->isEnabled());
  EXPECT_FALSE(MenuItem(w, "mnu_copydata")->isEnabled());
  // One menu at a time.
  RightClick(w);
  EXPECT_EQ(w.findChildren<QMenu*>().size(), 1);
  CloseMenu(w);
  EXPECT_EQ(PlotMenu(w), nullptr);
}

TEST_F(PlotWidgetTest, CopyDataPutsTheSeriesOnTheClipboardAsTabSeparatedText) {
  const std::string table = "generation\tp\n0\t0.5\n1\t0.52\n";
  int built = 0;
  w.SetDataSource(
      [&] {
        ++built;
        return table;
      },
      [] { return true; });
  RightClick(w);
  QAction* copy = MenuItem(w, "mnu_copydata");
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->isEnabled());
  // Opening the menu does not write the text of a run, however large.
  EXPECT_EQ(built, 0);
  copy->trigger();
  CloseMenu(w);
  EXPECT_EQ(built, 1);
  const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->text().toStdString(), table);
  EXPECT_EQ(copied->data("text/tab-separated-values").toStdString(), table);
  // A source with nothing to give yet leaves the item disabled, told by its
  // check or, without one, by its empty text.
  w.SetDataSource([] { return std::string("x\n1\n"); }, [] { return false; });
  RightClick(w);
  EXPECT_FALSE(MenuItem(w, "mnu_copydata")->isEnabled());
  CloseMenu(w);
  w.SetDataSource([] { return std::string(); });
  RightClick(w);
  EXPECT_FALSE(MenuItem(w, "mnu_copydata")->isEnabled());
  CloseMenu(w);
}

TEST_F(PlotWidgetTest, SavePictureOfTheMenuGoesThroughTheWindowsHook) {
  QWidget window;
  w.setParent(&window);
  PlotWidget* saved = nullptr;
  SetPictureSaver(window, [&](PlotWidget& plot) { saved = &plot; });
  RightClick(w);
  QAction* save = MenuItem(w, "mnu_savepicture");
  ASSERT_NE(save, nullptr);
  EXPECT_TRUE(save->isEnabled());
  save->trigger();
  CloseMenu(w);
  EXPECT_EQ(saved, &w);
  w.setParent(nullptr);
}

// Tab reaches the plot; then Ctrl+C copies its picture at the screen's pixel
// ratio and the Menu key opens its menu at the plot. The focus shows in a
// frame on the screen only.
TEST_F(PlotWidgetTest, FromTheKeyboardTabCtrlCAndTheMenuKeyReachThePlot) {
  QWidget window;
  auto* box = new QLineEdit(&window);
  w.setParent(&window);
  w.move(0, 30);
  window.resize(400, 330);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  EXPECT_EQ(w.focusPolicy(), Qt::TabFocus);
  w.DrawLine(60, 125, 110, 125);
  const QImage saved = w.LogicalImage();
  box->setFocus();
  QTest::keyClick(box, Qt::Key_Tab);
  ASSERT_TRUE(w.hasFocus());

  QGuiApplication::clipboard()->clear();
  QTest::keyClick(&w, Qt::Key_C, Qt::ControlModifier);
  const QImage copied = QGuiApplication::clipboard()->image();
  const QImage screen = w.ScreenImage();
  EXPECT_EQ(copied.size(), screen.size());
  EXPECT_EQ(copied.convertToFormat(QImage::Format_RGB32),
            screen.convertToFormat(QImage::Format_RGB32));

  const QImage shown = w.grab().toImage();
  EXPECT_NE(shown.pixelColor(0, 0), QColor(Qt::white));
  EXPECT_TRUE(w.LogicalImage() == saved);

  QTest::keyClick(&w, Qt::Key_Menu);
  QMenu* menu = PlotMenu(w);
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->geometry().contains(w.mapToGlobal(QPoint(1, 1))));
  CloseMenu(w);
  w.setParent(nullptr);
}

TEST(PlotWidgetLocaleTest, DecimalSeparatorFollowsTheLocale) {
  PlotWidget w("pct_locale");
  const QLocale saved;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  EXPECT_EQ(w.DecimalSeparator(), ',');
  QLocale::setDefault(QLocale::c());
  EXPECT_EQ(w.DecimalSeparator(), '.');
  QLocale::setDefault(saved);
}

}  // namespace
}  // namespace maravel
