// Export of what the field area shows: the picture at an enlarged scale,
// and files written so that a failure replaces nothing.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

class QWidget;

namespace velnor {

class Teaching;

// The field as shown (no help line, no overlays) laid out for scale times
// areaSize, its texts in fontSource's font at its own size.
QImage RenderFieldImage(Teaching& teaching, const QWidget& fontSource, QSize areaSize, int scale);

// path with "." + suffix appended unless it already ends so (any case).
QString WithSuffix(const QString& path, const QString& suffix);

// Write through a QSaveFile: the file at path is replaced only once all of
// it is written. Empty on success, else the reason.
QString SaveImage(const QImage& image, const QString& path);
QString SaveBytes(const QByteArray& bytes, const QString& path);

}  // namespace velnor
