#pragma once

// The two companion tables of frm_mol. frm_mol fills a table by handing it
// the cell texts (row 0 the heading row) and the same values as numbers; the
// grid shows the texts and "Save Values" writes them in the table's own report
// layout, so a saved text file always holds what the grid shows, or the
// numbers at full precision to a CSV name. Opening a table again refills it.

#include <functional>
#include <string>

#include "common/presenter.h"
#include "molecular/tables.h"
#include "report/data_table.h"

namespace maravel {

class MolTablePresenter : public Presenter {
 public:
  using Report = std::function<std::string(const TextTable&)>;

  void Fill(TextTable table, DataTable values);
  const TextTable& Table() const { return m_table; }

 protected:
  // A table shown in the grid `grid`, written as `report` makes it.
  MolTablePresenter(const Face& face, std::string grid, Report report);

 private:
  void cmd_save_file_Click();

  std::string m_grid;
  Report m_report;
  TextTable m_table;
  DataTable m_data;
};

}  // namespace maravel
