#include "frontends/qt/main_window.h"

#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QDockWidget>
#include <QEventLoop>
#include <QFileDialog>
#include <QFormLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QProgressDialog>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QStatusBar>
#include <QStyle>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>
#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>
#include <vector>

#include "edit/edit_menu.h"
#include "field/field_geometry.h"
#include "frontends/qt/algorithm_panel.h"
#include "frontends/qt/export_progress.h"
#include "frontends/qt/field_export.h"
#include "frontends/qt/field_picture_file.h"
#include "frontends/qt/field_widget.h"
#include "frontends/qt/media_icons.h"
#include "frontends/qt/qt_conversions.h"
#include "frontends/qt/template_dialog.h"
#include "frontends/qt/writes_panel.h"
#include "shell/commands.h"
#include "shell/dialog_templates.h"
#include "teaching/status_text.h"
#include "teaching/view_menu.h"

namespace velnor {
namespace {

// Runs a file dialog and answers the file chosen, none when cancelled. Only
// Qt's own dialog can be answered by the tests; everywhere else the
// platform's is the one users know.
std::optional<std::string> ChosenPath(QFileDialog& dialog) {
  if (QGuiApplication::platformName() == "offscreen") {
    dialog.setOption(QFileDialog::DontUseNativeDialog);
  }
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList files = dialog.selectedFiles();
  if (files.isEmpty() || files.first().isEmpty()) return std::nullopt;
  // Paths travel as the user reads them.
  return QDir::toNativeSeparators(files.first()).toStdString();
}

// Qt's Markdown gives headings no anchors; the guide's links ("#the-field")
// name them as the page's renderer does: lower case, letters, digits,
// blanks, "_" and "-" kept, blanks as "-".
void NameHeadingAnchors(QTextDocument& document) {
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    if (block.blockFormat().headingLevel() == 0) continue;
    QString slug;
    for (const QChar c : block.text().toLower()) {
      if (c.isLetterOrNumber() || c == '_' || c == '-') slug += c;
      if (c == ' ') slug += ' ';
    }
    slug = slug.trimmed().replace(' ', '-');
    QTextCursor cursor(block);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    QTextCharFormat anchor;
    anchor.setAnchor(true);
    anchor.setAnchorNames({slug});
    cursor.mergeCharFormat(anchor);
  }
}

}  // namespace

MainWindow* MainWindow::pausingWindow_ = nullptr;

QIcon VelnorIcon() {
  QIcon icon;
  for (int size : {16, 32, 48, 64, 128, 256}) {
    icon.addFile(QString(":/icons/velnor-%1.png").arg(size), QSize(size, size));
  }
  return icon;
}

QSize ClientSizeForOuterSize(QSize outer, QSize frame) {
  return QSize(std::max(1, outer.width() - frame.width()),
               std::max(1, outer.height() - frame.height()));
}

MainWindow::MainWindow()
    : icon_(VelnorIcon()),
      playIcon_(PaintedMediaIcon(MediaIcon::kPlay)),
      pauseIcon_(PaintedMediaIcon(MediaIcon::kPause)) {
  setWindowTitle(FromUtf8(kWindowTitle));
  setWindowIcon(icon_);
  fieldWidget_ = new FieldWidget(app_, this);
  setCentralWidget(fieldWidget_);
  BuildMenu();
  BuildWritesPanel();
  BuildAlgorithmPanel();
  BuildStatusBar();
  resize(kWindowWidth, kWindowHeight);

  connect(fieldWidget_, &FieldWidget::pointerHandled, this, [this] { UpdateCellStatus(); });
  connect(fieldWidget_, &FieldWidget::cellSizeChanged, this, [this] { UpdateNotice(); });
  replayTimer_.setInterval(TeachingController::kReplayTick);
  connect(&replayTimer_, &QTimer::timeout, this, [this] { OnReplayTick(); });

  // Alt + "?" and Alt + "/" are matched by the character typed, whatever
  // keys the layout needs for it.
  qApp->installEventFilter(this);
  pausingWindow_ = this;
  app_.field().SetSpanPauseFunction(&MainWindow::PauseWithEvents);
  app_.Start();
  UpdateToolChecks();
  SyncTeaching();
  UpdateEditActions();
}

MainWindow::~MainWindow() {
  if (pausingWindow_ == this) pausingWindow_ = nullptr;
  qApp->removeEventFilter(this);
  replayTimer_.stop();
  writesDock_->disconnect(this);
  algorithmDock_->disconnect(this);
  // The widgets read the model and the teaching state: they go first, while
  // both still exist.
  delete writesDock_;
  delete algorithmDock_;
  delete fieldWidget_;
}

void MainWindow::BuildMenu() {
  for (const MenuPopup& popup : kMainMenu) {
    if (popup.text == kViewMenuBefore) {
      viewMenu_ = menuBar()->addMenu(FromUtf8(kViewMenuText));
      BuildViewMenu(*viewMenu_);
    }
    QMenu* menu = menuBar()->addMenu(FromUtf8(popup.text));
    for (const MenuItem& item : popup.items) {
      if (item.IsSeparator()) {
        menu->addSeparator();
        continue;
      }
      QAction* action = menu->addAction(FromUtf8(item.text));
      const int command = item.command;
      // Checked once the app has started (UpdateToolChecks).
      action->setCheckable(FindTool(command) != nullptr);
      // The model moves the check mark itself; whatever Qt toggled on the
      // click is set right by SetMenuCheck before anything is shown.
      connect(action, &QAction::triggered, this, [this, command] { app_.OnCommand(command); });
      actions_[command] = action;
    }
    if (popup.text == kEditMenuAfter) {
      editMenu_ = menuBar()->addMenu(FromUtf8(kEditMenuText));
      BuildEditMenu(*editMenu_);
    }
  }
}

void MainWindow::BuildEditMenu(QMenu& menu) {
  for (const EditMenuItem& item : kEditItems) {
    if (item.IsSeparator()) {
      menu.addSeparator();
      continue;
    }
    QAction* action = menu.addAction(FromUtf8(item.text));
    QList<QKeySequence> keys;
    for (std::string_view shortcut : item.shortcuts) {
      if (!shortcut.empty()) keys << QKeySequence(FromUtf8(shortcut), QKeySequence::PortableText);
    }
    action->setShortcuts(keys);
    const int command = item.command;
    connect(action, &QAction::triggered, this, [this, command] { app_.OnCommand(command); });
    // On the window too, as the View items: the keys work with the menu bar
    // hidden and stay quiet under a modal dialog.
    addAction(action);
    actions_[command] = action;
  }
}

void MainWindow::UpdateToolChecks() {
  for (const MenuPopup& popup : kMainMenu) {
    for (const MenuItem& item : popup.items) {
      if (!item.IsSeparator() && FindTool(item.command) != nullptr) {
        action(item.command)->setChecked(app_.ItemState(item.command).checked);
      }
    }
  }
}

void MainWindow::UpdateEditActions() {
  for (const EditMenuItem& item : kEditItems) {
    if (item.IsSeparator()) continue;
    const MenuItemState state = app_.ItemState(item.command);
    QAction* edit = action(item.command);
    edit->setEnabled(state.enabled);
    if (!state.text.empty()) edit->setText(FromUtf8(state.text));
  }
}

void MainWindow::BuildViewMenu(QMenu& menu) {
  // The panel's dock exists before the menu, whose replay items its bar shows.
  writesDock_ = new QDockWidget("Writes", this);
  writesDock_->setObjectName("writesDock");
  algorithmDock_ = new QDockWidget("Algorithm", this);
  algorithmDock_->setObjectName("algorithmDock");
  for (const ViewMenuItem& item : kViewItems) {
    const QString text = FromUtf8(item.text);
    QAction* action = nullptr;
    switch (item.kind) {
      case ViewItemKind::kSeparator:
        menu.addSeparator();
        continue;
      case ViewItemKind::kSubmenu:
        compareMenu_ = menu.addMenu(text);
        compareGroup_ = new QActionGroup(compareMenu_);
        compareGroup_->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
        connect(compareMenu_, &QMenu::aboutToShow, this, [this] { RebuildCompareMenu(); });
        compareMenu_->menuAction()->setStatusTip(FromUtf8(item.statusTip));
        actions_[item.command] = compareMenu_->menuAction();
        continue;
      case ViewItemKind::kCommand:
      case ViewItemKind::kCheckable: {
        action = menu.addAction(text);
        action->setCheckable(item.kind == ViewItemKind::kCheckable);
        // The controller keeps the check marks; whatever Qt toggled on the
        // click is set right by the sync that follows the command.
        const int command = item.command;
        connect(action, &QAction::triggered, this, [this, command] { app_.OnCommand(command); });
        // The dock's own toggle, in the window's context menu, reads the same.
        if (command == kCmdWritesPanel) writesDock_->toggleViewAction()->setText(text);
        if (command == kCmdAlgorithmPanel) algorithmDock_->toggleViewAction()->setText(text);
        break;
      }
    }
    action->setStatusTip(FromUtf8(item.statusTip));
    if (!item.shortcut.empty()) {
      const QKeySequence keys(FromUtf8(item.shortcut), QKeySequence::PortableText);
      action->setShortcut(keys);
      // The replay bar's buttons show this: the key is how to learn it.
      action->setToolTip(QString("%1 (%2)").arg(QString(action->text()).remove('&'),
                                                keys.toString(QKeySequence::NativeText)));
    }
    // Also on the window itself, so the keys work whether or not the menu
    // bar is shown; the default window context keeps them quiet while a
    // modal dialog is up.
    addAction(action);
    actions_[item.command] = action;
  }
  // Kept across the rebuilds of the submenu, which delete only the siblings.
  auto* endComparison = new QAction(FromUtf8(kEndComparisonText), this);
  endComparison->setStatusTip(FromUtf8(kEndComparisonTip));
  connect(endComparison, &QAction::triggered, this, [this] { app_.OnCommand(kCmdEndComparison); });
  actions_[kCmdEndComparison] = endComparison;

  actions_[kCmdToStart]->setIcon(PaintedMediaIcon(MediaIcon::kToStart));
  actions_[kCmdStepBack]->setIcon(PaintedMediaIcon(MediaIcon::kStepBack));
  actions_[kCmdStepForward]->setIcon(PaintedMediaIcon(MediaIcon::kStepForward));
  actions_[kCmdToEnd]->setIcon(PaintedMediaIcon(MediaIcon::kToEnd));
}

void MainWindow::BuildWritesPanel() {
  writesPanel_ = new WritesPanel(app_.teaching(), app_.teachingController(),
                                 {action(kCmdPlayPause), action(kCmdToStart), action(kCmdStepBack),
                                  action(kCmdStepForward), action(kCmdToEnd)},
                                 writesDock_);
  writesDock_->setWidget(writesPanel_);
  writesDock_->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
  addDockWidget(Qt::RightDockWidgetArea, writesDock_);
  writesDock_->hide();
  connect(writesDock_, &QDockWidget::visibilityChanged, this, [this](bool visible) {
    OnPanelVisibility(*writesDock_, visible);
    app_.teachingController().OnPanelShown(visible);
  });
  connect(writesDock_, &QDockWidget::topLevelChanged, this, [this](bool floating) {
    // Docked by the user: it stays where they put it.
    if (!floating) writesPlace_.floatedForRoom = false;
  });
}

void MainWindow::BuildAlgorithmPanel() {
  // Scrolled rather than squeezed when the dock is low: wrapped lines that
  // lose their height overlap.
  auto* scroll = new QScrollArea(algorithmDock_);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  algorithmPanel_ = new AlgorithmPanel(app_.teachingController(), scroll);
  scroll->setWidget(algorithmPanel_);
  algorithmDock_->setWidget(scroll);
  algorithmDock_->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
  // Below the "Writes" panel when both are open.
  addDockWidget(Qt::RightDockWidgetArea, algorithmDock_);
  algorithmDock_->hide();
  algorithmPanel_->setMinimumWidth(AlgorithmPanelWidth() / 2);
  connect(algorithmDock_, &QDockWidget::visibilityChanged, this, [this](bool visible) {
    OnPanelVisibility(*algorithmDock_, visible);
    if (visible) algorithmPanel_->Sync();
    app_.teachingController().OnAlgorithmPanelShown(visible);
  });
  connect(algorithmDock_, &QDockWidget::topLevelChanged, this, [this](bool floating) {
    if (!floating) algorithmPlace_.floatedForRoom = false;
  });
}

void MainWindow::ShowAlgorithmPanel(bool shown) {
  if (!shown) {
    algorithmDock_->hide();
    return;
  }
  const bool opening = algorithmDock_->isHidden();
  if (opening) PlacePanel(*algorithmDock_);
  algorithmDock_->show();
  algorithmDock_->raise();
  if (!opening || algorithmDock_->isFloating()) return;
  if (writesDock_->isVisible() && !writesDock_->isFloating()) {
    // Below the table, the steps need less room than the writes.
    const int height = writesDock_->height() + algorithmDock_->height();
    resizeDocks({writesDock_, algorithmDock_}, {height * 3 / 5, height * 2 / 5}, Qt::Vertical);
  } else {
    resizeDocks({algorithmDock_}, {AlgorithmPanelWidth()}, Qt::Horizontal);
  }
}

int MainWindow::AlgorithmPanelWidth() const {
  // About fifty characters: a step's line reads without wrapping at every word.
  return fontMetrics().averageCharWidth() * 50;
}

MainWindow::PanelPlace& MainWindow::PlaceOf(const QDockWidget& dock) {
  return &dock == writesDock_ ? writesPlace_ : algorithmPlace_;
}

int MainWindow::PanelWidth(const QDockWidget& dock) const {
  return &dock == writesDock_ ? writesDock_->sizeHint().width() : AlgorithmPanelWidth();
}

int MainWindow::RoomToGrow() const {
  // Room to the right of the window, frame included; none while maximised.
  const QScreen* shown = screen();
  if (shown == nullptr || isMaximized() || isFullScreen()) return 0;
  return shown->availableGeometry().right() - frameGeometry().right();
}

void MainWindow::OnPanelVisibility(QDockWidget& dock, bool visible) {
  if (visible) {
    // Shown by other means than the View menu (the window's context menu).
    if (!PlaceOf(dock).placed) PlacePanel(dock);
    return;
  }
  // Docking or floating a panel hides it for a moment and shows it again:
  // only a panel still hidden after that was closed. Placed again in
  // between, it would have its floating changed inside Qt's own change of it.
  QTimer::singleShot(0, &dock, [this, &dock] {
    if (dock.isHidden()) PanelClosed(dock);
  });
}

void MainWindow::PanelClosed(QDockWidget& dock) {
  PlaceOf(dock).placed = false;
  if (!writesDock_->isHidden() || !algorithmDock_->isHidden()) return;
  // The panels may have pushed the window wider than they asked for; the
  // layout has let go of their minimum widths by now. A maximised window
  // keeps its size: a resize would end its being maximised.
  const int before = std::exchange(widthBeforePanels_, 0);
  if (before > 0 && !isMaximized() && !isFullScreen()) resize(before, height());
}

void MainWindow::PlacePanel(QDockWidget& dock) {
  PanelPlace& place = PlaceOf(dock);
  place.placed = true;
  // A panel floated for want of room gets its place beside the field again
  // whenever there is room; one the user floated stays where it is.
  if (place.floatedForRoom) {
    dock.setFloating(false);
    place.floatedForRoom = false;
  }
  if (dock.isFloating()) return;
  QDockWidget& other = &dock == writesDock_ ? *algorithmDock_ : *writesDock_;
  const int separator = style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr, this);
  PanelColumn column;
  // A panel the user floated is not in the column.
  if (!other.isHidden() && (!other.isFloating() || PlaceOf(other).floatedForRoom)) {
    column = {true, other.isFloating(), other.isFloating() ? 0 : other.width() + separator};
  }
  const PanelPlacement placement =
      PlacePanelInColumn(app_.field().size, {fieldWidget_->width(), fieldWidget_->height()},
                         PanelWidth(dock) + separator, RoomToGrow(), column);
  if (placement.floating) {
    FloatForRoom(dock);
    if (column.open && !column.floating) FloatForRoom(other);
    FloatColumnOverWindow(dock);
    return;
  }
  if (placement.growBy > 0) {
    if (widthBeforePanels_ == 0) widthBeforePanels_ = width();
    resize(width() + placement.growBy, height());
  }
}

void MainWindow::FloatForRoom(QDockWidget& dock) {
  dock.setFloating(true);
  PlaceOf(dock).floatedForRoom = true;
}

void MainWindow::FloatColumnOverWindow(const QDockWidget& opening) {
  std::vector<QDockWidget*> column;  // from the top
  for (QDockWidget* dock : {writesDock_, algorithmDock_}) {
    if (PlaceOf(*dock).floatedForRoom && (dock == &opening || !dock->isHidden())) {
      column.push_back(dock);
    }
  }
  if (column.empty()) return;
  // As narrow as the room right of the grid, so it covers no cells where it
  // can help it.
  const RasterField& field = app_.field();
  const long long gridEnd = field_geometry::GridLineEnd(field.cellSize, field.size);
  const int besideGrid = static_cast<int>(
      std::clamp<long long>(fieldWidget_->width() - gridEnd - 20, 0, fieldWidget_->width()));
  int width = 0;
  for (const QDockWidget* dock : column) {
    width =
        std::max({width, dock->minimumSizeHint().width(), std::min(PanelWidth(*dock), besideGrid)});
  }
  // The window system frames each panel about as it frames the window: the
  // lower one starts below the upper one's frame and below its own title.
  const int frameTop = geometry().top() - frameGeometry().top();
  const int frameBottom = frameGeometry().bottom() - geometry().bottom();
  const int between = static_cast<int>(column.size() - 1) * (frameBottom + frameTop);
  const int height =
      std::max(200 * static_cast<int>(column.size()), fieldWidget_->height() - between);
  // Over the window's right part, inside the screen.
  const QScreen* shown = screen();
  const QRect area = shown != nullptr ? shown->availableGeometry() : geometry();
  const QPoint topRight = fieldWidget_->mapToGlobal(QPoint(fieldWidget_->width(), 0));
  const int left = std::clamp(topRight.x() - width, area.left(),
                              std::max(area.left(), area.right() + 1 - width));
  // Below the table, the steps need less room than the writes.
  const int writesHeight = column.size() == 1 ? height : height * 3 / 5;
  int top = topRight.y();
  for (QDockWidget* dock : column) {
    const int panelHeight = dock == column.front() ? writesHeight : height - writesHeight;
    dock->setGeometry(QRect(left, top, width, panelHeight));
    top += panelHeight + frameBottom + frameTop;
  }
}

void MainWindow::BuildStatusBar() {
  cellStatus_ = new QLabel(this);
  cellStatus_->setObjectName("cellStatus");
  recordStatus_ = new QLabel(this);
  recordStatus_->setObjectName("recordStatusBar");
  // Long texts are cut rather than allowed to widen the window.
  cellStatus_->setMinimumWidth(1);
  recordStatus_->setMinimumWidth(1);
  statusBar()->addWidget(cellStatus_, 1);

  polygonStatus_ = new QLabel(this);
  polygonStatus_->setObjectName("polygonStatus");
  polygonStatus_->setMinimumWidth(1);
  toolSwatch_ = new QLabel(this);
  toolSwatch_->setObjectName("toolSwatch");
  toolStatus_ = new QLabel(this);
  toolStatus_->setObjectName("toolStatus");
  noticeStatus_ = new QLabel(this);
  noticeStatus_->setObjectName("noticeStatus");
  noticeStatus_->setMinimumWidth(1);
  noticeStatus_->hide();
  // Permanent: a menu's status tip does not hide what the mouse will do.
  statusBar()->addPermanentWidget(noticeStatus_, 1);
  statusBar()->addPermanentWidget(polygonStatus_);
  statusBar()->addPermanentWidget(toolSwatch_);
  statusBar()->addPermanentWidget(toolStatus_);
  statusBar()->addPermanentWidget(recordStatus_);
  UpdateToolStatus();
}

void MainWindow::UpdateNotice() {
  const QString notice = FromUtf8(StatusNoticeText(app_.teachingController().writeNumbersNotice(),
                                                   app_.shell().typedReadingNotice()));
  noticeStatus_->setText(notice);
  // Cut in a narrow window: the whole text stays in the tooltip.
  noticeStatus_->setToolTip(notice);
  noticeStatus_->setVisible(!notice.isEmpty());
  LayOutStatusBar();
}

void MainWindow::LayOutStatusBar() {
  if (recordStatus_ == nullptr) return;  // the window is still being built
  // A label's text and the room the bar leaves around each of its items.
  constexpr int kItemMargin = 12;
  const auto needed = [](const QLabel* label) {
    if (label->text().isEmpty()) return 0;
    return label->fontMetrics().horizontalAdvance(label->text()) + kItemMargin;
  };
  StatusPartWidths texts{needed(cellStatus_), needed(noticeStatus_), needed(polygonStatus_),
                         needed(toolStatus_), needed(recordStatus_)};
  if (toolSwatch_->isVisible()) texts.tool += toolSwatch_->sizeHint().width() + kItemMargin;
  constexpr int kSizeGrip = 20;
  const StatusPartWidths shared =
      ShareStatusBar(statusBar()->contentsRect().width() - kSizeGrip, texts);
  recordStatus_->setVisible(shared.record > 0);
  noticeStatus_->setMaximumWidth(std::max(1, shared.notice - kItemMargin));
}

void MainWindow::UpdateToolStatus() {
  const ToolStatus status = app_.shell().toolStatus();
  toolStatus_->setText(FromUtf8(status.text));
  if (status.swatch) {
    // A square of the text's height, framed so that white shows too.
    const int side = std::max(8, toolStatus_->fontMetrics().height() - 4);
    QPixmap swatch(side, side);
    swatch.fill(ToQColor(*status.swatch));
    QPainter frame(&swatch);
    frame.setPen(palette().color(QPalette::WindowText));
    frame.drawRect(0, 0, side - 1, side - 1);
    frame.end();
    toolSwatch_->setPixmap(swatch);
    toolSwatch_->show();
  } else {
    toolSwatch_->clear();
    toolSwatch_->hide();
  }
  const QString polygons =
      FromUtf8(app_.teachingController().polygonStatus(app_.shell().currentTool));
  polygonStatus_->setText(polygons);
  polygonStatus_->setVisible(!polygons.isEmpty());
  LayOutStatusBar();
}

void MainWindow::RebuildCompareMenu() {
  compareMenu_->clear();
  for (const CompareItem& choice : app_.teachingController().CompareItems()) {
    QAction* item = compareMenu_->addAction(FromUtf8(choice.label));
    item->setCheckable(true);
    item->setActionGroup(compareGroup_);
    item->setChecked(choice.checked);
    item->setStatusTip(FromUtf8(choice.statusTip));
    const int command = choice.command;
    connect(item, &QAction::triggered, this, [this, command] { app_.OnCommand(command); });
  }
  compareMenu_->addSeparator();
  QAction* endComparison = action(kCmdEndComparison);
  endComparison->setEnabled(app_.ItemState(kCmdEndComparison).enabled);
  compareMenu_->addAction(endComparison);
}

QAction* MainWindow::action(int command) const {
  auto it = actions_.find(command);
  return it == actions_.end() ? nullptr : it->second;
}

void MainWindow::OnReplayTick() {
  const std::chrono::duration<double> elapsed(static_cast<double>(replayClock_.nsecsElapsed()) /
                                              1e9);
  replayClock_.restart();
  app_.teachingController().OnReplayTick(elapsed);
}

void MainWindow::SyncTeaching() {
  fieldWidget_->SyncCursor();
  fieldWidget_->update();
  writesPanel_->Sync();
  // A hidden panel costs nothing: its values are worked out once it shows.
  if (algorithmDock_->isVisible()) algorithmPanel_->Sync();
  UpdateViewActions();
  recordStatus_->setText(FromUtf8(app_.teaching().RecordStatus()));
  UpdateCellStatus();
  UpdateToolStatus();
  UpdateNotice();
  // The timer runs only while playing; the clock restarts with it so that a
  // pause does not count as replay time.
  if (app_.teachingController().wantsReplayTimer()) {
    if (!replayTimer_.isActive()) {
      replayClock_.start();
      replayTimer_.start();
    }
  } else {
    replayTimer_.stop();
  }
}

void MainWindow::UpdateViewActions() {
  const auto show = [this](int command) {
    QAction* item = action(command);
    const MenuItemState state = app_.ItemState(command);
    item->setEnabled(state.enabled);
    if (item->isCheckable()) item->setChecked(state.checked);
  };
  for (const ViewMenuItem& item : kViewItems) {
    if (item.kind != ViewItemKind::kSeparator) show(item.command);
  }
  show(kCmdEndComparison);
  // Every click and replay tick comes through here: the icon changes only
  // when the state does.
  const bool playing = app_.teachingController().playing();
  if (playIconShown_ != std::optional<bool>(playing)) {
    playIconShown_ = playing;
    action(kCmdPlayPause)->setIcon(*playIconShown_ ? pauseIcon_ : playIcon_);
  }
}

void MainWindow::UpdateCellStatus() {
  cellStatus_->setText(FromUtf8(app_.cellStatus()));
  LayOutStatusBar();
}

void MainWindow::ShowWritesPanel(bool shown) {
  if (!shown) {
    writesDock_->hide();
    return;
  }
  if (writesDock_->isHidden()) PlacePanel(*writesDock_);
  writesDock_->show();
  writesDock_->raise();
}

void MainWindow::SelectWriteRows(std::span<const std::int64_t> numbers) {
  writesPanel_->SelectRows(numbers);
}

std::optional<int> MainWindow::AskNumber(const NumberRequest& request) {
  bool ok = false;
  const int value = QInputDialog::getInt(this, FromUtf8(request.title), FromUtf8(request.label),
                                         request.value, request.minimum, request.maximum, 1, &ok);
  if (!ok) return std::nullopt;
  return value;
}

std::optional<ExportImageOptions> MainWindow::AskExportImageOptions(
    const ExportImageRequest& request) {
  QDialog dialog(this);
  dialog.setObjectName("exportImageDialog");
  dialog.setWindowTitle(FromUtf8(request.scale.title));
  auto* scale = new QSpinBox(&dialog);
  scale->setObjectName("scale");
  scale->setRange(request.scale.minimum, request.scale.maximum);
  scale->setValue(request.defaults.scale);
  auto* wholeArea = new QCheckBox(FromUtf8(request.wholeAreaText), &dialog);
  wholeArea->setObjectName("wholeArea");
  wholeArea->setChecked(request.defaults.wholeArea);
  auto* overlays = new QCheckBox(FromUtf8(request.overlaysText), &dialog);
  overlays->setObjectName("overlays");
  overlays->setChecked(request.defaults.overlays);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  auto* form = new QFormLayout(&dialog);
  form->addRow(FromUtf8(request.scale.label), scale);
  form->addRow(wholeArea);
  form->addRow(overlays);
  form->addRow(buttons);
  scale->setFocus();
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return ExportImageOptions{scale->value(), wholeArea->isChecked(), overlays->isChecked()};
}

void MainWindow::DrawOverlays(PixelSurface& image, std::span<const Overlay> overlays) {
  // Write numbers and the structures' labels in the field's own font, as
  // the window shows them.
  QtWriteNumberHook numbers(image, *fieldWidget_);
  PaintOverlays(image, overlays, &numbers);
}

std::optional<std::string> MainWindow::AskSavePath(const SaveRequest& request) {
  QFileDialog dialog(this, FromUtf8(request.title));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilter(
      QString("%1 (%2)").arg(FromUtf8(request.filterName), FromUtf8(request.pattern)));
  dialog.setDefaultSuffix(FromUtf8(request.suffix));
  dialog.setDirectory(request.folder.empty() ? QDir::homePath() : FromUtf8(request.folder));
  dialog.selectFile(FromUtf8(request.defaultName));
  return ChosenPath(dialog);
}

std::string MainWindow::SaveImage(const PixelSurface& image, const std::string& path) {
  const QImage picture(reinterpret_cast<const uchar*>(image.pixels()), image.width(),
                       image.height(), image.width() * 4, QImage::Format_RGB32);
  return SavePng(picture, QDir::fromNativeSeparators(QString::fromStdString(path))).toStdString();
}

std::unique_ptr<ExportProgress> MainWindow::BeginExportProgress(std::string_view title) {
  return std::make_unique<ExportProgressDialog>(this, FromUtf8(title));
}

std::string MainWindow::SaveImageWithProgress(const PixelSurface& image, const std::string& path,
                                              ExportProgress& progress) {
  const QImage picture(reinterpret_cast<const uchar*>(image.pixels()), image.width(),
                       image.height(), image.width() * 4, QImage::Format_RGB32);
  const GoOn goOn = [&progress](qint64 written) { return progress.Writing(written); };
  return SavePng(picture, QDir::fromNativeSeparators(QString::fromStdString(path)), goOn)
      .toStdString();
}

std::string MainWindow::SaveBytes(std::string_view bytes, const std::string& path) {
  return SaveFile(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())),
                  QDir::fromNativeSeparators(QString::fromStdString(path)))
      .toStdString();
}

void MainWindow::Warn(std::string_view message) {
  QMessageBox::warning(this, windowTitle(), FromUtf8(message));
}

AreaSize MainWindow::FieldAreaSize() const {
  return {fieldWidget_->width(), fieldWidget_->height()};
}

TextHook* MainWindow::FieldTextHook() { return &fieldWidget_->textHook(); }

void MainWindow::TeachingChanged() { SyncTeaching(); }

bool MainWindow::ShowProgress(std::string_view text) {
  if (progress_ == nullptr) {
    // Window-modal: the window repaints, but takes no input meanwhile.
    progress_ = new QProgressDialog(FromUtf8(text), "Cancel", 0, 0, this);
    progress_->setWindowModality(Qt::WindowModal);
    progress_->setMinimumDuration(0);
    progress_->show();
  }
  QApplication::processEvents();
  return !progress_->wasCanceled();
}

void MainWindow::EndProgress() {
  delete progress_;
  progress_ = nullptr;
}

void MainWindow::ShowBusyText(std::string_view text) {
  if (!busyTextShown_) QApplication::setOverrideCursor(Qt::BusyCursor);
  busyTextShown_ = true;
  statusBar()->showMessage(FromUtf8(text));
  // Painted now: the operation still holds the event loop.
  statusBar()->repaint();
}

void MainWindow::EndBusyText() {
  if (!busyTextShown_) return;
  busyTextShown_ = false;
  statusBar()->clearMessage();
  QApplication::restoreOverrideCursor();
}

void MainWindow::PauseWithEvents(std::chrono::milliseconds pause) {
  if (pausingWindow_ == nullptr) {
    std::this_thread::sleep_for(pause);
    return;
  }
  pausingWindow_->PauseForSpan(pause);
}

void MainWindow::PauseForSpan(std::chrono::milliseconds pause) {
  if (!busy_.busy()) {
    busy_.Begin();
    QApplication::setOverrideCursor(Qt::BusyCursor);
    fieldWidget_->SetFieldChanging(true);
  }
  if (busy_.finishing()) return;
  // The spans so far, painted while the pause runs.
  fieldWidget_->update();
  QEventLoop loop;
  QTimer::singleShot(pause, &loop, &QEventLoop::quit);
  pauseLoop_ = &loop;
  loop.exec();
  pauseLoop_ = nullptr;
}

void MainWindow::EndBusy() {
  if (!busy_.busy()) return;
  busy_.End();
  fieldWidget_->SetFieldChanging(false);
  QApplication::restoreOverrideCursor();
  DeliverWaitingInput();
}

void MainWindow::DeliverWaitingInput() {
  // Posted, not sent: each is handled once the operation's own call has
  // returned, as though it had just arrived.
  for (WaitingInput& waiting : std::exchange(waitingInput_, {})) {
    if (waiting.receiver != nullptr) {
      QCoreApplication::postEvent(waiting.receiver, waiting.event.release());
    }
  }
}

BusyResponse MainWindow::ResponseWhileBusy(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress: {
      if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        const BusyResponse response = busy_.Respond(BusyInput::kFinishKey);
        if (pauseLoop_ != nullptr) pauseLoop_->quit();
        return response;
      }
      return busy_.Respond(BusyInput::kKey);
    }
    case QEvent::KeyRelease:
      if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        return busy_.Respond(BusyInput::kFinishKey);
      }
      return busy_.Respond(BusyInput::kKey);
    case QEvent::ShortcutOverride:
      // Qt's question whether a key is a shortcut: left unanswered, the
      // shortcut itself comes next as a Shortcut event, and waits.
      return BusyResponse::kDrop;
    case QEvent::Shortcut:
    case QEvent::Close:
      return busy_.Respond(BusyInput::kCommand);
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
      // The menu bar's and the panel's buttons as much as the field's: each
      // may start a command.
      return busy_.Respond(watched == fieldWidget_ ? BusyInput::kFieldButton : BusyInput::kCommand);
    case QEvent::MouseMove:
      if (watched != fieldWidget_) return BusyResponse::kHandle;
      return busy_.Respond(BusyInput::kFieldMove);
    default:
      return busy_.Respond(BusyInput::kWindowChange);
  }
}

void MainWindow::EditChanged() { UpdateEditActions(); }

std::string MainWindow::ProgramFolder() const {
  return QCoreApplication::applicationDirPath().toStdString();
}

bool MainWindow::OpenDocument(const std::string& path) {
  return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}

bool MainWindow::ShowUserGuide(const std::string& markdownPath) {
  if (guideBrowser_ == nullptr) {
    // A window of its own beside the main window, not a dialog: the student
    // reads on while drawing.
    guideBrowser_ = new QTextBrowser(this);
    guideBrowser_->setWindowFlag(Qt::Window);
    guideBrowser_->setObjectName("userGuide");
    guideBrowser_->setWindowTitle("Velnor user's guide");
    // Its own links go to its headings, whose anchors a reload would lose;
    // the others to the desktop's browser.
    guideBrowser_->setOpenLinks(false);
    connect(guideBrowser_, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) {
      if (link.hasFragment() &&
          (link.path().isEmpty() || link.path() == guideBrowser_->source().path())) {
        guideBrowser_->scrollToAnchor(link.fragment());
      } else {
        QDesktopServices::openUrl(link);
      }
    });
    guideBrowser_->resize(820, 640);
  }
  // The pictures' paths are relative to the guide's folder.
  guideBrowser_->setSource(QUrl::fromLocalFile(QString::fromStdString(markdownPath)),
                           QTextDocument::MarkdownResource);
  NameHeadingAnchors(*guideBrowser_->document());
  guideBrowser_->show();
  guideBrowser_->raise();
  guideBrowser_->activateWindow();
  return true;
}

bool MainWindow::event(QEvent* event) {
  const bool handled = QMainWindow::event(event);
  // A window manager frames the window after it is shown, and tells the
  // frame's size with a move or a resize.
  switch (event->type()) {
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::Resize:
      FitOuterSizeOnce();
      LayOutStatusBar();
      break;
    default:
      break;
  }
  return handled;
}

void MainWindow::FitOuterSizeOnce() {
  if (outerSizeFitted_ || !isVisible() || isMaximized() || isFullScreen()) return;
  const QSize frame = frameGeometry().size() - geometry().size();
  if (frame.width() <= 0 && frame.height() <= 0) return;  // not framed yet
  outerSizeFitted_ = true;
  resize(ClientSizeForOuterSize(QSize(kWindowWidth, kWindowHeight), frame));
}

std::optional<std::string> MainWindow::AskOpenPath(const OpenRequest& request) {
  QFileDialog dialog(this, FromUtf8(request.title));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilter(
      QString("%1 (%2)").arg(FromUtf8(request.filterName), FromUtf8(request.pattern)));
  dialog.setDirectory(request.folder.empty() ? QDir::homePath() : FromUtf8(request.folder));
  return ChosenPath(dialog);
}

PictureFile MainWindow::ReadPicture(const std::string& path, int largestSide) {
  return ReadSavedFieldFile(QDir::fromNativeSeparators(QString::fromStdString(path)), largestSide);
}

std::string MainWindow::WritePicture(const SavedPicture& picture, const std::string& path) {
  return WriteSavedFieldFile(picture, QDir::fromNativeSeparators(QString::fromStdString(path)))
      .toStdString();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (busy_.busy()) {
    const BusyResponse response = ResponseWhileBusy(watched, event);
    if (response == BusyResponse::kWait) {
      waitingInput_.push_back({watched, std::unique_ptr<QEvent>(event->clone())});
    }
    if (response != BusyResponse::kHandle) {
      if (event->type() == QEvent::Close) event->ignore();
      return true;
    }
  }
  if (event->type() == QEvent::KeyPress && QApplication::activeModalWidget() == nullptr) {
    auto* widget = qobject_cast<QWidget*>(watched);
    auto* key = static_cast<QKeyEvent*>(event);
    if (widget != nullptr && widget->window() == this && (key->modifiers() & Qt::AltModifier)) {
      const QString text = key->text();
      for (const Accelerator& accelerator : kAccelerators) {
        const bool byText = text.size() == 1 && text[0] == QChar(accelerator.character);
        const bool byKey = key->key() == accelerator.character;  // Qt keys of ASCII symbols
        if (byText || byKey) {
          app_.OnCommand(accelerator.command);
          return true;
        }
      }
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

bool MainWindow::PickColor(ColorRef& color, void* owner) {
  // Custom colours are not carried from one call to the next.
  for (int i = 0; i < QColorDialog::customCount(); ++i) QColorDialog::setCustomColor(i, Qt::black);
  QWidget* parent = owner != nullptr ? static_cast<QWidget*>(owner) : this;
  // Qt's own dialog: the platform's may ignore the custom colours.
  QColorDialog dialog(ToQColor(color), parent);
  dialog.setOption(QColorDialog::DontUseNativeDialog);
  if (dialog.exec() != QDialog::Accepted) return false;
  color = FromQColor(dialog.selectedColor());
  UpdateToolStatus();
  return true;
}

void MainWindow::Invalidate() {
  // Every operation ends here: a fill that paused is over.
  EndBusy();
  fieldWidget_->update();
}

void MainWindow::ToolStatusChanged() {
  // A polygon's vertex list may have grown or closed, a dialog read its fields.
  UpdateToolStatus();
  UpdateNotice();
}

void MainWindow::SetMenuCheck(int command, bool checked) {
  if (QAction* a = action(command)) a->setChecked(checked);
}

void MainWindow::RunDialog(int dialogId) {
  const DialogTemplate* dialogTemplate = FindDialogTemplate(dialogId);
  if (dialogTemplate == nullptr) return;
  TemplateDialog dialog(*dialogTemplate, app_.shell(), icon_, this);
  // Placed like a dialog template's position: from the owner's client area.
  const QPoint origin = fieldWidget_->mapToGlobal(QPoint(0, 0));
  dialog.move(origin + dialog.templateOffset());
  dialog.exec();
}

void MainWindow::DestroyMainWindow() { close(); }

void MainWindow::ShowNotice(std::string_view message) {
  QMessageBox::information(this, windowTitle(), FromUtf8(message));
}

}  // namespace velnor
