#include "drifttheory/ui/coalesce_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "shell/ui/up_down.h"
#include "shell/ui/window_helpers.h"

namespace maravel {

CoalesceWindow::CoalesceWindow(const ToolContext& context, QWidget* parent)
    : QWidget(parent), m_context(context) {
  setObjectName(QString::fromLatin1(kFormName));
  setWindowTitle(QStringLiteral("Coalescence"));
  setFont(QFont(QStringLiteral("Arial"), 9));
  setFixedSize(460, 170);

  MakeLabel(this, "Label1", QStringLiteral("Number of lineages sampled from population"),
            QRect(12, 14, 290, 24));
  txt_lineages = new QLineEdit(this);
  txt_lineages->setObjectName(QStringLiteral("txt_lineages"));
  txt_lineages->setGeometry(310, 14, 80, 24);
  MakeLabel(this, "Label2", QStringLiteral("Time increments "), QRect(12, 48, 290, 24));
  txt_increments = new QLineEdit(this);
  txt_increments->setObjectName(QStringLiteral("txt_increments"));
  txt_increments->setGeometry(310, 48, 80, 24);
  MakeLabel(this, "Label3", QStringLiteral("Generations to run"), QRect(12, 82, 290, 24));
  txt_gen = new QLineEdit(QStringLiteral("100"), this);
  txt_gen->setObjectName(QStringLiteral("txt_gen"));
  txt_gen->setToolTip(QStringLiteral("Number of generations to run"));
  txt_gen->setReadOnly(true);
  txt_gen->setGeometry(310, 82, 64, 24);
  auto* updown = new UpDown(QStringLiteral("UpDown1"), txt_gen, 10, 0, 10000, this);
  const QRect box = txt_gen->geometry();
  updown->setGeometry(box.right() + 1, box.top(), 16, box.height());

  auto* cmd_ok = new QPushButton(QStringLiteral("Ok"), this);
  cmd_ok->setObjectName(QStringLiteral("cmd_ok"));
  cmd_ok->setToolTip(QStringLiteral("Click here to start"));
  cmd_ok->setGeometry(310, 122, 100, 34);
  connect(cmd_ok, &QPushButton::clicked, this, &CoalesceWindow::ReadParameters);
}

void CoalesceWindow::ReadParameters() {
  m_parameters = ReadCoalescenceParameters(ToStd(txt_gen->text()), ToStd(txt_lineages->text()),
                                           ToStd(txt_increments->text()));
}

}  // namespace maravel
