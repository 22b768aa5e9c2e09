#include "frequencies/quanti2_presenter.h"

#include <string>

#include "common/files.h"
#include "common/form.h"
#include "common/form_input.h"

namespace maravel {

Quanti2Presenter::Quanti2Presenter(const Face& face) : Presenter(face) {
  PlotSurface& chart = m_form.Plot("pct_freqs");
  SetQuanti2Scale(chart);
  chart.ClearSurface();
  plot_freqs(chart);

  On(Event::kChange, "txt_d", [this] { GenotypesTyped(); });
  On(Event::kChange, "txt_h", [this] { GenotypesTyped(); });
  On(Event::kChange, "txt_p", [this] { Exchange("txt_p", "txt_q"); });
  On(Event::kChange, "txt_q", [this] { Exchange("txt_q", "txt_p"); });
  On(Event::kClick, "cmd_ok", [this] { cmd_ok_Click(); });
}

void Quanti2Presenter::GenotypesTyped() {
  // A number that would be read other than meant ("0,5" as 0) shows nothing
  // until it is typed right; "Ok" then says why.
  const bool unreadable = !CheckTypedNumbers(m_form, {"txt_d", "txt_h"}).empty();
  const Quanti2Typed typed =
      Quanti2FromGenotypes(BoxText(m_form, "txt_d"), BoxText(m_form, "txt_h"));
  m_form.SetText("txt_r", unreadable ? std::string() : typed.recessive);
  const std::string p = unreadable ? std::string() : typed.p;
  if (m_form.Text("txt_p") != p) m_form.SetText("txt_p", p);
}

void Quanti2Presenter::Exchange(std::string_view source, std::string_view box) {
  // Each text settles within a step or two; the bound only keeps texts that
  // never settle from recursing without end.
  if (m_exchange_depth >= 8) return;
  const std::string text = Quanti2Complement(m_form.Text(source));
  if (m_form.Text(box) == text) return;
  ++m_exchange_depth;
  m_form.SetText(box, text);
  --m_exchange_depth;
}

void Quanti2Presenter::cmd_ok_Click() {
  if (RefuseTypedNumbers(m_form, m_user)) return;
  const Quanti2Boxes boxes{BoxText(m_form, "txt_d"), BoxText(m_form, "txt_h"), m_form.Text("txt_r"),
                           m_form.Text("txt_p"), m_form.Text("txt_q")};
  if (TellRefusals(m_form, m_user, Quanti2Ok(m_state, boxes))) return;
  PlotQuanti2Point(m_form.Plot("pct_freqs"), m_state);
  m_files.SetPlotData("pct_freqs", [marked = m_state] { return Quanti2Table(marked); });
}

}  // namespace maravel
