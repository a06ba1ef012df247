// A modal dialog laid out from its template (shell/dialog_templates.h) and
// wired to the shell model: opening, the colour button and OK go to the
// model, Cancel, Esc and the close box end the dialog untold.
#pragma once

#include <QDialog>
#include <map>

#include "shell/dialog_templates.h"
#include "shell/shell_model.h"

class QAbstractButton;

namespace velnor {

class TemplateDialog final : public QDialog, public DialogControls {
  Q_OBJECT

 public:
  TemplateDialog(const DialogTemplate& dialogTemplate, Shell& shell, const QIcon& icon,
                 QWidget* owner);

  // The control with this id, or nullptr (for the tests and the model).
  QWidget* control(int id) const;
  // The template's position in pixels, from the owner's client area.
  QPoint templateOffset() const { return templateOffset_; }

  std::string Text(int controlId) const override;
  void SetText(int controlId, std::string_view text) override;
  bool IsChecked(int controlId) const override;
  void SetChecked(int controlId, bool checked) override;

 private:
  void OnButton(int id);

  const DialogTemplate& template_;
  Shell& shell_;
  std::map<int, QWidget*> controls_;
  QPoint templateOffset_;
};

}  // namespace velnor
