#include "molecular/ui/mol_table_windows.h"

#include <QApplication>
#include <QBrush>
#include <QFont>
#include <QHeaderView>
#include <QPalette>
#include <QPushButton>
#include <QTableWidget>

#include "report/ui/save_commands.h"
#include "shell/ui/window_helpers.h"

namespace maravel {

namespace {

constexpr int kMargin = 8;
constexpr int kButtonHeight = 28;
constexpr int kGridHeight = 380;
// Room for the vertical scroll bar and the grid's frame.
constexpr int kGridChrome = 24;

}  // namespace

MolTableWindow::MolTableWindow(const ToolContext& context, QWidget* parent, const char* form_name,
                               const QString& caption, const char* grid_name,
                               const std::vector<int>& column_widths,
                               std::function<std::string(const TextTable&)> report)
    : QWidget(parent), m_context(context), m_report(std::move(report)) {
  setObjectName(QString::fromLatin1(form_name));
  setWindowTitle(caption);
  setFont(QFont(QStringLiteral("Arial"), 9));

  int grid_width = kGridChrome;
  for (const int width : column_widths) grid_width += width;
  m_grid = new QTableWidget(this);
  m_grid->setObjectName(QString::fromLatin1(grid_name));
  m_grid->setGeometry(kMargin, kMargin, grid_width, kGridHeight);
  m_grid->setColumnCount(static_cast<int>(column_widths.size()));
  for (int c = 0; c < static_cast<int>(column_widths.size()); ++c) {
    m_grid->setColumnWidth(c, column_widths[static_cast<std::size_t>(c)]);
  }
  // Row 0 holds the headings as the grid's own first row, as in a grid with
  // one fixed row; the view's separate headers would repeat them.
  m_grid->horizontalHeader()->hide();
  m_grid->verticalHeader()->hide();
  m_grid->verticalHeader()->setDefaultSectionSize(20);
  m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);

  const int button_top = kMargin + kGridHeight + kMargin;
  cmd_save_file = new QPushButton(QStringLiteral("Save Values"), this);
  cmd_save_file->setObjectName(QStringLiteral("cmd_save_file"));
  cmd_save_file->setToolTip(QStringLiteral("Save calculated value in a ASCII file"));
  cmd_save_file->setGeometry(kMargin, button_top, 110, kButtonHeight);
  setFixedSize(grid_width + 2 * kMargin, button_top + kButtonHeight + kMargin);

  connect(cmd_save_file, &QPushButton::clicked, this, [this] { cmd_save_file_Click(); });
}

void MolTableWindow::Fill(const TextTable& table) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  m_table = table;
  m_grid->setUpdatesEnabled(false);
  m_grid->clearContents();
  m_grid->setRowCount(static_cast<int>(table.size()));
  const QBrush fixed_row = palette().brush(QPalette::Button);
  QFont heading_font = font();
  heading_font.setBold(true);
  for (int r = 0; r < static_cast<int>(table.size()); ++r) {
    const std::vector<std::string>& row = table[static_cast<std::size_t>(r)];
    for (int c = 0; c < m_grid->columnCount() && c < static_cast<int>(row.size()); ++c) {
      auto* item = new QTableWidgetItem(ToQString(row[static_cast<std::size_t>(c)]));
      if (r == 0) {
        item->setBackground(fixed_row);
        item->setFont(heading_font);
      }
      m_grid->setItem(r, c, item);
    }
  }
  m_grid->setUpdatesEnabled(true);
  m_grid->scrollToTop();
  QApplication::restoreOverrideCursor();
}

void MolTableWindow::cmd_save_file_Click() {
  const QString path = SaveTextDialog(m_context.interaction);
  if (path.isEmpty()) return;
  WriteReportFile(m_context.interaction, path, m_report(m_table));
}

MolPolyWindow::MolPolyWindow(const ToolContext& context, QWidget* parent)
    : MolTableWindow(context, parent, kFormName, QStringLiteral("Nucleotide polymorphism"),
                     "grd_poly", {Twips(3000), Twips(3000), Twips(1500)}, PairwiseReport) {}

MolDistWindow::MolDistWindow(const ToolContext& context, QWidget* parent)
    : MolTableWindow(context, parent, kFormName,
                     QStringLiteral("Site nucleotide frequency distribution"), "grd_dist",
                     {Twips(900), Twips(1050), Twips(1050), Twips(1050), Twips(1050), Twips(1050)},
                     SiteDistributionReport) {}

}  // namespace maravel
