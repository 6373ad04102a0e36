#pragma once
#include <QDir>
#include <QImage>
#include <QString>

namespace tovak::test {

// Saves a picture for a person to look at, only when TOVAK_SCREENSHOT_DIR names a folder.
inline void saveScreenshot(const QImage& image, const QString& fileName) {
  const QString dir = qEnvironmentVariable("TOVAK_SCREENSHOT_DIR");
  if (!dir.isEmpty()) image.save(QDir(dir).filePath(fileName));
}

}  // namespace tovak::test
