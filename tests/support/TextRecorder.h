#pragma once
#include <QFont>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QTransform>
#include <QWidget>

#include <limits>
#include <vector>

namespace tovak::test {

// Records each text a widget draws (widget->render(&recorder)), with the font it is drawn in
// and its baseline's start in the widget's pixels.
class TextRecorder : public QPaintDevice {
 public:
  struct Drawn {
    QString text;
    QFont font;
    QPointF baseline;
  };
  explicit TextRecorder(const QWidget& like) : like_(like) {}
  std::vector<Drawn> drawn;
  QPaintEngine* paintEngine() const override { return &engine_; }

 protected:
  int metric(PaintDeviceMetric m) const override {
    switch (m) {
      case PdmWidth:
        return like_.width();
      case PdmHeight:
        return like_.height();
      case PdmWidthMM:
        return like_.widthMM();
      case PdmHeightMM:
        return like_.heightMM();
      case PdmNumColors:
        return std::numeric_limits<int>::max();
      case PdmDepth:
        return 32;
      case PdmDpiX:
        return like_.logicalDpiX();
      case PdmDpiY:
        return like_.logicalDpiY();
      case PdmPhysicalDpiX:
        return like_.physicalDpiX();
      case PdmPhysicalDpiY:
        return like_.physicalDpiY();
      case PdmDevicePixelRatio:
        return 1;
      case PdmDevicePixelRatioScaled:
        return int(devicePixelRatioFScale());
      default:
        return 0;
    }
  }

 private:
  class Engine : public QPaintEngine {
   public:
    explicit Engine(TextRecorder& to) : QPaintEngine(AllFeatures), to_(to) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState& s) override {
      if (s.state() & DirtyTransform) transform_ = s.transform();
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawTextItem(const QPointF& p, const QTextItem& t) override {
      to_.drawn.push_back({t.text(), t.font(), transform_.map(p)});
    }
    Type type() const override { return User; }

   private:
    TextRecorder& to_;
    QTransform transform_;
  };
  const QWidget& like_;
  mutable Engine engine_{*this};
};

}  // namespace tovak::test
