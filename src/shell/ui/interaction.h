#pragma once

#include <QString>
#include <optional>

namespace maravel {

enum class MessageKind { Warning, Information, Plain };

struct FileDialogRequest {
  QString filter;            // as "Text Files(*.txt)|*.txt"
  QString defaultExtension;  // as "txt"
  QString title = {};        // the dialog's own title; empty: "Save As" or "Open"
  // A save dialog for a picture offers "Add a caption with the tool and its
  // inputs", off by default.
  bool offerCaption = false;
};

// What a save dialog answers: the full path (empty: cancelled) and whether
// the user asked for what the request offered.
struct SaveFileChoice {
  QString path;
  bool caption = false;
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
  // The save dialog with whatever else the request offers. A dialog that
  // offers nothing more answers as SaveFileName does.
  virtual SaveFileChoice ChooseSaveFile(const FileDialogRequest& request) {
    return SaveFileChoice{SaveFileName(request), false};
  }
  // The same prompt showing `text` to begin with; Cancel gives no answer at
  // all, so that it can leave things as they were. A prompt that cannot tell
  // Cancel apart answers as AskInput does.
  virtual std::optional<QString> AskInputOrCancel(const QString& prompt, const QString& title,
                                                  const QString& text) {
    static_cast<void>(text);
    return AskInput(prompt, title);
  }
};

// The application title, the default title of messages and prompts.
inline const QString kAppTitle = QStringLiteral("Ostrel");

}  // namespace maravel
