#pragma once

#include "shell/ui/interaction.h"

class QWidget;

namespace maravel {

// The real dialogs. Save and open dialogs start in the folder used last (kept
// for this run of the program only); save dialogs confirm before replacing.
class QtInteraction : public Interaction {
 public:
  explicit QtInteraction(QWidget* parent = nullptr) : m_parent(parent) {}
  void SetParent(QWidget* parent) { m_parent = parent; }

  void ShowMessage(const QString& text, MessageKind kind, const QString& title) override;
  QString SaveFileName(const FileDialogRequest& request) override;
  QString OpenFileName(const FileDialogRequest& request) override;
  QString AskInput(const QString& prompt, const QString& title) override;
  std::optional<QString> AskInputOrCancel(const QString& prompt, const QString& title,
                                          const QString& text) override;
  // Where the request offers a caption, the dialog has a check box for it.
  SaveFileChoice ChooseSaveFile(const FileDialogRequest& request) override;

 private:
  QString RunFileDialog(const FileDialogRequest& request, bool save, bool* caption = nullptr);

  QWidget* m_parent;
  QString m_last_folder;
};

// "Text Files(*.txt)|*.txt" as a Qt name filter list: "Text Files (*.txt)".
QString QtNameFilters(const QString& filter);
// The extension of a Qt filter's first pattern ("Pictures (*.png)" gives
// "png"); empty when that pattern names no single extension.
QString FilterSuffix(const QString& qt_filter);
// What the first pattern asks a name to end with, beyond a plain extension
// ("PNG at 2× resolution (*@2x.png)" gives "@2x.png"); empty otherwise.
QString FilterEnding(const QString& qt_filter);
// `path` with the filter's ending added when its name has no extension.
QString WithFilterEnding(const QString& path, const QString& qt_filter);

}  // namespace maravel
