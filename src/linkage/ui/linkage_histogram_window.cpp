/*
 * Builds the desktop window for the linkage histogram and lets another window open it and hand it
 * bars to draw. The window's base builds a LinkageHistogramPresenter through a factory, and a
 * private constructor catches the raw pointer that factory makes so the window can keep a
 * reference to its presenter. ShowLinkageHistogram asks the launcher for the window under the
 * presenter's form name, giving it the maker to use, and then draws the observed and expected
 * gametes on it.
 */
#include "linkage/ui/linkage_histogram_window.h"

#include <QFont>
#include <memory>

#include "linkage/linkage_histogram_presenter.h"
#include "plot/ui/plot_widget.h"
#include "shell/ui/form_window.h"
#include "shell/ui/launcher.h"
#include "ui_linkage_histogram_window.h"

namespace maravel {

namespace {

class LinkageHistogramWindow : public PresenterWindow<Ui::LinkageHistogramWindow> {
 public:
  explicit LinkageHistogramWindow(const ToolContext& context)
      : LinkageHistogramWindow(context, nullptr) {}

  LinkageHistogramPresenter& Histogram() { return m_histogram; }

 private:
  // `made` holds the presenter from when the base makes it until the member
  // takes it.
  LinkageHistogramWindow(const ToolContext& context, LinkageHistogramPresenter* made)
      : PresenterWindow(context,
                        [&made](const Face& face) {
                          auto presenter = std::make_unique<LinkageHistogramPresenter>(face);
                          // The lambda captures `made` by reference, so this assignment reaches
                          // the constructor's parameter before ownership moves to the base, and
                          // m_histogram can bind to it once the base constructor returns.
                          made = presenter.get();
                          return presenter;
                        }),
        m_histogram(*made) {
    // A form holds whole point sizes only.
    PlotWidget& pct_histo = *Widgets().pct_histo;
    QFont plot_font = pct_histo.font();
    plot_font.setPointSizeF(9.75);
    pct_histo.setFont(plot_font);
  }

  LinkageHistogramPresenter& m_histogram;
};

}  // namespace

QWidget* MakeLinkageHistogramWindow(const ToolContext& context) {
  return new LinkageHistogramWindow(context);
}

void ShowLinkageHistogram(Launcher& launcher, const GameteArray& observed,
                          const GameteArray& expected) {
  QWidget* window =
      launcher.Open(QString::fromLatin1(LinkageHistogramPresenter::kFormName),
                    [&launcher] { return MakeLinkageHistogramWindow(launcher.Context()); });
  // The static cast holds only if the window kept under this form name is one that
  // MakeLinkageHistogramWindow built.
  static_cast<LinkageHistogramWindow*>(window)->Histogram().Draw(observed, expected);
}

}  // namespace maravel
