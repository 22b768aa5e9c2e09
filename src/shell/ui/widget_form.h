#pragma once

// The desktop's Form: a presenter's view of a Designer form's widgets, found
// by object name under the window. A name the form lacks reads as empty and
// changes nothing (and says so on the debug output); a test checks every name
// a presenter uses against its form.

#include <QString>

#include "common/form.h"

class QObject;
class QWidget;

namespace maravel {

class PlotWidget;

class WidgetForm : public Form {
 public:
  explicit WidgetForm(QWidget& window) : m_window(window) {}

  std::string Text(std::string_view control) const override;
  void SetText(std::string_view control, std::string_view text) override;
  std::string Caption(std::string_view control) const override;
  void SetCaption(std::string_view control, std::string_view caption) override;
  std::string Label(std::string_view control) const override;
  bool Visible(std::string_view control) const override;
  void SetVisible(std::string_view control, bool visible) override;
  bool Enabled(std::string_view control) const override;
  void SetEnabled(std::string_view control, bool enabled) override;
  bool Checked(std::string_view control) const override;
  void SetChecked(std::string_view control, bool checked) override;
  bool ReadOnly(std::string_view control) const override;
  void SetReadOnly(std::string_view control, bool read_only) override;
  std::vector<std::string> Items(std::string_view control) const override;
  void SetItems(std::string_view control, const std::vector<std::string>& items) override;
  int CurrentItem(std::string_view control) const override;
  void SetCurrentItem(std::string_view control, int index) override;
  int Value(std::string_view control) const override;
  void SetValue(std::string_view control, int value) override;
  void SetRange(std::string_view control, int minimum, int maximum) override;
  Bounds Place(std::string_view control) const override;
  void Move(std::string_view control, int left, int top) override;
  void Focus(std::string_view control) override;
  void SetBusy(bool busy) override;
  PlotSurface& Plot(std::string_view control) override;
  void SetRows(std::string_view control, const std::vector<std::vector<std::string>>& rows,
               TableHeadings headings) override;
  std::vector<std::string> TypedBoxes() const override;
  char Decimal() const override;

  // The control named `control` (the window for its own name), or null.
  QObject* Find(std::string_view control) const;
  PlotWidget* FindPlot(std::string_view control) const;

 private:
  QWidget& m_window;
};

}  // namespace maravel
