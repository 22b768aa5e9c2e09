#include "drift/ui/drift_window.h"

#include <QCursor>
#include <QMenu>
#include <QMouseEvent>

#include "drift/drift_presenter.h"
#include "drift/drift_state.h"
#include "plot/ui/plot_widget.h"
#include "shell/program_state.h"
#include "shell/ui/form_window.h"
#include "ui_drift_window.h"

namespace maravel {

namespace {

class DriftWindow : public PresenterWindow<Ui::DriftWindow> {
 public:
  explicit DriftWindow(const ToolContext& context)
      : PresenterWindow(
            context,
            [](QWidget& window, Ui::DriftWindow& ui) {
              const Rgb background = DesktopPaper(window);
              SetUpPlot(*ui.pct_drift, background);
              ui.pct_aux2->SetBackColor(background);
            },
            [context](const Face& face) -> std::unique_ptr<Presenter> {
              ModeFlags& flags = context.state.Flags();
              return std::make_unique<DriftPresenter>(
                  face, context.state.Drift(), flags.DriftWithSelection, flags.DriftWithMutation);
            }) {
    Ui::DriftWindow& ui = Widgets();
    ui.UpDown1->SetBuddy(ui.txt_generation);

    // "Save File" pops up the form's three save commands.
    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("mnu_popup"));
    m_popup->addActions({ui.mnu_saveall, ui.mnu_finalvalues, ui.mnu_gensel});
    ui.cmd_savefile->installEventFilter(this);
    connect(ui.cmd_savefile, &QPushButton::clicked, this, [this] {
      QPushButton& button = *Widgets().cmd_savefile;
      const QPoint place =
          m_savefile_clicked ? QCursor::pos() : button.mapToGlobal(QPoint(0, button.height()));
      m_savefile_clicked = false;
      m_popup->popup(place);
    });

    // While a run lasts, Stop stands where "Clear fields" is, beside "Ok".
    Session().PlaceStopButton(QRect(ui.cmd_clear->mapTo(this, QPoint(0, 0)), ui.cmd_clear->size()));
  }

 protected:
  // Tells whether "Save File" was last pressed by the mouse.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == Widgets().cmd_savefile) {
      if (event->type() == QEvent::MouseButtonRelease) {
        // Released off the button, the press clicks nothing.
        const auto* mouse = static_cast<QMouseEvent*>(event);
        m_savefile_clicked = Widgets().cmd_savefile->rect().contains(mouse->position().toPoint());
      } else if (event->type() == QEvent::KeyPress) {
        m_savefile_clicked = false;
      }
    }
    return PresenterWindow::eventFilter(watched, event);
  }

 private:
  QMenu* m_popup = nullptr;
  // A click opens the pop-up at the pointer, a key below the button.
  bool m_savefile_clicked = false;
};

}  // namespace

QWidget* MakeDriftWindow(const ToolContext& context) { return new DriftWindow(context); }

}  // namespace maravel
