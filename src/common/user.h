#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "common/refusal.h"

namespace maravel {

// The title of messages and prompts unless a window gives its own.
inline constexpr char kProgramTitle[] = "Ostrel";

// A file dialog's request: a filter as "Text Files(*.txt)|*.txt", the
// extension added to a name typed without one, the dialog's own title (empty:
// the usual one) and, for a picture, whether it offers a caption.
struct FileRequest {
  std::string filter;
  std::string default_extension;
  std::string title = {};
  bool offer_caption = false;
};

struct SaveChoice {
  std::string path;
  bool caption = false;
};

// Every exchange with the user. An answer may come later than the call (a
// page cannot wait on a dialog), so it is given to a continuation; the desktop
// answers before the call returns. A presenter does nothing after asking that
// the answer could depend on.
class User {
 public:
  virtual ~User() = default;

  // A message; `then` runs once the user has read it.
  virtual void Tell(std::string_view text, Tone tone, std::string_view title,
                    std::function<void()> then = {}) = 0;
  // A prompt whose Cancel answers an empty text.
  virtual void Ask(std::string_view prompt, std::string_view title,
                   std::function<void(std::string answer)> answer) = 0;
  // A prompt showing `text` to begin with; Cancel answers nothing at all.
  virtual void AskOrCancel(std::string_view prompt, std::string_view title, std::string_view text,
                           std::function<void(std::optional<std::string> answer)> answer) = 0;
  // A save dialog; nothing when cancelled.
  virtual void ChooseSaveFile(const FileRequest& request,
                              std::function<void(std::optional<SaveChoice> choice)> answer) = 0;
  // An open dialog; nothing when cancelled.
  virtual void ChooseOpenFile(const FileRequest& request,
                              std::function<void(std::optional<std::string> path)> answer) = 0;
};

}  // namespace maravel
