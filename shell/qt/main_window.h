// The main window: the menu bar built from the shared menu data, the field
// widget, and the ShellHost the model calls back through.
#pragma once

#include <QIcon>
#include <QMainWindow>
#include <map>

#include "field/raster_field.h"
#include "shell/core_field.h"
#include "shell/shell_model.h"

class QAction;

namespace velnor {

class FieldWidget;

class MainWindow final : public QMainWindow, public ShellHost {
  Q_OBJECT

 public:
  MainWindow();
  ~MainWindow() override;

  Shell& shell() { return shell_; }
  RasterField& field() { return field_; }
  FieldWidget& fieldWidget() { return *fieldWidget_; }
  // The menu action of a command, or nullptr.
  QAction* action(int command) const;

  bool PickColor(ColorRef& color, void* owner) override;
  void Invalidate() override;
  void SetMenuCheck(int command, bool checked) override;
  void RunDialog(int dialogId) override;
  void DestroyMainWindow() override;
  void ShowNotice(std::string_view message) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildMenu();

  RasterField field_;
  CoreField core_{field_};
  Shell shell_{core_, *this};
  QIcon icon_;
  FieldWidget* fieldWidget_ = nullptr;
  std::map<int, QAction*> actions_;
};

// The program's icon in every size it comes in.
QIcon VelnorIcon();

}  // namespace velnor
