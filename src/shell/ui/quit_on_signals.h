#pragma once

// SIGTERM and SIGINT end the program as leaving its event loop does: every
// window then goes the way the end of main takes it, and with it whatever
// runs for it (a job, an external program and its temporary files). Almost
// nothing may be done safely inside a signal handler, so the handler only
// writes the signal's number into a pipe that the event loop watches; the
// loop then ends with the exit code 128 + the signal's number, as a shell
// reports a program that a signal ended. A second signal, should the end take
// too long, ends the program the signal's own way.

#include <QObject>

class QSocketNotifier;

namespace maravel {

class QuitOnSignals : public QObject {
  Q_OBJECT

 public:
  // One at a time: a second one, while the first lives, does nothing.
  explicit QuitOnSignals(QObject* parent = nullptr);
  // The signals' own handling again.
  ~QuitOnSignals() override;

 private:
  void SignalArrived();

  int m_read_fd = -1;
  int m_write_fd = -1;
  QSocketNotifier* m_notifier = nullptr;
};

}  // namespace maravel
