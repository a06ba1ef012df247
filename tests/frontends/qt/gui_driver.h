// Drives the real Qt main window under QTest: answers modal dialogs as they
// open, and finds cells at their pixels by the view's geometry.
#pragma once

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

#include "field/raster_field.h"
#include "frontends/qt/main_window.h"

namespace driver {

inline QRgb Rgb(ColorRef color) {
  return qRgb(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

// Runs answer on the next modal widget of type T once it is up; the modal
// loop it runs in has not returned yet when answer runs.
template <class T>
void WhenModal(std::function<void(T*)> answer) {
  auto* timer = new QTimer(qApp);
  auto waited = std::make_shared<int>(0);
  QObject::connect(timer, &QTimer::timeout, [timer, answer, waited] {
    if (auto* widget = qobject_cast<T*>(QApplication::activeModalWidget())) {
      timer->stop();
      timer->deleteLater();
      answer(widget);
    } else if (++*waited > 500) {  // 5 s: the dialog never came
      timer->stop();
      timer->deleteLater();
      QFAIL("expected modal dialog did not open");
    }
  });
  timer->start(10);
}

// Answers a file dialog with a path typed into its file name field, as a
// user would: the dialog itself then decides what it hands back.
inline void AnswerSavePath(const QString& path) {
  WhenModal<QFileDialog>([path](QFileDialog* dialog) {
    auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
    QVERIFY(name != nullptr);
    name->setText(path);
    QMetaObject::invokeMethod(dialog, "accept");  // a protected slot
  });
}

inline void AnswerColor(std::optional<ColorRef> color) {
  WhenModal<QColorDialog>([color](QColorDialog* dialog) {
    if (!color) {
      dialog->reject();
      return;
    }
    dialog->setCurrentColor(QColor(Rgb(*color)));
    dialog->accept();
  });
}

template <class T>
T* Control(QWidget* dialog, int id) {
  T* control = dialog->findChild<T*>(QString("control%1").arg(id));
  if (control == nullptr) qFatal("dialog has no control %d", id);
  return control;
}

// The middle of cell (x, y) in the field widget, by the view's geometry and
// the cell size of the last paint.
inline QPoint CellPixel(const RasterField& field, int x, int y) {
  const int cs = field.cellSize;
  const int h = field.size / 2;
  return QPoint(21 + cs * (x + h + 1) + (cs - 1) / 2, 21 + cs * (h - y + 1) + (cs - 1) / 2);
}

// The pixels a painted cell fills: cs - 1 square, from just past its grid lines.
inline QRect CellInterior(const RasterField& field, int x, int y) {
  const int cs = field.cellSize;
  const int h = field.size / 2;
  return QRect(21 + cs * (x + h + 1), 21 + cs * (h - y + 1), cs - 1, cs - 1);
}

}  // namespace driver
