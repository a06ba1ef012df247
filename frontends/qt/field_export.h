// Export files written so that a failure replaces nothing. What is exported,
// and when, is the teaching controller's.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace velnor {

// Write through a QSaveFile: the file at path is replaced only once all of
// it is written. Empty on success, else the reason.
QString SavePng(const QImage& image, const QString& path);
QString SaveFile(const QByteArray& bytes, const QString& path);

}  // namespace velnor
