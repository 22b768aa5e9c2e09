/*
 * Gives the benchmarks a PlotSurface that discards every drawing call. Width and height from
 * SetUserScale are the only state kept. Getters return fixed values (origin 0, draw width 1,
 * default colours, always visible), so drawing routines that query the surface still run their
 * full logic.
 */
#pragma once

#include <benchmark/benchmark.h>

#include "common/plot_surface.h"

namespace maravel {

// Takes every drawing call and keeps nothing, so that a benchmark times the
// model alone. It keeps the user scale, which some drawing routines read back.
class NullSurface : public PlotSurface {
 public:
  // Left and top are dropped; ScaleLeft and ScaleTop report 0 whatever was set.
  void SetUserScale(double, double, double width, double height) override {
    m_width = width;
    m_height = height;
  }
  double ScaleLeft() const override { return 0; }
  double ScaleTop() const override { return 0; }
  double ScaleWidth() const override { return m_width; }
  double ScaleHeight() const override { return m_height; }
  void ClearSurface() override {}
  void DrawLine(double, double, double, double, Color) override {}
  void DrawLineTo(double, double, Color) override {}
  // Passing the data to DoNotOptimize keeps the compiler from removing the work that built the
  // points.
  void DrawPolyline(std::span<const PlotPoint> points, Color) override {
    benchmark::DoNotOptimize(points.data());
  }
  void DrawBox(double, double, double, double, Color) override {}
  void FillBox(double, double, double, double, Color) override {}
  // Coordinates are consumed in the same way, so the computation of every dot still counts.
  void DrawPoint(double x, double y, Color) override {
    benchmark::DoNotOptimize(x);
    benchmark::DoNotOptimize(y);
  }
  void DrawCircle(double, double, double, Color) override {}
  void MoveTo(double, double) override {}
  double CurrentX() const override { return 0; }
  double CurrentY() const override { return 0; }
  void PrintText(std::string_view) override {}
  void SetDrawWidth(int) override {}
  int DrawWidth() const override { return 1; }
  void SetForeColor(Rgb) override {}
  Rgb ForeColor() const override { return {}; }
  void SetBackColor(Rgb) override {}
  Rgb BackColor() const override { return {}; }
  void SetToolTip(std::string_view) override {}
  void SetSurfaceVisible(bool) override {}
  bool IsSurfaceVisible() const override { return true; }

 private:
  // Until SetUserScale is called, the scale reads 1 by 1.
  double m_width = 1;
  double m_height = 1;
};

}  // namespace maravel
