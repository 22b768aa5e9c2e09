#pragma once

// frm_mol2 and frm_mol4 on the desktop: their Designer forms over
// MolPolyPresenter and MolDistPresenter, which hold what the windows do; the
// windows keep their grids' column widths, which a form cannot give.

#include "molecular/tables.h"
#include "report/data_table.h"

class QWidget;

namespace maravel {

struct ToolContext;

QWidget* MakeMolPolyWindow(const ToolContext& context);
QWidget* MakeMolDistWindow(const ToolContext& context);

// Open the window (or bring it forward) showing `table`, whose numbers are
// `values`.
void ShowMolPolyTable(const ToolContext& context, TextTable table, DataTable values);
void ShowMolDistTable(const ToolContext& context, TextTable table, DataTable values);

}  // namespace maravel
