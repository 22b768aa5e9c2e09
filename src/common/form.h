#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace maravel {

class PlotSurface;

// Where a control stands in its window, in the form's pixels.
struct Bounds {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;

  bool Overlaps(const Bounds& other) const {
    return left < other.left + other.width && other.left < left + width &&
           top < other.top + other.height && other.top < top + height;
  }
};

// How many leading rows and columns of a table are headings.
struct TableHeadings {
  int rows = 0;
  int columns = 0;
};

// A tool window's controls as its presenter sees them, each by the name its
// form gives it ("txt_ne", "cmd_ok", "pct_drift"); the window itself goes by
// its form's name ("frm_chi"). Texts are UTF-8. A face implements it over
// whatever shows the form: widgets on the desktop, a page in a browser, a
// recording in tests.
class Form {
 public:
  virtual ~Form() = default;

  // What a box or label shows.
  virtual std::string Text(std::string_view control) const = 0;
  virtual void SetText(std::string_view control, std::string_view text) = 0;
  // The caption of a button, a frame or the window.
  virtual std::string Caption(std::string_view control) const = 0;
  virtual void SetCaption(std::string_view control, std::string_view caption) = 0;
  // What a message calls a box: the label the user sees beside it, or its name.
  virtual std::string Label(std::string_view control) const = 0;

  virtual bool Visible(std::string_view control) const = 0;
  virtual void SetVisible(std::string_view control, bool visible) = 0;
  virtual bool Enabled(std::string_view control) const = 0;
  virtual void SetEnabled(std::string_view control, bool enabled) = 0;
  // A check box's or an option's state; a shape's, filled or not.
  virtual bool Checked(std::string_view control) const = 0;
  virtual void SetChecked(std::string_view control, bool checked) = 0;
  // A box the user can read and select from but not type into.
  virtual bool ReadOnly(std::string_view control) const = 0;
  virtual void SetReadOnly(std::string_view control, bool read_only) = 0;

  // A list's items and its current one (-1: none).
  virtual std::vector<std::string> Items(std::string_view control) const = 0;
  virtual void SetItems(std::string_view control, const std::vector<std::string>& items) = 0;
  virtual int CurrentItem(std::string_view control) const = 0;
  virtual void SetCurrentItem(std::string_view control, int index) = 0;

  // A progress bar's or a spinner's value and range.
  virtual int Value(std::string_view control) const = 0;
  virtual void SetValue(std::string_view control, int value) = 0;
  virtual void SetRange(std::string_view control, int minimum, int maximum) = 0;

  // Where a control stands; a frame moved takes its controls along.
  virtual Bounds Place(std::string_view control) const = 0;
  virtual void Move(std::string_view control, int left, int top) = 0;

  virtual void Focus(std::string_view control) = 0;
  // The busy pointer over the program while a command computes; calls nest.
  virtual void SetBusy(bool busy) = 0;

  // What a plot control draws on.
  virtual PlotSurface& Plot(std::string_view control) = 0;
  // A read-only table's rows, cell by cell; its first `headings.rows` rows and
  // `headings.columns` columns are headings, set apart from the cells.
  virtual void SetRows(std::string_view control, const std::vector<std::vector<std::string>>& rows,
                       TableHeadings headings = {}) = 0;

  // The boxes the user can type into now (shown, enabled, not read-only), in
  // the form's order.
  virtual std::vector<std::string> TypedBoxes() const = 0;
  // The decimal separator the user writes numbers with: '.' or ','.
  virtual char Decimal() const = 0;
};

}  // namespace maravel
