#pragma once

#include <QString>
#include <deque>
#include <vector>

#include "shell/ui/interaction.h"

namespace maravel {

// Records every message and answers dialogs from prepared queues; an empty
// queue answers as a cancelled dialog would.
class ScriptedInteraction : public Interaction {
 public:
  struct Message {
    QString text;
    MessageKind kind;
    QString title;
  };

  void ShowMessage(const QString& text, MessageKind kind, const QString& title) override {
    messages.push_back(Message{text, kind, title});
  }
  QString SaveFileName(const FileDialogRequest& request) override {
    save_requests.push_back(request);
    return Take(save_answers);
  }
  // The path as SaveFileName answers it; the caption from `caption_answers`
  // (none left: not asked for).
  SaveFileChoice ChooseSaveFile(const FileDialogRequest& request) override {
    SaveFileChoice choice{SaveFileName(request), false};
    if (!caption_answers.empty()) {
      choice.caption = caption_answers.front();
      caption_answers.pop_front();
    }
    return choice;
  }
  QString OpenFileName(const FileDialogRequest& request) override {
    open_requests.push_back(request);
    return Take(open_answers);
  }
  QString AskInput(const QString& prompt, const QString& title) override {
    prompts.push_back(prompt);
    prompt_titles.push_back(title);
    return Take(input_answers);
  }
  // A null answer (QString()) or an empty queue is Cancel here.
  std::optional<QString> AskInputOrCancel(const QString& prompt, const QString& title,
                                          const QString& text) override {
    prompt_texts.push_back(text);
    const QString answer = AskInput(prompt, title);
    if (answer.isNull()) return std::nullopt;
    return answer;
  }

  QStringList MessageTexts() const {
    QStringList out;
    for (const Message& m : messages) out << m.text;
    return out;
  }

  std::vector<Message> messages;
  std::deque<QString> save_answers;
  std::deque<QString> open_answers;
  std::deque<QString> input_answers;
  std::deque<bool> caption_answers;
  std::vector<FileDialogRequest> save_requests;
  std::vector<FileDialogRequest> open_requests;
  QStringList prompts;
  QStringList prompt_titles;
  QStringList prompt_texts;

 private:
  static QString Take(std::deque<QString>& queue) {
    if (queue.empty()) return QString();
    QString answer = queue.front();
    queue.pop_front();
    return answer;
  }
};

}  // namespace maravel
