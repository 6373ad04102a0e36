#pragma once
// What the benchmarks of screens share: a widgets application on the offscreen platform, and the
// shared database lent to a screen's context.
#include <QApplication>
#include <QByteArray>
#include <QImage>
#include <QPainter>

#include "BenchDb.h"
#include "app/AppContext.h"
#include "widgets/ReportPage.h"
#include "widgets/Twips.h"

namespace tovak::bench {

// Made on first use: the screens need it, the model benchmarks run without.
inline void offscreenApp(const char* program) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QByteArray name(program);
  static int argc = 1;
  static char* argv[] = {name.data(), nullptr};
  static QApplication app(argc, argv);
}

// An application context whose main database is the benchmark's while it lives.
struct ScreenContext {
  explicit ScreenContext(BenchDb& from) : lender(from) { ctx.main = std::move(from.db); }
  ~ScreenContext() { lender.db = std::move(ctx.main); }
  ScreenContext(const ScreenContext&) = delete;
  ScreenContext& operator=(const ScreenContext&) = delete;
  BenchDb& lender;
  app::AppContext ctx;
};

// The whole page drawn as a saved bitmap draws it.
inline QImage pageImage(const widgets::ReportPage& page) {
  const QSize twips = page.sizeTwips();
  QImage image(widgets::twipsSize(twips.width(), twips.height()), QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  p.scale(1.0 / widgets::TwipsPerPixel, 1.0 / widgets::TwipsPerPixel);
  page.render(p, widgets::ReportPage::Output::Save);
  return image;
}

}  // namespace tovak::bench
