#pragma once

#include <QWidget>
#include <memory>

#include "shell/ui/tool_context.h"

namespace maravel {

// What every tool window is made of: the context the launcher gives it and its
// Designer form, set up on the window as it is made. `Form` is the form's
// generated class (`Ui::ChiWindow`); only the window's .cpp includes its
// ui_*.h, so the window declares its destructor and defines it there.
template <class Form>
class FormWindow : public QWidget {
 protected:
  FormWindow(const ToolContext& context, QWidget* parent)
      : QWidget(parent), m_context(context), m_ui(std::make_unique<Form>()) {
    m_ui->setupUi(this);
  }

  ToolContext m_context;
  std::unique_ptr<Form> m_ui;
};

}  // namespace maravel
