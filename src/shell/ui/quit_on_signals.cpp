#include "shell/ui/quit_on_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <atomic>
#include <cerrno>
#include <csignal>

namespace maravel {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT};

// The one thing a signal handler may reach: the pipe's writing end, or -1.
// Set before the handlers are installed and cleared after they are removed.
std::atomic<int> g_signal_pipe{-1};
static_assert(std::atomic<int>::is_always_lock_free);

extern "C" void WriteSignalToPipe(int signal) {
  const int saved_errno = errno;
  const auto byte = static_cast<unsigned char>(signal);
  const int fd = g_signal_pipe.load();
  if (fd >= 0) {
    [[maybe_unused]] const ssize_t written = ::write(fd, &byte, 1);
  }
  errno = saved_errno;
}

}  // namespace

QuitOnSignals::QuitOnSignals(QObject* parent) : QObject(parent) {
  int fds[2];
  if (g_signal_pipe.load() >= 0 || ::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return;
  m_read_fd = fds[0];
  m_write_fd = fds[1];
  g_signal_pipe.store(m_write_fd);
  m_notifier = new QSocketNotifier(static_cast<qintptr>(m_read_fd), QSocketNotifier::Read, this);
  connect(m_notifier, &QSocketNotifier::activated, this, [this] { SignalArrived(); });
  struct sigaction action = {};
  action.sa_handler = WriteSignalToPipe;
  sigemptyset(&action.sa_mask);
  // The second signal finds the default handling back.
  action.sa_flags = SA_RESTART | SA_RESETHAND;
  for (const int signal : kSignals) ::sigaction(signal, &action, nullptr);
}

QuitOnSignals::~QuitOnSignals() {
  if (m_read_fd < 0) return;
  for (const int signal : kSignals) std::signal(signal, SIG_DFL);
  g_signal_pipe.store(-1);
  delete m_notifier;
  ::close(m_read_fd);
  ::close(m_write_fd);
}

void QuitOnSignals::SignalArrived() {
  unsigned char signal = 0;
  if (::read(m_read_fd, &signal, 1) != 1) return;
  // exit, not quit: quit lets a window refuse to close.
  QCoreApplication::exit(128 + signal);
}

}  // namespace maravel
