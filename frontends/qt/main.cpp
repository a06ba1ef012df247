// velnor: the Qt 6 desktop front-end.
//
// What this front-end adapts, and to what:
//   [x] main window: QMainWindow, caption "Velnor", 750 x 500 at start with
//       its frame (the client size fitted once the window manager has told
//       the frame's), the program icon (embedded, in six sizes)
//   [x] menu bar: QMenuBar built from the shared menu data, texts with their
//       "&" mnemonics, separators, and the check mark the model moves
//   [x] Alt + "?" and Alt + "/": an application event filter that matches the
//       typed character, idle while a modal dialog is open
//   [x] painting: the shell's kept field picture (re-rendered only when a
//       revision or the size changed, so a moving help line reuses it), its
//       texts drawn by QPainter into the same buffer, shown as a QImage; the
//       help line the model answers, with QPainter on top
//   [x] mouse: press, move (always tracked), release, right press and leave
//       over the field widget, each handed to the app object, which decides
//       who takes it and drops what lies outside the area (no capture); the
//       cursor is its pointer mode's, the status bar's cell text its own
//   [x] commands: every menu item and key runs through App::OnCommand, and
//       the menus' states are read from App::ItemState
//   [x] colour dialog: Qt's QColorDialog, custom colours reset to black for
//       every call
//   [x] dialogs: QDialog laid out from the shared templates in dialog units,
//       modal, with the model's messages in a QMessageBox
//   [x] the "&Edit" popup from edit/edit_menu.h right after "&File":
//       QAction shortcuts (Ctrl+Z; Ctrl+Y and Ctrl+Shift+Z; Ctrl+O; Ctrl+S)
//       in the window's context, each item's text and enabled state read
//       after every change
//   [x] saved fields: QFileDialog to open and to save (Qt's own under the
//       offscreen platform), the PNG read by QImageReader (size first, an
//       allocation limit) and written by QImageWriter with its text chunks
//       through QSaveFile
//   teaching features (the TeachingHost; the TeachingController decides):
//     [x] the "&View" popup from teaching/view_menu.h, QAction shortcuts in
//         the window's context (quiet under a modal dialog); every item's
//         enabled and checked state read from ItemState after each change
//     [x] the Compare submenu rebuilt from CompareItems when it opens, its
//         siblings as exclusive radio items, then "&End comparison"
//     [x] overlays: the controller's list drawn by the shared overlay
//         painter on a copy of the cached field picture, as every front-end
//         draws them; write numbers and labels by QPainter in the field's
//         font (the legend's mark swatches too)
//     [x] inspect mode and Predict mode: the WhatsThis cursor and the
//         pointing hand
//     [x] a "Writes" QDockWidget: the replay bar (the View actions as tool
//         buttons, position and speed QSliders on the controller's scales),
//         the comparison legend with its mark swatches, and a QTableView
//         over the record's writes that follows a replay; its own close
//         button reported back
//     [x] the replay timer: a QTimer of kReplayTick while wantsReplayTimer,
//         the time really passed measured by QElapsedTimer
//     [x] exports: a QDialog for the scale, the whole area and the overlays,
//         QFileDialog for the path (Qt's own under the offscreen platform),
//         the overlays painted as on the field, PNG by
//         QImageWriter and bytes through QSaveFile, warnings in a QMessageBox
//     [x] the status bar: the cell under the mouse, the write-number notice,
//         the polygon being entered, the tool and colour with a swatch, and
//         the record's status; every View item's status tip
//     [x] the field area's notices: write numbers that do not fit, beside
//         the grid; a window too small for the field, instead of it
//     [x] the panels' room: the window grown, or the docks floated in one
//         column over it, where the controller's PlacePanelInColumn says so
//     [x] the user's guide: QDesktopServices opens the file the controller
//         finds from QCoreApplication::applicationDirPath
//
// What it leaves to the app object, the shell model and the teaching
// controller: every decision. Tools and their bindings, the help line rules, which tools ask
// for a colour, the menu commands, the reading of typed numbers, the dialog
// colours, the Setup bound and its message, the filter's mask index, what
// repaints when; which View items are live or checked, what each command,
// inspect click and table row means, the overlays and their order, the
// replay bar's range and speed scale, the export names, scale, folder and
// failure message; what undo keeps and gives back, the Edit items' texts,
// which files are refused and the messages, the folder offered.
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
