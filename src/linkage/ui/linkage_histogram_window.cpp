#include "linkage/ui/linkage_histogram_window.h"

#include <QFont>
#include <QPushButton>
#include <QVBoxLayout>

#include "plot/ui/plot_widget.h"
#include "report/ui/save_commands.h"

namespace maravel {

LinkageHistogramWindow::LinkageHistogramWindow(const ToolContext& context, QWidget* parent)
    : QWidget(parent), m_context(context) {
  setObjectName(kFormName);
  setWindowTitle("Linkage");
  setFont(QFont("Arial", 9));

  pct_histo = new PlotWidget("pct_histo", this);
  pct_histo->setFixedSize(417, 449);
  QFont plot_font("Arial");
  plot_font.setPointSizeF(9.75);
  pct_histo->setFont(plot_font);
  pct_histo->SetBackColor(Rgb{255, 255, 255});
  SetGameteHistogramScale(*pct_histo);

  auto* cmd_savepic = new QPushButton("Save picture", this);
  cmd_savepic->setObjectName("cmd_savepic");
  cmd_savepic->setToolTip("Saves the histogram in a BMP file");

  auto* top = new QVBoxLayout(this);
  top->addWidget(pct_histo);
  top->addWidget(cmd_savepic, 0, Qt::AlignHCenter);
  top->setSizeConstraint(QLayout::SetFixedSize);
  setFixedSize(sizeHint());

  connect(cmd_savepic, &QPushButton::clicked, this,
          [this] { SavePictureCommand(m_context.interaction, *pct_histo); });
}

void LinkageHistogramWindow::Draw(const GameteArray& observed, const GameteArray& expected) {
  DrawGameteHistogram(*pct_histo, observed, expected);
}

}  // namespace maravel
