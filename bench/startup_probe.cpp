// Start-up of the desktop program against a bare Qt window with the same
// menus, up to the first paint of the central widget; then it quits.
//   velnor_startup_probe velnor   the real main window
//   velnor_startup_probe bare     a QMainWindow with the same menu bar, an
//                                 empty central widget and a status bar
// One program for both, so that both load the same libraries. scripts/bench
// counts the file lookups of each under strace and times each run.
#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <cstring>
#include <memory>

#include "frontends/qt/main_window.h"
#include "frontends/qt/qt_conversions.h"
#include "shell/commands.h"
#include "teaching/view_menu.h"

namespace {

// Quits once the watched widget has been painted.
class QuitAfterPaint final : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) QTimer::singleShot(0, qApp, &QApplication::quit);
    return QObject::eventFilter(watched, event);
  }
};

void AddViewMenu(QMenuBar& bar) {
  QMenu* menu = bar.addMenu(velnor::FromUtf8(velnor::kViewMenuText));
  for (const velnor::ViewMenuItem& item : velnor::kViewItems) {
    if (item.kind == velnor::ViewItemKind::kSeparator) {
      menu->addSeparator();
    } else if (item.kind == velnor::ViewItemKind::kSubmenu) {
      menu->addMenu(velnor::FromUtf8(item.text));
    } else {
      menu->addAction(velnor::FromUtf8(item.text));
    }
  }
}

std::unique_ptr<QMainWindow> BareWindow() {
  auto window = std::make_unique<QMainWindow>();
  window->setWindowTitle(velnor::FromUtf8(velnor::kWindowTitle));
  window->setCentralWidget(new QWidget);
  for (const velnor::MenuPopup& popup : velnor::kMainMenu) {
    if (popup.text == velnor::kViewMenuBefore) AddViewMenu(*window->menuBar());
    QMenu* menu = window->menuBar()->addMenu(velnor::FromUtf8(popup.text));
    for (const velnor::MenuItem& item : popup.items) {
      if (item.IsSeparator()) {
        menu->addSeparator();
      } else {
        menu->addAction(velnor::FromUtf8(item.text));
      }
    }
  }
  window->statusBar();
  window->resize(velnor::kWindowWidth, velnor::kWindowHeight);
  return window;
}

}  // namespace

int main(int argc, char* argv[]) {
  const bool bare = argc > 1 && std::strcmp(argv[1], "bare") == 0;
  QApplication app(argc, argv);
  QApplication::setApplicationName("velnor");
  std::unique_ptr<QMainWindow> window;
  if (bare) {
    window = BareWindow();
  } else {
    window = std::make_unique<velnor::MainWindow>();
  }
  QuitAfterPaint quit;
  window->centralWidget()->installEventFilter(&quit);
  window->show();
  return QApplication::exec();
}
