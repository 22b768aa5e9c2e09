#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace maravel {

class Files;
class Form;
class Runs;
class User;

// What a presenter is given to speak to its face.
struct Face {
  Form& form;
  User& user;
  Runs& runs;
  Files& files;
};

// A tool's behaviour, apart from any face: it handles the events of its
// form's controls, named as the form names them, and speaks to the user, its
// runs and files only through `Face`. A face shows the form and routes to it
// the events of the controls it handles.
class Presenter {
 public:
  explicit Presenter(const Face& face)
      : m_form(face.form), m_user(face.user), m_runs(face.runs), m_files(face.files) {}
  virtual ~Presenter() = default;
  Presenter(const Presenter&) = delete;
  Presenter& operator=(const Presenter&) = delete;

  // kClick on a drop-down list: the user chose an item (kChange: its current
  // item changed, by the user or not). kActivate: the window became the one
  // the user works in; its control is the form's own name, as for kClose:
  // the window closes. kFocus: the control took the focus.
  enum class Event { kClick, kEnter, kChange, kActivate, kFocus, kClose };
  // Handles `event` on `control`; false when the presenter does not handle it.
  bool Handle(Event event, std::string_view control);
  // The controls it handles `event` for, in name order.
  std::vector<std::string> Handled(Event event) const;

  // The pointer over a plot, in the plot's user coordinates.
  virtual void PointerMove(std::string_view plot, double x, double y);
  // A mouse button pressed over a plot, in the plot's user coordinates.
  virtual void PointerDown(std::string_view plot, double x, double y);
  // The same press, for a presenter that tells the buttons apart; unless
  // overridden, any button is a PointerDown.
  enum class Button { kLeft, kRight, kOther };
  virtual void PointerPress(std::string_view plot, Button button, double x, double y);

 protected:
  void On(Event event, std::string control, std::function<void()> handler);

  Form& m_form;
  User& m_user;
  Runs& m_runs;
  Files& m_files;

 private:
  std::map<std::pair<Event, std::string>, std::function<void()>> m_handlers;
};

}  // namespace maravel
