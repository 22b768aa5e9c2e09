/*
 * Implements the Form interface over a Qt window. Every call first finds its control by object
 * name through `Find`, then acts according to the Qt class the control turns out to be. That lets
 * one presenter call serve line edits, labels, buttons, group boxes, actions, lists, sliders,
 * progress bars, tables and the window itself. When a name is missing, `Find` returns null and
 * every cast of null fails, so getters fall back to their defaults (empty, false, -1, 0) and
 * setters do nothing. `Plot` is the only call that throws instead.
 */
#include "shell/ui/widget_form.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTableView>
#include <QTableWidget>
#include <QTextEdit>
#include <QWidget>
#include <QtDebug>
#include <algorithm>
#include <stdexcept>

#include "plot/ui/plot_widget.h"
#include "shell/ui/circle_shape.h"
#include "shell/ui/rows_model.h"
#include "shell/ui/up_down.h"
#include "shell/ui/window_helpers.h"

namespace maravel {

QObject* WidgetForm::Find(std::string_view control) const {
  const QString name = ToQString(control);
  // `findChild` searches only descendants, so the window's own name is matched here first.
  if (m_window.objectName() == name) return &m_window;
  // The search is recursive. If a name occurs more than once, only the first match is found.
  QObject* found = m_window.findChild<QObject*>(name);
  if (found == nullptr)
    qWarning("%s has no control %s", qPrintable(m_window.objectName()), qPrintable(name));
  return found;
}

PlotWidget* WidgetForm::FindPlot(std::string_view control) const {
  return qobject_cast<PlotWidget*>(Find(control));
}

std::string WidgetForm::Text(std::string_view control) const {
  QObject* found = Find(control);
  // The reader is chosen from the control's class. Controls without text of their own fall back to
  // `Caption`, which calls `Find` again, so a missing name is reported twice.
  if (auto* box = qobject_cast<QLineEdit*>(found)) return ToStd(box->text());
  if (auto* label = qobject_cast<QLabel*>(found)) return ToStd(label->text());
  if (auto* pane = qobject_cast<QPlainTextEdit*>(found)) return ToStd(pane->toPlainText());
  if (auto* pane = qobject_cast<QTextEdit*>(found)) return ToStd(pane->toPlainText());
  if (auto* list = qobject_cast<QComboBox*>(found)) return ToStd(list->currentText());
  return Caption(control);
}

void WidgetForm::SetText(std::string_view control, std::string_view text) {
  QObject* found = Find(control);
  const QString shown = ToQString(text);
  if (auto* box = qobject_cast<QLineEdit*>(found)) {
    if (shown.isEmpty()) {
      box->clear();
    } else {
      box->setText(shown);
    }
  } else if (auto* label = qobject_cast<QLabel*>(found)) {
    if (shown.isEmpty()) {
      label->clear();
    } else {
      label->setText(shown);
    }
  } else if (auto* pane = qobject_cast<QPlainTextEdit*>(found)) {
    pane->setPlainText(shown);
  } else if (auto* rich = qobject_cast<QTextEdit*>(found)) {
    rich->setPlainText(shown);
  } else {
    // Buttons, group boxes, actions and the window take the text as their caption.
    SetCaption(control, text);
  }
}

std::string WidgetForm::Caption(std::string_view control) const {
  QObject* found = Find(control);
  // The window is checked first because it is itself a widget, and its caption is its window
  // title.
  if (found == &m_window) return ToStd(m_window.windowTitle());
  if (auto* button = qobject_cast<QAbstractButton*>(found)) return ToStd(button->text());
  if (auto* frame = qobject_cast<QGroupBox*>(found)) return ToStd(frame->title());
  if (auto* action = qobject_cast<QAction*>(found)) return ToStd(action->text());
  if (auto* label = qobject_cast<QLabel*>(found)) return ToStd(label->text());
  return {};
}

void WidgetForm::SetCaption(std::string_view control, std::string_view caption) {
  QObject* found = Find(control);
  const QString shown = ToQString(caption);
  if (found == &m_window) {
    m_window.setWindowTitle(shown);
  } else if (auto* button = qobject_cast<QAbstractButton*>(found)) {
    button->setText(shown);
  } else if (auto* frame = qobject_cast<QGroupBox*>(found)) {
    frame->setTitle(shown);
  } else if (auto* action = qobject_cast<QAction*>(found)) {
    action->setText(shown);
  } else if (auto* label = qobject_cast<QLabel*>(found)) {
    label->setText(shown);
  }
}

std::string WidgetForm::Label(std::string_view control) const {
  // A line edit reports the name `BoxName` gives it. Any other control, or a missing one, reports
  // its object name as given.
  if (auto* box = qobject_cast<QLineEdit*>(Find(control))) return ToStd(BoxName(box));
  return std::string(control);
}

bool WidgetForm::Visible(std::string_view control) const {
  QObject* found = Find(control);
  // `isHidden` reports the control's own setting, so a control stays "visible" while its window or
  // a parent is not yet shown.
  if (auto* widget = qobject_cast<QWidget*>(found)) return !widget->isHidden();
  if (auto* action = qobject_cast<QAction*>(found)) return action->isVisible();
  return false;
}

void WidgetForm::SetVisible(std::string_view control, bool visible) {
  QObject* found = Find(control);
  // Separate `if`s are enough: an object cannot be both a widget and an action, so at most one of
  // them acts.
  if (auto* widget = qobject_cast<QWidget*>(found)) widget->setVisible(visible);
  if (auto* action = qobject_cast<QAction*>(found)) action->setVisible(visible);
}

bool WidgetForm::Enabled(std::string_view control) const {
  QObject* found = Find(control);
  if (auto* widget = qobject_cast<QWidget*>(found)) return widget->isEnabled();
  if (auto* action = qobject_cast<QAction*>(found)) return action->isEnabled();
  return false;
}

void WidgetForm::SetEnabled(std::string_view control, bool enabled) {
  QObject* found = Find(control);
  if (auto* widget = qobject_cast<QWidget*>(found)) widget->setEnabled(enabled);
  if (auto* action = qobject_cast<QAction*>(found)) action->setEnabled(enabled);
}

bool WidgetForm::Checked(std::string_view control) const {
  QObject* found = Find(control);
  if (auto* button = qobject_cast<QAbstractButton*>(found)) return button->isChecked();
  if (auto* action = qobject_cast<QAction*>(found)) return action->isChecked();
  // `CircleShape` is matched with `dynamic_cast`, which needs no Qt meta-object. For a circle,
  // checked means filled.
  if (auto* circle = dynamic_cast<CircleShape*>(found)) return circle->IsFilled();
  return false;
}

void WidgetForm::SetChecked(std::string_view control, bool checked) {
  QObject* found = Find(control);
  if (auto* button = qobject_cast<QAbstractButton*>(found)) button->setChecked(checked);
  if (auto* action = qobject_cast<QAction*>(found)) action->setChecked(checked);
  if (auto* circle = dynamic_cast<CircleShape*>(found)) circle->SetFilled(checked);
}

bool WidgetForm::ReadOnly(std::string_view control) const {
  QObject* found = Find(control);
  if (auto* box = qobject_cast<QLineEdit*>(found)) return box->isReadOnly();
  if (auto* pane = qobject_cast<QPlainTextEdit*>(found)) return pane->isReadOnly();
  if (auto* pane = qobject_cast<QTextEdit*>(found)) return pane->isReadOnly();
  return false;
}

void WidgetForm::SetReadOnly(std::string_view control, bool read_only) {
  QObject* found = Find(control);
  if (auto* box = qobject_cast<QLineEdit*>(found)) box->setReadOnly(read_only);
  if (auto* pane = qobject_cast<QPlainTextEdit*>(found)) pane->setReadOnly(read_only);
  if (auto* pane = qobject_cast<QTextEdit*>(found)) pane->setReadOnly(read_only);
}

std::vector<std::string> WidgetForm::Items(std::string_view control) const {
  std::vector<std::string> items;
  QObject* found = Find(control);
  if (auto* list = qobject_cast<QComboBox*>(found)) {
    for (int i = 0; i < list->count(); ++i) items.push_back(ToStd(list->itemText(i)));
  } else if (auto* widget = qobject_cast<QListWidget*>(found)) {
    for (int i = 0; i < widget->count(); ++i) items.push_back(ToStd(widget->item(i)->text()));
  }
  return items;
}

void WidgetForm::SetItems(std::string_view control, const std::vector<std::string>& items) {
  QStringList texts;
  for (const std::string& item : items) texts << ToQString(item);
  QObject* found = Find(control);
  if (auto* list = qobject_cast<QComboBox*>(found)) {
    // The old items are cleared first, so the new list replaces them rather than adding to them.
    list->clear();
    list->addItems(texts);
  } else if (auto* widget = qobject_cast<QListWidget*>(found)) {
    widget->clear();
    widget->addItems(texts);
  }
}

int WidgetForm::CurrentItem(std::string_view control) const {
  QObject* found = Find(control);
  if (auto* list = qobject_cast<QComboBox*>(found)) return list->currentIndex();
  if (auto* widget = qobject_cast<QListWidget*>(found)) return widget->currentRow();
  // -1 is Qt's own index for "nothing current", so callers can treat a missing control as having
  // no selection.
  return -1;
}

void WidgetForm::SetCurrentItem(std::string_view control, int index) {
  QObject* found = Find(control);
  if (auto* list = qobject_cast<QComboBox*>(found)) list->setCurrentIndex(index);
  if (auto* widget = qobject_cast<QListWidget*>(found)) widget->setCurrentRow(index);
}

int WidgetForm::Value(std::string_view control) const {
  QObject* found = Find(control);
  if (auto* bar = qobject_cast<QProgressBar*>(found)) return bar->value();
  if (auto* slider = qobject_cast<QAbstractSlider*>(found)) return slider->value();
  return 0;
}

void WidgetForm::SetValue(std::string_view control, int value) {
  QObject* found = Find(control);
  if (auto* bar = qobject_cast<QProgressBar*>(found)) bar->setValue(value);
  if (auto* slider = qobject_cast<QAbstractSlider*>(found)) slider->setValue(value);
}

void WidgetForm::SetRange(std::string_view control, int minimum, int maximum) {
  QObject* found = Find(control);
  if (auto* bar = qobject_cast<QProgressBar*>(found)) bar->setRange(minimum, maximum);
  if (auto* slider = qobject_cast<QAbstractSlider*>(found)) slider->setRange(minimum, maximum);
  // The range also reaches a spinner's bounds, which are then used by its next step. Its step size
  // is left as it was.
  if (auto* spinner = qobject_cast<UpDown*>(found)) {
    spinner->setMinimum(minimum);
    spinner->setMaximum(maximum);
  }
}

Bounds WidgetForm::Place(std::string_view control) const {
  const auto* widget = qobject_cast<QWidget*>(Find(control));
  // Actions and missing controls have no geometry and give default bounds.
  if (widget == nullptr) return {};
  const QRect place = widget->geometry();
  return {place.x(), place.y(), place.width(), place.height()};
}

void WidgetForm::Move(std::string_view control, int left, int top) {
  if (auto* widget = qobject_cast<QWidget*>(Find(control))) widget->move(left, top);
}

void WidgetForm::Focus(std::string_view control) {
  if (auto* widget = qobject_cast<QWidget*>(Find(control))) widget->setFocus();
}

void WidgetForm::SetBusy(bool busy) {
  // Qt stacks override cursors, so every `SetBusy(true)` needs a matching `SetBusy(false)`;
  // otherwise the wait cursor stays on.
  if (busy) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
  } else {
    QApplication::restoreOverrideCursor();
  }
}

PlotSurface& WidgetForm::Plot(std::string_view control) {
  PlotWidget* plot = FindPlot(control);
  // This call throws instead of failing silently, because it must return a reference.
  if (plot == nullptr) {
    throw std::invalid_argument(ToStd(m_window.objectName()) + " has no plot " +
                                std::string(control));
  }
  return *plot;
}

void WidgetForm::SetRows(std::string_view control,
                         const std::vector<std::vector<std::string>>& rows,
                         TableHeadings headings) {
  QObject* found = Find(control);
  // `QTableWidget` derives from `QTableView`, so it is excluded here and handled below with its
  // own items.
  if (auto* view = qobject_cast<QTableView*>(found); view && !qobject_cast<QTableWidget*>(view)) {
    // A view over a table of any length: its model holds the rows, and it
    // shows their beginning again.
    auto* model = dynamic_cast<RowsModel*>(view->model());
    // A `RowsModel` is created on the first call and owned by the view. Later calls reuse it. A
    // view holding some other model gets a new `RowsModel` in its place.
    if (model == nullptr) {
      QFont heading_font = view->font();
      heading_font.setBold(true);
      model = new RowsModel(0, heading_font, view->palette().brush(QPalette::Button), view);
      view->setModel(model);
    }
    model->SetRows(rows, headings);
    view->scrollToTop();
    return;
  }
  auto* table = qobject_cast<QTableWidget*>(found);
  if (table == nullptr) return;
  int columns = 0;
  // The column count is the length of the longest row. For example, rows of 3 and 5 cells give 5
  // columns, and the shorter row leaves its last cells unset.
  for (const auto& row : rows) columns = std::max(columns, static_cast<int>(row.size()));
  table->setRowCount(static_cast<int>(rows.size()));
  table->setColumnCount(columns);
  // Headings stand on the buttons' colour, as a grid's fixed cells do.
  const QColor heading = table->palette().color(QPalette::Button);
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    const auto& row = rows[static_cast<std::size_t>(r)];
    for (int c = 0; c < static_cast<int>(row.size()); ++c) {
      auto* item = new QTableWidgetItem(ToQString(row[static_cast<std::size_t>(c)]));
      // Heading cells are those in the first `headings.rows` rows or the first `headings.columns`
      // columns. With 1 and 1, the top row and the left column are shaded.
      if (r < headings.rows || c < headings.columns) item->setBackground(heading);
      // The table takes ownership of each item.
      table->setItem(r, c, item);
    }
  }
}

std::vector<std::string> WidgetForm::TypedBoxes() const {
  std::vector<std::string> boxes;
  for (const QLineEdit* box : m_window.findChildren<QLineEdit*>()) {
    // A box without a name is part of another control, which reads it.
    if (box->objectName().isEmpty()) continue;
    // `isVisibleTo` judges visibility relative to the window, so a box counts even before the
    // window is shown. Only boxes a user could type in are listed.
    if (box->isVisibleTo(&m_window) && box->isEnabled() && !box->isReadOnly()) {
      boxes.push_back(ToStd(box->objectName()));
    }
  }
  return boxes;
}

// The decimal separator comes from the locale, not from the form's controls.
char WidgetForm::Decimal() const { return LocaleDecimal(); }

}  // namespace maravel
