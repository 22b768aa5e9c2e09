#pragma once

#include <QString>

namespace maravel {

enum class MessageKind { Warning, Information, Plain };

struct FileDialogRequest {
  QString filter;            // as "Text Files(*.txt)|*.txt"
  QString defaultExtension;  // as "txt"
  QString title = {};        // the dialog's own title; empty: "Save As" or "Open"
};

// Every modal exchange with the user. The program uses QtInteraction; tests
// install a scripted one.
class Interaction {
 public:
  virtual ~Interaction() = default;
  virtual void ShowMessage(const QString& text, MessageKind kind, const QString& title) = 0;
  virtual QString SaveFileName(
      const FileDialogRequest& request) = 0;  // full path; empty: cancelled
  virtual QString OpenFileName(
      const FileDialogRequest& request) = 0;  // full path; empty: cancelled
  virtual QString AskInput(const QString& prompt, const QString& title) = 0;  // empty on Cancel
};

// The application title, the default title of messages and prompts.
inline const QString kAppTitle = QStringLiteral("Ostrel");

}  // namespace maravel
