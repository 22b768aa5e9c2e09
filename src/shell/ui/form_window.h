#pragma once

#include <QWidget>
#include <memory>

#include "report/ui/save_commands.h"
#include "shell/ui/interaction.h"
#include "shell/ui/tool_context.h"

namespace maravel {

// A window made from a Designer form, set up on the window as it is made.
// `Form` is the form's generated class (`Ui::ChiWindow`); only the window's
// .cpp includes its ui_*.h, so the window declares its destructor and defines
// it there.
template <class Form>
class FormWidget : public QWidget {
 protected:
  explicit FormWidget(QWidget* parent) : QWidget(parent), m_ui(std::make_unique<Form>()) {
    m_ui->setupUi(this);
  }

  std::unique_ptr<Form> m_ui;
};

// A tool window: its form and the context the launcher gives it. Its plots'
// context menus save pictures through the window's dialogs.
template <class Form>
class FormWindow : public FormWidget<Form> {
 protected:
  FormWindow(const ToolContext& context, QWidget* parent)
      : FormWidget<Form>(parent), m_context(context) {
    OfferPictureSaving(*this, m_context.interaction);
  }

  ToolContext m_context;
};

}  // namespace maravel
