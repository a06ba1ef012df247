// velnor: the Qt 6 desktop front-end.
//
// What this front-end adapts, and to what:
//   - main window: QMainWindow, caption "Velnor", 750 x 500 at start, the
//     program icon (embedded, in six sizes)
//   - menu bar: QMenuBar built from the shared menu data, texts with their
//     "&" mnemonics, separators, and the check mark the model moves
//   - Alt + "?" and Alt + "/": an application event filter that matches the
//     typed character, idle while a modal dialog is open
//   - painting: the shell's kept field picture (re-rendered only when a
//     revision or the size changed, so a moving help line reuses it), its
//     texts drawn by QPainter into the same buffer, shown as a QImage; the
//     help line the model answers, with QPainter on top
//   - mouse: press, move (always tracked), release and right press over the
//     field widget; events outside it are dropped, as there is no capture
//   - colour dialog: Qt's QColorDialog, custom colours reset to black for
//     every call
//   - dialogs: QDialog laid out from the shared templates in dialog units,
//     modal, with the model's messages in a QMessageBox
//   - teaching features: the "&View" popup from teaching/view_menu.h with
//     QAction shortcuts in the window's context (quiet under a modal
//     dialog); a "Writes" QDockWidget with the replay bar, the comparison
//     legend and a QTableView over the record's writes; a status bar; the
//     replay, selection, comparison and write-number overlays drawn with
//     QPainter over the cached field image; a 60 Hz QTimer while a replay
//     plays; exports through QFileDialog and QSaveFile
//
// What it leaves to the shell model and the teaching model: every decision. Tools and their
// bindings, the help line rules, which tools ask for a colour, the menu
// commands, the reading of typed numbers, the dialog colours, the Setup
// bound and its message, the filter's mask index, what repaints when.
#include <QApplication>

#include "frontends/qt/main_window.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("velnor");
  QApplication::setDesktopFileName("velnor");
  velnor::MainWindow window;
  window.show();
  return QApplication::exec();
}
