/*
 * Shows the table that frm_mol hands over in its grid; Fill replaces texts and values together,
 * and "Save Values" gives SaveReport the report built from the texts and the numeric values.
 */
#include "molecular/mol_table_presenter.h"

#include <utility>

#include "common/files.h"
#include "common/form.h"

namespace maravel {

MolTablePresenter::MolTablePresenter(const Face& face, std::string grid, Report report)
    : Presenter(face), m_grid(std::move(grid)), m_report(std::move(report)) {
  On(Event::kClick, "cmd_save_file", [this] { cmd_save_file_Click(); });
}

void MolTablePresenter::Fill(TextTable table, DataTable values) {
  m_table = std::move(table);
  m_data = std::move(values);
  m_form.SetRows(m_grid, m_table, {1, 0});
}

void MolTablePresenter::cmd_save_file_Click() {
  m_files.SaveReport(
      true, [this] { return m_report(m_table); }, [this] { return m_data; });
}

}  // namespace maravel
