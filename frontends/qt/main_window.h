// The main window: the menu bar built from the shared menu data, the field
// widget, the teaching features (View menu, "Writes" panel, status bar), and
// the ShellHost the model calls back through.
#pragma once

#include <QElapsedTimer>
#include <QIcon>
#include <QMainWindow>
#include <QTimer>
#include <map>
#include <optional>
#include <utility>

#include "field/raster_field.h"
#include "shell/core_field.h"
#include "shell/shell_model.h"
#include "teaching/teaching.h"

class QAction;
class QActionGroup;
class QDockWidget;
class QLabel;
class QMenu;

namespace velnor {

class FieldWidget;
class WritesPanel;

class MainWindow final : public QMainWindow, public ShellHost {
  Q_OBJECT

 public:
  MainWindow();
  ~MainWindow() override;

  Shell& shell() { return shell_; }
  Teaching& teaching() { return teaching_; }
  RasterField& field() { return field_; }
  FieldWidget& fieldWidget() { return *fieldWidget_; }
  WritesPanel& writesPanel() { return *writesPanel_; }
  QDockWidget& writesDock() { return *writesDock_; }
  QMenu& viewMenu() { return *viewMenu_; }
  QLabel& cellStatus() { return *cellStatus_; }
  QLabel& recordStatus() { return *recordStatus_; }
  // The menu action of a command (the View menu's included), or nullptr.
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
  void BuildViewMenu(QMenu& menu);
  void BuildWritesPanel();
  void BuildStatusBar();
  void RebuildCompareMenu();
  void OnViewCommand(int command, bool checked);
  void OnCellInspected(Cell cell);
  void OnReplayTick();
  // Brings every teaching view (field, panel, menu, status bar, timer) in
  // line with the model after anything may have changed it.
  void SyncTeaching();
  void UpdateViewActions();
  void UpdateCellStatus();
  void ShowWritesPanel();
  void MakeRoomForPanel(bool visible);
  void ExportImage();
  void ExportWrites();
  // A save path from a file dialog, with the suffix appended when missing;
  // empty when the user cancelled.
  // A save path from a file dialog that offers defaultName in the folder of
  // the last export; empty when the user cancels.
  QString AskSavePath(const QString& title, const QString& filter, const QString& defaultName);
  void WarnNotSaved(const QString& path, const QString& reason);

  RasterField field_;
  CoreField core_{field_};
  Teaching teaching_{core_};
  // Paints and draws through the teaching field: every operation is
  // recorded, and a replay shows through the ordinary paint.
  Shell shell_{teaching_.field(), *this};
  QIcon icon_;
  FieldWidget* fieldWidget_ = nullptr;
  QDockWidget* writesDock_ = nullptr;
  WritesPanel* writesPanel_ = nullptr;
  QMenu* viewMenu_ = nullptr;
  QMenu* compareMenu_ = nullptr;
  // One sibling is compared at a time: its items are radio items.
  QActionGroup* compareGroup_ = nullptr;
  QString exportFolder_;  // where the last export went; the home folder at first
  QLabel* cellStatus_ = nullptr;
  QLabel* recordStatus_ = nullptr;
  QTimer replayTimer_;
  QElapsedTimer replayClock_;
  int widthAddedForPanel_ = 0;
  std::optional<QPoint> mousePixel_;  // over the field, for the status bar
  std::pair<unsigned, unsigned> syncedRevisions_{~0u, ~0u};
  std::map<int, QAction*> actions_;
};

// The program's icon in every size it comes in.
QIcon VelnorIcon();

}  // namespace velnor
