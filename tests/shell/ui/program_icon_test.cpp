#include "shell/ui/program_icon.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <functional>

#include "support/app_harness.h"

namespace maravel {
namespace {

bool IsSky(QColor c) { return c.blue() > c.red() + 40 && c.red() < 70; }
bool IsRed(QColor c) { return c.red() > 200 && c.green() < 140 && c.blue() < 140; }
bool IsAmber(QColor c) { return c.red() > 200 && c.green() > 150 && c.blue() < 110; }
bool IsLightGrey(QColor c) { return c.red() > 190 && c.green() > 190 && c.blue() > 190; }

int CountPixels(const QImage& image, const std::function<bool(QColor)>& is) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.alpha() == 255 && is(c)) ++count;
    }
  }
  return count;
}

TEST(ProgramIconTest, EverySizeShowsTheSplashEmblemOnItsSky) {
  for (int size : kProgramIconSizes) {
    SCOPED_TRACE(size);
    const QImage icon = ProgramIconImage(size);
    ASSERT_EQ(icon.size(), QSize(size, size));
    // The rounded tile leaves its corners see-through.
    EXPECT_LT(icon.pixelColor(0, 0).alpha(), 128);
    EXPECT_TRUE(IsSky(icon.pixelColor(size / 2, size / 10)));
    // The population sits at the centre, on top of the parabola.
    EXPECT_TRUE(IsRed(icon.pixelColor(size / 2, size / 2)));
    // Lines of each colour stay visible down to the smallest size.
    const int area = size * size;
    EXPECT_GT(CountPixels(icon, IsSky), area / 4);
    EXPECT_GT(CountPixels(icon, IsAmber), area / 100);
    EXPECT_GT(CountPixels(icon, IsLightGrey), area / 100);
  }
}

TEST(ProgramIconTest, LargeIconPutsTheTriangleApexAboveTheParabola) {
  const QImage icon = ProgramIconImage(256);
  // The apex of the triangle, then the parabola's lowest point between it and the dot.
  EXPECT_TRUE(IsLightGrey(icon.pixelColor(128, 53)));
  EXPECT_TRUE(IsSky(icon.pixelColor(128, 90)));
  EXPECT_TRUE(IsRed(icon.pixelColor(128, 128)));
  EXPECT_TRUE(IsAmber(icon.pixelColor(70, 157)));
}

TEST(ProgramIconTest, WindowsAndTaskBarCarryTheIcon) {
  InstallProgramIcon();
  AppHarness app;
  const QIcon icon = app.window.windowIcon();
  ASSERT_FALSE(icon.isNull());
  for (int size : kProgramIconSizes) {
    EXPECT_TRUE(icon.availableSizes().contains(QSize(size, size))) << size;
  }
  EXPECT_EQ(icon.pixmap(48).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
            ProgramIconImage(48));
  EXPECT_EQ(QGuiApplication::desktopFileName(), "maravel");
}

}  // namespace
}  // namespace maravel
