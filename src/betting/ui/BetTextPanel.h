#pragma once
#include <QWidget>

#include <memory>

#include "betting/ui/BetTextBinding.h"

namespace tovak::betting::ui {

// A stand-alone keyboard entry panel (Text5, SSTab1 with its amount rows, Label9 and
// Command11) over a BetTextBinding; the tab keys run the binding's clear.
class BetTextPanel : public QWidget {
 public:
  explicit BetTextPanel(engine::EngineState& engine, QWidget* parent = nullptr);
  BetTextBinding* binding = nullptr;
  const BetTextControls& c() const { return binding->c; }
  BetTextEditor& model() { return binding->model; }
};

}  // namespace tovak::betting::ui
