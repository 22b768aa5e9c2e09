#pragma once

#include <QCloseEvent>
#include <QWidget>
#include <functional>
#include <memory>

#include "common/presenter.h"
#include "report/ui/desktop_files.h"
#include "report/ui/save_commands.h"
#include "shell/ui/desktop_face.h"
#include "shell/ui/interaction.h"
#include "shell/ui/presenter_routes.h"
#include "shell/ui/tool_context.h"
#include "shell/ui/widget_form.h"

namespace maravel {

// A window made from a Designer form, set up on the window as it is made.
// `Form` is the form's generated class (`Ui::ChiWindow`); only the window's
// .cpp includes its ui_*.h, so the window declares its destructor and defines
// it there.
template <class Form>
class FormWidget : public QWidget {
 protected:
  explicit FormWidget(QWidget* parent) : QWidget(parent), m_ui(std::make_unique<Form>()) {
    m_ui->setupUi(this);
  }

  std::unique_ptr<Form> m_ui;
};

// A tool window: its form and the context the launcher gives it. Its plots'
// context menus save pictures through the window's dialogs.
template <class Form>
class FormWindow : public FormWidget<Form> {
 protected:
  FormWindow(const ToolContext& context, QWidget* parent)
      : FormWidget<Form>(parent), m_context(context) {
    OfferPictureSaving(*this, m_context.interaction);
  }

  ToolContext m_context;
};

// What a window made over a presenter gives tests: the presenter.
class PresenterHost {
 public:
  virtual Presenter& Behaviour() = 0;

 protected:
  ~PresenterHost() = default;
};

// The presenter of type P behind `window`, or null.
template <class P>
P* PresenterOf(QWidget* window) {
  auto* host = dynamic_cast<PresenterHost*>(window);
  return host == nullptr ? nullptr : dynamic_cast<P*>(&host->Behaviour());
}

// A tool window whose behaviour is a presenter: the Designer form's widgets
// seen as a Form, the user through Interaction, runs through the window's own
// RunSession, and the events of the controls routed to the presenter.
template <class Ui>
class PresenterWindow : public FormWindow<Ui>, public PresenterHost {
 public:
  using MakePresenter = std::function<std::unique_ptr<Presenter>(const Face& face)>;
  // What the form cannot say and the presenter's first drawing already needs
  // (a plot's paper in the desktop's colours), done on the widgets before the
  // presenter is made.
  using Prepare = std::function<void(QWidget& window, Ui& widgets)>;

  // `make` must not start a run: the session is made after the presenter, so
  // that it ends whatever run is going on before the presenter goes.
  PresenterWindow(const ToolContext& context, const MakePresenter& make, QWidget* parent = nullptr)
      : PresenterWindow(context, Prepare(), make, parent) {}
  PresenterWindow(const ToolContext& context, const Prepare& prepare, const MakePresenter& make,
                  QWidget* parent = nullptr)
      : FormWindow<Ui>(context, parent),
        m_widgets(*this),
        m_user(context.interaction),
        m_files(context.interaction, m_widgets),
        m_presenter([&] {
          if (prepare) prepare(*this, *this->m_ui);
          return make(Face{m_widgets, m_user, m_runs, m_files});
        }()),
        m_runs(context.runs, *this, m_widgets) {
    m_files.SetSession(m_runs.Session());
    RoutePresenterEvents(*this, *m_presenter);
  }

  // The presenter goes before the widgets do: nothing they still signal may
  // reach it.
  ~PresenterWindow() override { UnroutePresenterEvents(*this); }

  Presenter& Behaviour() override { return *m_presenter; }

 protected:
  void closeEvent(QCloseEvent* event) override {
    m_presenter->Handle(Presenter::Event::kClose, this->objectName().toStdString());
    FormWindow<Ui>::closeEvent(event);
  }

 public:
  // The presenter as the class it was made as: for a view that another tool
  // opens and asks to draw.
  template <class P>
  P& PresenterAs() {
    return static_cast<P&>(*m_presenter);
  }

 protected:
  Ui& Widgets() { return *this->m_ui; }
  RunSession& Session() { return m_runs.Session(); }

 private:
  WidgetForm m_widgets;
  InteractionUser m_user;
  DesktopFiles m_files;
  std::unique_ptr<Presenter> m_presenter;
  SessionRuns m_runs;
};

// A window of the form `Ui` over a new presenter `P`, made as P(face).
template <class Ui, class P>
QWidget* MakePresentedWindow(const ToolContext& context,
                             const typename PresenterWindow<Ui>::Prepare& prepare = {}) {
  return new PresenterWindow<Ui>(
      context, prepare,
      [](const Face& face) -> std::unique_ptr<Presenter> { return std::make_unique<P>(face); });
}

}  // namespace maravel
