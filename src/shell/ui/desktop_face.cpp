/*
 * Fits the desktop to the presenter's User and Runs interfaces. Each InteractionUser call asks
 * through Interaction, converts between QString and std::string, and calls its answer before it
 * returns. SessionRuns turns plot and progress-bar names into widgets through the window's
 * WidgetForm when a run begins. It passes the rest to its RunSession.
 */
#include "shell/ui/desktop_face.h"

#include <QProgressBar>
#include <stdexcept>
#include <utility>

#include "shell/ui/interaction.h"
#include "shell/ui/widget_form.h"
#include "shell/ui/window_helpers.h"

namespace maravel {

namespace {

FileDialogRequest DialogRequest(const FileRequest& request) {
  // The filter and default extension go into FileDialogRequest by position; the title and the
  // caption offer are set by name.
  FileDialogRequest dialog{ToQString(request.filter), ToQString(request.default_extension)};
  dialog.title = ToQString(request.title);
  dialog.offerCaption = request.offer_caption;
  return dialog;
}

}  // namespace

void InteractionUser::Tell(std::string_view text, Tone tone, std::string_view title,
                           std::function<void()> then) {
  m_interaction.ShowMessage(ToQString(text), KindOf(tone), ToQString(title));
  // then runs after the message, only when one is given.
  if (then) then();
}

void InteractionUser::Ask(std::string_view prompt, std::string_view title,
                          std::function<void(std::string answer)> answer) {
  const QString typed = m_interaction.AskInput(ToQString(prompt), ToQString(title));
  if (answer) answer(ToStd(typed));
}

void InteractionUser::AskOrCancel(std::string_view prompt, std::string_view title,
                                  std::string_view text,
                                  std::function<void(std::optional<std::string> answer)> answer) {
  const std::optional<QString> typed =
      m_interaction.AskInputOrCancel(ToQString(prompt), ToQString(title), ToQString(text));
  if (!answer) return;
  // A cancelled dialog, which gives no QString, becomes nullopt.
  answer(typed ? std::optional<std::string>(ToStd(*typed)) : std::nullopt);
}

void InteractionUser::ChooseSaveFile(const FileRequest& request,
                                     std::function<void(std::optional<SaveChoice> choice)> answer) {
  const FileDialogRequest dialog = DialogRequest(request);
  // Only a request that offers a caption uses the dialog that also returns the caption choice;
  // otherwise the plain save path goes with caption false.
  const SaveFileChoice choice = request.offer_caption
                                    ? m_interaction.ChooseSaveFile(dialog)
                                    : SaveFileChoice{m_interaction.SaveFileName(dialog), false};
  if (!answer) return;
  // An empty path answers nullopt, so no save is chosen under an empty name.
  answer(choice.path.isEmpty()
             ? std::nullopt
             : std::optional<SaveChoice>(SaveChoice{ToStd(choice.path), choice.caption}));
}

void InteractionUser::ChooseOpenFile(const FileRequest& request,
                                     std::function<void(std::optional<std::string> path)> answer) {
  const QString path = m_interaction.OpenFileName(DialogRequest(request));
  if (!answer) return;
  answer(path.isEmpty() ? std::nullopt : std::optional<std::string>(ToStd(path)));
}

SessionRuns::SessionRuns(RunDriver& driver, QWidget& window, WidgetForm& form)
    : m_driver(driver), m_form(form), m_session(driver, &window) {}

bool SessionRuns::Begin(Options options) {
  RunSession::Options session;
  session.uses_random = options.uses_random;
  for (const std::string& plot : options.plots) {
    // Plot names the form does not know are skipped without an error.
    if (PlotWidget* widget = m_form.FindPlot(plot)) session.plots.push_back(widget);
  }
  if (!options.progress_bar.empty()) {
    // qobject_cast leaves the bar null when the named widget is missing or is not a QProgressBar.
    session.progress_bar = qobject_cast<QProgressBar*>(m_form.Find(options.progress_bar));
  }
  session.on_stopped = std::move(options.on_stopped);
  return m_session.Begin(std::move(session));
}

Random& SessionRuns::LeasedRandom() {
  Random* random = m_session.LeasedRandom();
  // Outside a run the session leases no generator, so this throws logic_error instead of
  // dereferencing null.
  if (random == nullptr) throw std::logic_error("the random generator is leased only to a run");
  return *random;
}

void SessionRuns::Await(std::function<void()> stop) { m_session.Await(std::move(stop)); }
void SessionRuns::Finish() { m_session.Finish(); }
void SessionRuns::Stop() { m_session.Stop(); }
void SessionRuns::PutBackProgressBar() { m_session.PutBackProgressBar(); }
bool SessionRuns::Running() const { return m_session.Running(); }
// Borrows from the driver directly, not through the session as LeasedRandom does.
Random* SessionRuns::BorrowRandom() { return m_driver.BorrowRandom(); }

void SessionRuns::RunPhase(std::unique_ptr<SteppedJob> job, std::function<void()> done, Pace pace) {
  RunSession::Phase phase;
  phase.job = std::move(job);
  // The session's callbacks take the job and the presenter's take nothing, so each is wrapped; an
  // empty done is skipped when called.
  phase.done = [done = std::move(done)](SteppedJob&) {
    if (done) done();
  };
  phase.progress = std::move(pace.progress);
  // An empty frame is left unset rather than wrapped, so the phase then has no frame callback.
  if (pace.frame) {
    phase.frame = [frame = std::move(pace.frame)](const SteppedJob&) { frame(); };
  }
  phase.on_worker = pace.on_worker;
  phase.paced_ms = pace.paced_ms;
  m_session.Run(std::move(phase));
}

}  // namespace maravel
