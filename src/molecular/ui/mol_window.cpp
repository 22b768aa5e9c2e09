#include "molecular/ui/mol_window.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <utility>

#include "molecular/ui/aligner_runner.h"
#include "molecular/ui/mol_table_windows.h"
#include "shell/ui/run_driver.h"
#include "shell/ui/window_helpers.h"
#include "ui_mol_window.h"

namespace maravel {

namespace {

// What MolPresenter needs of the desktop: AlignerRunner, file copies through
// Qt, and the sequence panes.
class DesktopMolServices : public MolServices {
 public:
  DesktopMolServices(QWidget& window, Ui::MolWindow& ui) : m_window(window), m_ui(ui) {
    // The form's pane is the first on show; every run brings a pane of its own.
    rtx_seqs = ui.rtx_seqs;
    SetUpSequencePane(*rtx_seqs);
  }

  AlignerRunner& Aligner() { return m_aligner; }
  void SetSession(RunSession& session) { m_session = &session; }

  AlignerInput PrepareAligner() override {
    AlignerRunner::Input input = m_aligner.Prepare();
    return {std::static_pointer_cast<void>(input.folder), ToStd(input.path), ToStd(input.message)};
  }
  std::string AlignerInputFailure(std::string_view reason) override {
    return ToStd(m_aligner.InputFailure(ToQString(reason)));
  }
  void StartAligner(Folder folder, std::function<void(AlignerResult result)> finished) override {
    m_aligner.Start(std::static_pointer_cast<QTemporaryDir>(std::move(folder)),
                    [finished = std::move(finished)](maravel::AlignerResult result) {
                      finished({std::static_pointer_cast<void>(result.folder),
                                ToStd(result.output_path), ToStd(result.message)});
                    });
  }
  void StopAligner() override { m_aligner.Stop(); }

  bool FileExists(std::string_view path) override { return QFileInfo::exists(ToQString(path)); }
  std::optional<std::string> CopyFile(std::string_view source, std::string_view target,
                                      bool replace) override {
    QString error;
    if (CopyFileContents(ToQString(source), ToQString(target), replace, &error)) return {};
    return ToStd(error);
  }

  void BeginPane() override;
  void AddToPane(std::string_view text) override;
  void ShowPane() override;
  void DropPane() override;

  void PlaceStop(std::string_view control) override {
    if (auto* beside = m_window.findChild<QWidget*>(ToQString(control))) {
      m_session->PlaceStopButton(beside->geometry());
    }
  }

 private:
  // How every sequence pane looks: what the form's pane and each run's share.
  static void SetUpSequencePane(QTextEdit& pane);

  QWidget& m_window;
  Ui::MolWindow& m_ui;
  AlignerRunner m_aligner;
  RunSession* m_session = nullptr;
  // The sequence pane on show: the form's rtx_seqs until a run brings its own.
  QTextEdit* rtx_seqs = nullptr;
  // The sequence pane being filled by a run, behind rtx_seqs, and the text
  // of its hidden twin txt_seqs.
  QTextEdit* m_next_pane = nullptr;
  QTextDocument* m_next_plain = nullptr;
};

void DesktopMolServices::SetUpSequencePane(QTextEdit& pane) {
  // Sequence lines never wrap, and a fixed pitch keeps aligned columns under
  // each other. Lines run to 32767 characters, each laid out and painted
  // whole: plain letters need no shaping, which takes a third off both, and
  // the scroll bar stays, so that its coming and going never lays the text
  // out again.
  pane.setLineWrapMode(QTextEdit::NoWrap);
  pane.setAcceptRichText(false);
  pane.setReadOnly(true);
  pane.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  pane.document()->setUndoRedoEnabled(false);
  QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  fixed.setPointSize(9);
  fixed.setStyleStrategy(QFont::PreferNoShaping);
  pane.setFont(fixed);
}

void DesktopMolServices::BeginPane() {
  // The new pane is shown (a hidden one would lay its text out only when
  // shown) but beside the window, not behind the pane on show, which would be
  // painted again, long lines and all. The hidden plain twin gets its text
  // the same way, into a document of its own.
  DropPane();
  m_next_pane = new QTextEdit(&m_window);
  m_next_pane->resize(rtx_seqs->size());
  SetUpSequencePane(*m_next_pane);
  m_next_pane->move(-2 * m_window.width(), 0);
  m_next_pane->show();
  m_next_plain = new QTextDocument(&m_window);
  m_next_plain->setDocumentLayout(new QPlainTextDocumentLayout(m_next_plain));
  m_next_plain->setUndoRedoEnabled(false);
}

void DesktopMolServices::AddToPane(std::string_view text) {
  const QString added = ToQString(text);
  for (QTextDocument* document : {m_next_pane->document(), m_next_plain}) {
    QTextCursor cursor(document);
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(added);
  }
}

// The filled pane takes the place of rtx_seqs, and its plain twin's text
// that of txt_seqs.
void DesktopMolServices::ShowPane() {
  QTextEdit* old = rtx_seqs;
  rtx_seqs = m_next_pane;
  m_next_pane = nullptr;
  old->setObjectName(QString());
  old->hide();
  rtx_seqs->setObjectName(QStringLiteral("rtx_seqs"));
  rtx_seqs->move(old->pos());
  // The box's own first document goes with setDocument; later ones are ours.
  QTextDocument* old_plain = m_ui.txt_seqs->document();
  if (old_plain->parent() != &m_window) old_plain = nullptr;
  m_ui.txt_seqs->setDocument(m_next_plain);
  m_next_plain = nullptr;
  old->deleteLater();
  delete old_plain;
}

void DesktopMolServices::DropPane() {
  if (m_next_pane != nullptr) {
    m_next_pane->hide();
    m_next_pane->deleteLater();
    m_next_pane = nullptr;
  }
  delete m_next_plain;
  m_next_plain = nullptr;
}

}  // namespace

struct MolWindow::Building {
  std::unique_ptr<DesktopMolServices> services;
  DesktopMolServices* made = nullptr;
};

MolWindow::MolWindow(const ToolContext& context) : MolWindow(context, Building{}) {}

MolWindow::MolWindow(const ToolContext& context, Building&& building)
    : PresenterWindow(
          context,
          [&building](QWidget& window, Ui::MolWindow& ui) {
            building.services = std::make_unique<DesktopMolServices>(window, ui);
            building.made = building.services.get();
          },
          [&building, context](const Face& face) -> std::unique_ptr<Presenter> {
            MolPresenter::Tables tables{
                [context](TextTable table, DataTable values) {
                  ShowMolPolyTable(context, std::move(table), std::move(values));
                },
                [context](TextTable table, DataTable values) {
                  ShowMolDistTable(context, std::move(table), std::move(values));
                }};
            return std::make_unique<MolPresenter>(face, std::move(building.services),
                                                  std::move(tables));
          }),
      m_aligner(&building.made->Aligner()),
      m_presenter(&PresenterAs<MolPresenter>()) {
  building.made->SetSession(Session());
  const Ui::MolWindow& ui = Widgets();
  Session().PlaceStopButton(ui.cmd_align->geometry());
  // Stop follows "Align Sequences" when tabbing, so that the focus it leaves
  // behind at the end of a run goes where it always went.
  setTabOrder(ui.cmd_align, Session().StopButton());
}

MolWindow::~MolWindow() = default;

QString MolWindow::SequenceFilePath() const { return ToQString(m_presenter->SequenceFilePath()); }
QString MolWindow::AlignedFilePath() const { return ToQString(m_presenter->AlignedFilePath()); }

QWidget* MakeMolWindow(const ToolContext& context) { return new MolWindow(context); }

}  // namespace maravel
