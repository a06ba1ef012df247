// The main window: the menu bar built from the shared menu data, the field
// widget, the Edit popup (undo, redo, saved fields), the teaching features
// (View menu, "Writes" panel, status bar), and the app object's host, which
// the models call back through.
#pragma once

#include <QElapsedTimer>
#include <QIcon>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/app.h"
#include "shell/busy_state.h"

class QAction;
class QActionGroup;
class QEventLoop;
class QProgressDialog;
class QDockWidget;
class QLabel;
class QTextBrowser;
class QMenu;

namespace velnor {

class AlgorithmPanel;
class FieldWidget;
class WritesPanel;

class MainWindow final : public QMainWindow, public AppHost {
  Q_OBJECT

 public:
  MainWindow();
  ~MainWindow() override;

  App& app() { return app_; }
  Shell& shell() { return app_.shell(); }
  Teaching& teaching() { return app_.teaching(); }
  TeachingController& teachingController() { return app_.teachingController(); }
  EditController& editController() { return app_.edit(); }
  const UndoableField& undoableField() const { return app_.undoableField(); }
  RasterField& field() { return app_.field(); }
  FieldWidget& fieldWidget() { return *fieldWidget_; }
  WritesPanel& writesPanel() { return *writesPanel_; }
  QDockWidget& writesDock() { return *writesDock_; }
  AlgorithmPanel& algorithmPanel() { return *algorithmPanel_; }
  QDockWidget& algorithmDock() { return *algorithmDock_; }
  QMenu& viewMenu() { return *viewMenu_; }
  QMenu& editMenu() { return *editMenu_; }
  QLabel& cellStatus() { return *cellStatus_; }
  QLabel& recordStatus() { return *recordStatus_; }
  // Whether an operation is running with the window live (a scan-line fill).
  const BusyState& busy() const { return busy_; }
  QLabel& toolStatus() { return *toolStatus_; }
  QLabel& toolSwatch() { return *toolSwatch_; }
  QLabel& polygonStatus() { return *polygonStatus_; }
  QLabel& noticeStatus() { return *noticeStatus_; }
  // The menu action of a command (the View menu's included), or nullptr.
  QAction* action(int command) const;

  bool PickColor(ColorRef& color, void* owner) override;
  void Invalidate() override;
  void SetMenuCheck(int command, bool checked) override;
  void RunDialog(int dialogId) override;
  void DestroyMainWindow() override;
  void ShowNotice(std::string_view message) override;
  void ToolStatusChanged() override;

  void ShowWritesPanel(bool shown) override;
  void SelectWriteRows(std::span<const std::int64_t> numbers) override;
  std::optional<int> AskNumber(const NumberRequest& request) override;
  std::optional<ExportImageOptions> AskExportImageOptions(
      const ExportImageRequest& request) override;
  void DrawOverlays(PixelSurface& image, std::span<const Overlay> overlays) override;
  std::optional<std::string> AskSavePath(const SaveRequest& request) override;
  std::string SaveImage(const PixelSurface& image, const std::string& path) override;
  std::string SaveBytes(std::string_view bytes, const std::string& path) override;
  std::unique_ptr<ExportProgress> BeginExportProgress(std::string_view title) override;
  std::string SaveImageWithProgress(const PixelSurface& image, const std::string& path,
                                    ExportProgress& progress) override;
  void Warn(std::string_view message) override;
  AreaSize FieldAreaSize() const override;
  TextHook* FieldTextHook() override;
  void TeachingChanged() override;
  void ShowAlgorithmPanel(bool shown) override;
  bool ShowProgress(std::string_view text) override;
  void EndProgress() override;
  void ShowBusyText(std::string_view text) override;
  void EndBusyText() override;
  // The progress dialog while one is up, or nullptr.
  QProgressDialog* progressDialog() const { return progress_; }
  std::string ProgramFolder() const override;
  bool OpenDocument(const std::string& path) override;
  // The guide in a window of its own, rendered by Qt: no desktop program for
  // Markdown is needed. The window is kept and raised again.
  bool ShowUserGuide(const std::string& markdownPath) override;
  QTextBrowser* guideBrowser() const { return guideBrowser_; }

  // AskSavePath, Warn and FieldAreaSize serve the edit controller too.
  std::optional<std::string> AskOpenPath(const OpenRequest& request) override;
  PictureFile ReadPicture(const std::string& path, int largestSide) override;
  std::string WritePicture(const SavedPicture& picture, const std::string& path) override;
  void EditChanged() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool event(QEvent* event) override;

 private:
  QTextBrowser* guideBrowser_ = nullptr;  // the guide window's, once opened
  // The scan-line fill's pause before each span: the window repaints, so
  // the spans appear one by one, and stays live for the pause's length.
  static void PauseWithEvents(std::chrono::milliseconds pause);
  void PauseForSpan(std::chrono::milliseconds pause);
  void EndBusy();
  // Whether an event reaches its widget while an operation runs.
  BusyResponse ResponseWhileBusy(QObject* watched, QEvent* event);
  // Hands the input that waited during an operation to its receivers, in
  // the order it came.
  void DeliverWaitingInput();
  void BuildMenu();
  void BuildViewMenu(QMenu& menu);
  void BuildEditMenu(QMenu& menu);
  void UpdateEditActions();
  // The tools' check marks as the app has them.
  void UpdateToolChecks();
  void BuildWritesPanel();
  void BuildAlgorithmPanel();
  int AlgorithmPanelWidth() const;
  void BuildStatusBar();
  void RebuildCompareMenu();
  void OnReplayTick();
  // Brings every teaching view (field, panel, menu, status bar, timer) in
  // line with the controller after anything may have changed it.
  void SyncTeaching();
  void UpdateViewActions();
  void UpdateCellStatus();
  // The tool and colour in use, and the polygon being entered.
  void UpdateToolStatus();
  // Why write numbers do not show, while they are asked for.
  void UpdateNotice();
  // How a panel came to be where it is, for as long as it shows.
  struct PanelPlace {
    bool placed = false;          // placed for the time it is shown
    bool floatedForRoom = false;  // floated by PlacePanel, not by the user
  };
  PanelPlace& PlaceOf(const QDockWidget& dock);
  // The width a panel asks for, docked beside the field.
  int PanelWidth(const QDockWidget& dock) const;
  // The screen's room to the window's right, frame included.
  int RoomToGrow() const;
  // The room a panel takes as it opens (PlacePanelInColumn in the
  // controller), and giving it back as the last one closes.
  void OnPanelVisibility(QDockWidget& dock, bool visible);
  void PanelClosed(QDockWidget& dock);
  void PlacePanel(QDockWidget& dock);
  void FloatForRoom(QDockWidget& dock);
  // The panels floated for want of room, one column over the window's right
  // part; opening is the one about to show.
  void FloatColumnOverWindow(const QDockWidget& opening);
  // Shares the status bar as every front-end does (ShareStatusBar): the
  // record gives way and the notice narrows before the cell's text is cut.
  void LayOutStatusBar();
  // Makes the window kWindowWidth x kWindowHeight frame included, once the
  // window system has told the frame's size.
  void FitOuterSizeOnce();

  // The field, the models and their controllers, wired once.
  App app_{*this};
  QIcon icon_;
  QIcon playIcon_;
  QIcon pauseIcon_;
  std::optional<bool> playIconShown_;  // whether the play item shows "pause"
  FieldWidget* fieldWidget_ = nullptr;
  QDockWidget* writesDock_ = nullptr;
  WritesPanel* writesPanel_ = nullptr;
  QDockWidget* algorithmDock_ = nullptr;
  AlgorithmPanel* algorithmPanel_ = nullptr;
  QMenu* viewMenu_ = nullptr;
  QMenu* editMenu_ = nullptr;
  QMenu* compareMenu_ = nullptr;
  // One sibling is compared at a time: its items are radio items.
  QActionGroup* compareGroup_ = nullptr;
  QLabel* cellStatus_ = nullptr;
  QLabel* recordStatus_ = nullptr;
  QLabel* toolSwatch_ = nullptr;
  QLabel* toolStatus_ = nullptr;
  QLabel* polygonStatus_ = nullptr;
  QLabel* noticeStatus_ = nullptr;
  QTimer replayTimer_;
  QElapsedTimer replayClock_;
  PanelPlace writesPlace_;
  PanelPlace algorithmPlace_;
  int widthBeforePanels_ = 0;  // to go back to as the last panel closes; 0: they took none
  bool outerSizeFitted_ = false;
  std::map<int, QAction*> actions_;
  BusyState busy_;
  QProgressDialog* progress_ = nullptr;
  bool busyTextShown_ = false;
  QEventLoop* pauseLoop_ = nullptr;  // the pause in progress, for Esc to end
  struct WaitingInput {
    QPointer<QObject> receiver;
    std::unique_ptr<QEvent> event;
  };
  std::vector<WaitingInput> waitingInput_;
  // The window whose field pauses: a plain function pointer has no context.
  static MainWindow* pausingWindow_;
};

// The client size that makes a window outer x its frame: the start size
// counts the frame, as the Win32 program's window does. At least 1 x 1.
QSize ClientSizeForOuterSize(QSize outer, QSize frame);

// The program's icon in every size it comes in.
QIcon VelnorIcon();

}  // namespace velnor
