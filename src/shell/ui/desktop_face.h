#pragma once

// The desktop's answers to a presenter: the user through Interaction's
// dialogs (answered before the call returns), runs through the window's
// RunSession.

#include <memory>

#include "common/runs.h"
#include "common/user.h"
#include "shell/ui/run_driver.h"

namespace maravel {

class Interaction;
class WidgetForm;

class InteractionUser : public User {
 public:
  explicit InteractionUser(Interaction& interaction) : m_interaction(interaction) {}

  void Tell(std::string_view text, Tone tone, std::string_view title,
            std::function<void()> then) override;
  void Ask(std::string_view prompt, std::string_view title,
           std::function<void(std::string answer)> answer) override;
  void AskOrCancel(std::string_view prompt, std::string_view title, std::string_view text,
                   std::function<void(std::optional<std::string> answer)> answer) override;
  void ChooseSaveFile(const FileRequest& request,
                      std::function<void(std::optional<SaveChoice> choice)> answer) override;
  void ChooseOpenFile(const FileRequest& request,
                      std::function<void(std::optional<std::string> path)> answer) override;

 private:
  Interaction& m_interaction;
};

class SessionRuns : public Runs {
 public:
  // The session lives as long as the window and puts cmd_stop into it.
  SessionRuns(RunDriver& driver, QWidget& window, WidgetForm& form);

  RunSession& Session() { return m_session; }

  bool Begin(Options options) override;
  Random& LeasedRandom() override;
  void Await(std::function<void()> stop) override;
  void Finish() override;
  void Stop() override;
  void PutBackProgressBar() override;
  bool Running() const override;
  Random* BorrowRandom() override;

 protected:
  void RunPhase(std::unique_ptr<SteppedJob> job, std::function<void()> done, Pace pace) override;

 private:
  RunDriver& m_driver;
  WidgetForm& m_form;
  RunSession m_session;
};

}  // namespace maravel
