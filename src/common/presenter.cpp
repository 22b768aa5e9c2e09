/*
 * Keeps a table from an event and a control name to a handler. On fills it, Handle looks up and
 * runs one entry, and Handled lists the controls registered for an event.
 */
#include "common/presenter.h"

#include <utility>

namespace maravel {

bool Presenter::Handle(Event event, std::string_view control) {
  const auto found = m_handlers.find({event, std::string(control)});
  if (found == m_handlers.end()) return false;
  // The handler may replace itself (or the presenter's table) as it runs.
  const std::function<void()> handler = found->second;
  handler();
  return true;
}

std::vector<std::string> Presenter::Handled(Event event) const {
  std::vector<std::string> controls;
  // The map sorts its keys by event first and then by name, so the matching controls come out in
  // name order.
  for (const auto& [key, handler] : m_handlers) {
    if (key.first == event) controls.push_back(key.second);
  }
  return controls;
}

void Presenter::PointerMove(std::string_view plot, double x, double y) {
  // The base presenter ignores pointer events; the casts only mark the parameters as unused.
  static_cast<void>(plot);
  static_cast<void>(x);
  static_cast<void>(y);
}

void Presenter::PointerDown(std::string_view plot, double x, double y) {
  static_cast<void>(plot);
  static_cast<void>(x);
  static_cast<void>(y);
}

void Presenter::PointerPress(std::string_view plot, Button button, double x, double y) {
  static_cast<void>(button);
  PointerDown(plot, x, y);
}

void Presenter::On(Event event, std::string control, std::function<void()> handler) {
  // Registering the same event and control again replaces the earlier handler.
  m_handlers[{event, std::move(control)}] = std::move(handler);
}

}  // namespace maravel
