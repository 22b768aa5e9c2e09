/*
 * Builds the two molecular table windows from their Designer forms and presenters, and fills them.
 * MakeMolPolyWindow and MakeMolDistWindow each hand MakePresentedWindow a setup step that gives
 * the form's grid a RowsModel and fixed column widths. ShowMolPolyTable and ShowMolDistTable ask
 * the launcher for the window under the presenter's form name, passing the matching maker, then
 * give the table and its values to that window's presenter.
 */
#include "molecular/ui/mol_table_windows.h"

#include <QPalette>
#include <QTableView>
#include <utility>
#include <vector>

#include "molecular/mol_dist_presenter.h"
#include "molecular/mol_poly_presenter.h"
#include "shell/ui/form_window.h"
#include "shell/ui/launcher.h"
#include "shell/ui/rows_model.h"
#include "shell/ui/window_helpers.h"
#include "ui_mol_dist_window.h"
#include "ui_mol_poly_window.h"

namespace maravel {

namespace {

// The grid's rows, their heading bold on the button colour, and its column
// widths.
void SetUpGrid(QWidget& window, QTableView& grid, const std::vector<int>& column_widths) {
  QFont heading_font = window.font();
  heading_font.setBold(true);
  // One vector sets both the model's column count and the widths, so three widths make three
  // columns; the model also gets the bold heading font and the palette's Button brush.
  grid.setModel(new RowsModel(static_cast<int>(column_widths.size()), heading_font,
                              window.palette().brush(QPalette::Button), &window));
  for (int c = 0; c < static_cast<int>(column_widths.size()); ++c) {
    grid.setColumnWidth(c, column_widths[static_cast<std::size_t>(c)]);
  }
}

// The maker is a template argument, so each instantiation calls one fixed window maker from inside
// the launcher's lambda.
template <class P, QWidget* (*Make)(const ToolContext&)>
void ShowTable(const ToolContext& context, TextTable table, DataTable values) {
  QWidget* open = context.launcher.Open(QString::fromLatin1(P::kFormName),
                                        [&context] { return Make(context); });
  // Fill takes the table and values by move, so the caller's copies are handed over, not shared.
  PresenterOf<P>(open)->Fill(std::move(table), std::move(values));
}

}  // namespace

QWidget* MakeMolPolyWindow(const ToolContext& context) {
  return MakePresentedWindow<Ui::MolPolyWindow, MolPolyPresenter>(
      context, [](QWidget& window, Ui::MolPolyWindow& ui) {
        SetUpGrid(window, *ui.grd_poly, {Twips(3000), Twips(3000), Twips(1500)});
      });
}

QWidget* MakeMolDistWindow(const ToolContext& context) {
  return MakePresentedWindow<Ui::MolDistWindow, MolDistPresenter>(
      context, [](QWidget& window, Ui::MolDistWindow& ui) {
        SetUpGrid(window, *ui.grd_dist,
                  {Twips(900), Twips(1050), Twips(1050), Twips(1050), Twips(1050), Twips(1050)});
      });
}

void ShowMolPolyTable(const ToolContext& context, TextTable table, DataTable values) {
  ShowTable<MolPolyPresenter, MakeMolPolyWindow>(context, std::move(table), std::move(values));
}

void ShowMolDistTable(const ToolContext& context, TextTable table, DataTable values) {
  ShowTable<MolDistPresenter, MakeMolDistWindow>(context, std::move(table), std::move(values));
}

}  // namespace maravel
