#include "frontends/qt/main_window.h"

#include <QActionGroup>
#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QDockWidget>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <algorithm>
#include <chrono>

#include "shell/commands.h"
#include "shell/dialog_templates.h"
#include "frontends/qt/field_export.h"
#include "frontends/qt/field_widget.h"
#include "frontends/qt/qt_conversions.h"
#include "frontends/qt/template_dialog.h"
#include "frontends/qt/writes_panel.h"
#include "teaching/view_menu.h"

namespace velnor {
namespace {

// About 60 Hz: smooth to the eye, and AdvanceReplay carries whatever time
// really passed, so a late tick loses no writes.
constexpr int kReplayTickMs = 16;
constexpr int kDefaultExportScale = 2;
constexpr int kMaxExportScale = 8;

// The filter's record and one too long to keep have no list to export.
bool HasWriteList(const OperationRecord* record) {
  return record != nullptr && record->replayable();
}

}  // namespace

QIcon VelnorIcon() {
  QIcon icon;
  for (int size : {16, 32, 48, 64, 128, 256}) {
    icon.addFile(QString(":/icons/velnor-%1.png").arg(size), QSize(size, size));
  }
  return icon;
}

MainWindow::MainWindow() : icon_(VelnorIcon()) {
  setWindowTitle(FromUtf8(kWindowTitle));
  setWindowIcon(icon_);
  fieldWidget_ = new FieldWidget(shell_, teaching_, this);
  setCentralWidget(fieldWidget_);
  BuildMenu();
  BuildWritesPanel();
  BuildStatusBar();
  resize(kWindowWidth, kWindowHeight);

  connect(fieldWidget_, &FieldWidget::mouseOverPixel, this, [this](QPoint pixel) {
    mousePixel_ = pixel;
    UpdateCellStatus();
  });
  connect(fieldWidget_, &FieldWidget::mouseLeft, this, [this] {
    mousePixel_.reset();
    UpdateCellStatus();
  });
  connect(fieldWidget_, &FieldWidget::cellInspected, this,
          [this](Cell cell) { OnCellInspected(cell); });
  replayTimer_.setInterval(kReplayTickMs);
  connect(&replayTimer_, &QTimer::timeout, this, [this] { OnReplayTick(); });

  // Alt + "?" and Alt + "/" are matched by the character typed, whatever
  // keys the layout needs for it.
  qApp->installEventFilter(this);
  shell_.OnCreate();
  SyncTeaching();
}

MainWindow::~MainWindow() {
  qApp->removeEventFilter(this);
  replayTimer_.stop();
  writesDock_->disconnect(this);
  // The widgets read the model and the teaching state: they go first, while
  // both still exist.
  delete writesDock_;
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
      if (FindTool(command) != nullptr) {
        action->setCheckable(true);
        action->setChecked(command == kStartTool);
      }
      // The model moves the check mark itself; whatever Qt toggled on the
      // click is set right by SetMenuCheck before anything is shown.
      connect(action, &QAction::triggered, this, [this, command] { shell_.OnCommand(command); });
      actions_[command] = action;
    }
  }
}

void MainWindow::BuildViewMenu(QMenu& menu) {
  // The panel's dock exists before the menu so that its toggle can be the item.
  writesDock_ = new QDockWidget("Writes", this);
  writesDock_->setObjectName("writesDock");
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
        actions_[item.command] = compareMenu_->menuAction();
        continue;
      case ViewItemKind::kCommand:
      case ViewItemKind::kCheckable:
        if (item.command == kCmdWritesPanel) {
          action = writesDock_->toggleViewAction();
          action->setText(text);
          menu.addAction(action);
        } else {
          action = menu.addAction(text);
          action->setCheckable(item.kind == ViewItemKind::kCheckable);
          const int command = item.command;
          connect(action, &QAction::triggered, this,
                  [this, command](bool checked) { OnViewCommand(command, checked); });
        }
        break;
    }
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
  connect(endComparison, &QAction::triggered, this,
          [this](bool checked) { OnViewCommand(kCmdEndComparison, checked); });
  actions_[kCmdEndComparison] = endComparison;

  QStyle* style = this->style();
  actions_[kCmdToStart]->setIcon(style->standardIcon(QStyle::SP_MediaSkipBackward));
  actions_[kCmdStepBack]->setIcon(style->standardIcon(QStyle::SP_MediaSeekBackward));
  actions_[kCmdStepForward]->setIcon(style->standardIcon(QStyle::SP_MediaSeekForward));
  actions_[kCmdToEnd]->setIcon(style->standardIcon(QStyle::SP_MediaSkipForward));
}

void MainWindow::BuildWritesPanel() {
  writesPanel_ = new WritesPanel(teaching_,
                                 {action(kCmdPlayPause), action(kCmdToStart), action(kCmdStepBack),
                                  action(kCmdStepForward), action(kCmdToEnd)},
                                 writesDock_);
  writesDock_->setWidget(writesPanel_);
  writesDock_->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
  addDockWidget(Qt::RightDockWidgetArea, writesDock_);
  writesDock_->hide();
  connect(writesPanel_, &WritesPanel::teachingChanged, this, [this] { SyncTeaching(); });
  connect(writesDock_, &QDockWidget::visibilityChanged, this,
          [this](bool visible) { MakeRoomForPanel(visible); });
}

void MainWindow::MakeRoomForPanel(bool visible) {
  if (!visible) {
    if (widthAddedForPanel_ > 0) resize(width() - widthAddedForPanel_, height());
    widthAddedForPanel_ = 0;
    return;
  }
  if (widthAddedForPanel_ > 0 || writesDock_->isFloating() || isMaximized() || isFullScreen()) {
    return;
  }
  // The panel opens beside the field rather than over its cells, as far as
  // the screen has room; closing it gives the room back.
  // Room to the right of the window, frame included.
  int available = width();
  if (const QScreen* shown = screen()) {
    const QRect frame = frameGeometry();
    available = shown->availableGeometry().right() + 1 - frame.left() - (frame.width() - width());
  }
  const int wanted = width() + writesDock_->sizeHint().width();
  const int grown = std::max(width(), std::min(wanted, available));
  widthAddedForPanel_ = grown - width();
  if (widthAddedForPanel_ > 0) resize(grown, height());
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
  statusBar()->addPermanentWidget(recordStatus_);
}

void MainWindow::RebuildCompareMenu() {
  compareMenu_->clear();
  const std::vector<Algorithm> choices = teaching_.CompareChoices();
  const Comparison* shown = teaching_.comparison();
  for (std::size_t i = 0; i < choices.size() && static_cast<int>(i) < kMaxCompareChoices; ++i) {
    const Algorithm sibling = choices[i];
    QAction* item = compareMenu_->addAction(FromUtf8(AlgorithmName(sibling)));
    item->setData(kCmdCompareFirst + static_cast<int>(i));
    item->setCheckable(true);
    item->setActionGroup(compareGroup_);
    item->setChecked(shown != nullptr && shown->second == sibling);
    connect(item, &QAction::triggered, this, [this, sibling] {
      // The legend is in the panel.
      if (teaching_.StartComparison(sibling)) ShowWritesPanel();
      SyncTeaching();
    });
  }
  compareMenu_->addSeparator();
  QAction* endComparison = action(kCmdEndComparison);
  endComparison->setEnabled(shown != nullptr);
  compareMenu_->addAction(endComparison);
}

QAction* MainWindow::action(int command) const {
  auto it = actions_.find(command);
  return it == actions_.end() ? nullptr : it->second;
}

void MainWindow::OnViewCommand(int command, bool checked) {
  switch (command) {
    case kCmdReplayLast:
      ShowWritesPanel();
      teaching_.StartReplay();
      break;
    case kCmdPlayPause:
      teaching_.TogglePlaying();
      break;
    case kCmdStepForward:
      teaching_.StepForward();
      break;
    case kCmdStepBack:
      teaching_.StepBack();
      break;
    case kCmdToStart:
      teaching_.ToStart();
      break;
    case kCmdToEnd:
      teaching_.ToEnd();
      break;
    case kCmdEndReplay:
      teaching_.EndReplay();
      break;
    case kCmdInspectCells:
      fieldWidget_->SetInspecting(checked);
      break;
    case kCmdShowWriteNumbers:
      fieldWidget_->SetShowWriteNumbers(checked);
      break;
    case kCmdEndComparison:
      teaching_.EndComparison();
      break;
    case kCmdExportImage:
      ExportImage();
      break;
    case kCmdExportWrites:
      ExportWrites();
      break;
    default:
      break;
  }
  SyncTeaching();
}

void MainWindow::OnCellInspected(Cell cell) {
  ShowWritesPanel();
  fieldWidget_->SetProbeCell(cell);
  writesPanel_->SelectWrites(teaching_.WritesAt(cell));
  SyncTeaching();
}

void MainWindow::OnReplayTick() {
  const std::chrono::duration<double> elapsed(static_cast<double>(replayClock_.nsecsElapsed()) /
                                              1e9);
  replayClock_.restart();
  teaching_.AdvanceReplay(elapsed);
  SyncTeaching();
}

void MainWindow::SyncTeaching() {
  syncedRevisions_ = {shell_.fieldRevision(), teaching_.revision()};
  fieldWidget_->update();
  writesPanel_->Sync();
  UpdateViewActions();
  recordStatus_->setText(FromUtf8(teaching_.RecordStatus()));
  UpdateCellStatus();
  // The timer runs only while playing; the clock restarts with it so that a
  // pause does not count as replay time.
  if (teaching_.playing()) {
    if (!replayTimer_.isActive()) {
      replayClock_.start();
      replayTimer_.start();
    }
  } else {
    replayTimer_.stop();
  }
}

void MainWindow::UpdateViewActions() {
  const OperationRecord* record = teaching_.lastRecord();
  const bool replaying = teaching_.replaying();
  const std::int64_t position = teaching_.replayPosition();
  const std::int64_t total = record != nullptr ? record->totalWrites() : 0;
  action(kCmdReplayLast)->setEnabled(teaching_.CanReplay());
  action(kCmdPlayPause)->setEnabled(replaying);
  action(kCmdPlayPause)
      ->setIcon(style()->standardIcon(teaching_.playing() ? QStyle::SP_MediaPause
                                                          : QStyle::SP_MediaPlay));
  action(kCmdStepForward)->setEnabled(replaying && position < total);
  action(kCmdToEnd)->setEnabled(replaying && position < total);
  action(kCmdStepBack)->setEnabled(replaying && position > 0);
  action(kCmdToStart)->setEnabled(replaying && position > 0);
  action(kCmdEndReplay)->setEnabled(replaying);
  action(kCmdCompareWith)->setEnabled(!teaching_.CompareChoices().empty());
  action(kCmdEndComparison)->setEnabled(teaching_.comparison() != nullptr);
  action(kCmdExportWrites)->setEnabled(HasWriteList(record));
}

void MainWindow::UpdateCellStatus() {
  cellStatus_->setText(
      mousePixel_ ? FromUtf8(teaching_.CellStatus(mousePixel_->x(), mousePixel_->y())) : QString());
}

void MainWindow::ShowWritesPanel() {
  writesDock_->show();
  writesDock_->raise();
}

void MainWindow::ExportImage() {
  bool ok = false;
  const int scale = QInputDialog::getInt(
      this, "Export image", "Scale (image pixels per screen pixel):", kDefaultExportScale, 1,
      kMaxExportScale, 1, &ok);
  if (!ok) return;
  const QString path = AskSavePath("Export image", "PNG images (*.png)", "field.png");
  if (path.isEmpty()) return;
  const QImage image = RenderFieldImage(teaching_, *fieldWidget_, fieldWidget_->size(), scale);
  const QString reason = SaveImage(image, path);
  if (!reason.isEmpty()) WarnNotSaved(path, reason);
}

void MainWindow::ExportWrites() {
  const OperationRecord* record = teaching_.lastRecord();
  if (!HasWriteList(record)) return;
  const QString path = AskSavePath("Export writes", "CSV files (*.csv)", "writes.csv");
  if (path.isEmpty()) return;
  // The record cannot change while the dialog was open (it is modal), but
  // read it again rather than trust a pointer across an event loop.
  record = teaching_.lastRecord();
  if (!HasWriteList(record)) return;
  const QString reason = SaveBytes(QByteArray::fromStdString(WritesCsv(*record)), path);
  if (!reason.isEmpty()) WarnNotSaved(path, reason);
}

QString MainWindow::AskSavePath(const QString& title, const QString& filter,
                                const QString& defaultName) {
  const QString suffix = QFileInfo(defaultName).suffix();
  QFileDialog dialog(this, title);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilter(filter);
  dialog.setDefaultSuffix(suffix);
  dialog.setDirectory(exportFolder_.isEmpty() ? QDir::homePath() : exportFolder_);
  dialog.selectFile(defaultName);
  // Only Qt's own dialog can be answered by the tests; everywhere else the
  // platform's is the one users know.
  if (QGuiApplication::platformName() == "offscreen") {
    dialog.setOption(QFileDialog::DontUseNativeDialog);
  }
  if (dialog.exec() != QDialog::Accepted) return {};
  const QStringList files = dialog.selectedFiles();
  if (files.isEmpty() || files.first().isEmpty()) return {};
  const QString path = WithSuffix(files.first(), suffix);
  exportFolder_ = QFileInfo(path).absolutePath();
  return path;
}

void MainWindow::WarnNotSaved(const QString& path, const QString& reason) {
  QMessageBox::warning(
      this, windowTitle(),
      QString("Could not save %1: %2").arg(QDir::toNativeSeparators(path), reason));
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && QApplication::activeModalWidget() == nullptr) {
    auto* widget = qobject_cast<QWidget*>(watched);
    auto* key = static_cast<QKeyEvent*>(event);
    if (widget != nullptr && widget->window() == this && (key->modifiers() & Qt::AltModifier)) {
      const QString text = key->text();
      for (const Accelerator& accelerator : kAccelerators) {
        const bool byText = text.size() == 1 && text[0] == QChar(accelerator.character);
        const bool byKey = key->key() == accelerator.character;  // Qt keys of ASCII symbols
        if (byText || byKey) {
          shell_.OnCommand(accelerator.command);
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
  return true;
}

void MainWindow::Invalidate() {
  fieldWidget_->update();
  // Every operation ends in an invalidation: the place to see that a drag
  // or a dialog made a new record, or ended a replay or a comparison. A
  // moving help line changes neither revision and costs nothing here.
  if (syncedRevisions_ != std::pair{shell_.fieldRevision(), teaching_.revision()}) SyncTeaching();
}

void MainWindow::SetMenuCheck(int command, bool checked) {
  if (QAction* a = action(command)) a->setChecked(checked);
}

void MainWindow::RunDialog(int dialogId) {
  const DialogTemplate* dialogTemplate = FindDialogTemplate(dialogId);
  if (dialogTemplate == nullptr) return;
  TemplateDialog dialog(*dialogTemplate, shell_, icon_, this);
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
