/*
 * Joins Qt to the shell model in both directions. Menu actions and Alt accelerators go in as
 * command numbers through OnCommand, and the model answers through the ShellHost overrides, which
 * repaint, move check marks and run modal dialogs. The map filled while building the menu is what
 * later lets a command number find its action.
 */
#include "shell/qt/main_window.h"

#include <QApplication>
#include <QColorDialog>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMessageBox>

#include "shell/commands.h"
#include "shell/dialog_templates.h"
#include "shell/qt/field_widget.h"
#include "shell/qt/template_dialog.h"

namespace velnor {
namespace {

// The length is passed along because a string_view need not end in a null character.
QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Red sits in the lowest byte: 0xFF8000 gives red 0x00, green 0x80 and blue 0xFF.
QColor ToQColor(ColorRef color) {
  return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

// Inverse of ToQColor; alpha is dropped, so the top byte stays zero.
ColorRef FromQColor(const QColor& color) {
  return static_cast<ColorRef>(color.red()) | static_cast<ColorRef>(color.green()) << 8 |
         static_cast<ColorRef>(color.blue()) << 16;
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
  fieldWidget_ = new FieldWidget(shell_, this);
  setCentralWidget(fieldWidget_);
  BuildMenu();
  resize(kWindowWidth, kWindowHeight);
  // Alt + "?" and Alt + "/" are matched by the character typed, whatever
  // keys the layout needs for it.
  qApp->installEventFilter(this);
  // Must follow the creation of fieldWidget_, because OnCreate calls back into Invalidate, which
  // dereferences it.
  shell_.OnCreate();
}

MainWindow::~MainWindow() { qApp->removeEventFilter(this); }

void MainWindow::BuildMenu() {
  for (const MenuPopup& popup : kMainMenu) {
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
        // OnCreate sets the start tool without calling SetMenuCheck, so its first check mark has
        // to come from here.
        action->setChecked(command == kStartTool);
      }
      // The model moves the check mark itself; whatever Qt toggled on the
      // click is set right by SetMenuCheck before anything is shown.
      connect(action, &QAction::triggered, this, [this, command] { shell_.OnCommand(command); });
      actions_[command] = action;
    }
  }
}

QAction* MainWindow::action(int command) const {
  auto it = actions_.find(command);
  return it == actions_.end() ? nullptr : it->second;
}

// Installed on the application, this sees the events of every object. The cast and the window test
// let through only key presses sent to widgets of this window, and an open modal dialog keeps its
// keys to itself.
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
  // The cast is valid only if owner was made from a QWidget pointer, not from a pointer to another
  // base or derived type.
  QWidget* parent = owner != nullptr ? static_cast<QWidget*>(owner) : this;
  // Qt's own dialog: the platform's may ignore the custom colours.
  QColorDialog dialog(ToQColor(color), parent);
  dialog.setOption(QColorDialog::DontUseNativeDialog);
  if (dialog.exec() != QDialog::Accepted) return false;
  color = FromQColor(dialog.selectedColor());
  return true;
}

void MainWindow::Invalidate() { fieldWidget_->update(); }

void MainWindow::SetMenuCheck(int command, bool checked) {
  // setChecked emits toggled but not triggered, so this cannot loop back into OnCommand. Clicking
  // the current tool unchecks it in Qt; the model then sends false and true, leaving it checked.
  if (QAction* a = action(command)) a->setChecked(checked);
}

void MainWindow::RunDialog(int dialogId) {
  const DialogTemplate* dialogTemplate = FindDialogTemplate(dialogId);
  if (dialogTemplate == nullptr) return;
  TemplateDialog dialog(*dialogTemplate, shell_, icon_, this);
  // Placed like a dialog template's position: from the owner's client area.
  const QPoint origin = fieldWidget_->mapToGlobal(QPoint(0, 0));
  dialog.move(origin + dialog.templateOffset());
  // Blocks until the dialog ends, which the model relies on when it repaints afterwards.
  dialog.exec();
}

void MainWindow::DestroyMainWindow() { close(); }

void MainWindow::ShowNotice(std::string_view message) {
  QMessageBox::information(
      this, windowTitle(),
      QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size())));
}

}  // namespace velnor
