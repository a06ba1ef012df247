// Export files written so that a failure replaces nothing. What is exported,
// and when, is the teaching controller's.
#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QImage>
#include <QString>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace velnor {

// Called between the encoder's writes with the bytes written so far; false
// stops the export, which then writes nothing.
using GoOn = std::function<bool(qint64 written)>;

// Write through a QSaveFile: the file at path is replaced only once all of
// it is written, and only where shell/save_target.h lets a save write.
// Empty on success, else the reason, in the words of shell/save_error.h
// where the cause is known. SavePng encodes the image as it is, so an RGB32
// image wrapping a buffer is not copied, with texts as its text chunks. A
// stopped export answers kExportStopped.
QString SavePng(const QImage& image, const QString& path, const GoOn& goOn = {},
                const std::vector<std::pair<std::string, std::string>>& texts = {});
QString SaveFile(const QByteArray& bytes, const QString& path);
inline constexpr const char* kExportStopped = "cancelled";

// Why a QSaveFile at path failed: Qt keeps only its own kinds of error and
// the system's text, so a full disk is read from its kind and an open's
// cause from the folder (missing, or not writable). qtText when neither says.
QString SaveFailureCause(QFileDevice::FileError error, const QString& path, const QString& qtText);

}  // namespace velnor
