#include "widgets/FlexGrid.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QPrinter>
#include <QSqlError>
#include <QtMath>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStyledItemDelegate>

#include <array>
#include <map>
#include <utility>
#include <vector>

#include "widgets/MessageBoxes.h"
#include "widgets/PrintableArea.h"
#include "widgets/Twips.h"

namespace tovak::widgets {

namespace {

constexpr int PictureRole = Qt::UserRole + 1;
constexpr int DrawingRole = Qt::UserRole + 2;
const QColor kFixedBack(0xe0, 0xe0, 0xe0);
const QColor kGridLine(0xc0, 0xc0, 0xc0);

void paintCell(QPainter& p, const QRect& r, const QStandardItem* it, bool fixed, bool heading, const QFont& gridFont,
               bool wrap = false, double pointScale = 1.0) {
  QColor back = fixed ? kFixedBack : QColor(Qt::white);
  if (it && it->data(Qt::BackgroundRole).isValid()) back = it->background().color();
  p.fillRect(r, back);
  if (!it) return;
  const QImage pic = it->data(PictureRole).value<QImage>();
  const QVariant drawn = it->data(DrawingRole);
  if (!pic.isNull() && drawn.canConvert<CellDrawing>()) {
    // Drawn afresh on the device: characters as text, boxes as fills.
    const CellDrawing d = drawn.value<CellDrawing>();
    p.save();
    p.setClipRect(r.intersected(QRect(r.topLeft(), d.size)));
    p.translate(r.topLeft());
    QFont f = d.font;
    if (pointScale != 1.0 && f.pointSizeF() > 0) f.setPointSizeF(f.pointSizeF() * pointScale);
    p.setFont(f);
    p.setPen(Qt::black);
    for (const CellDrawing::Step& s : d.steps) {
      if (s.text.isEmpty())
        p.fillRect(s.box, s.color);
      else
        p.drawText(s.baseline, s.text);
    }
    p.restore();
    return;
  }
  if (!pic.isNull()) {
    p.save();
    p.setClipRect(r);
    p.drawImage(r.topLeft(), pic);
    p.restore();
    return;
  }
  // Text in its cell's own colour is a key (of a merge) and not for the eye: nothing of it
  // reaches the screen or the paper, nor a PDF's text.
  const QColor ink = it->data(Qt::ForegroundRole).isValid() ? it->foreground().color() : QColor(Qt::black);
  if (ink == back) return;
  QFont f = gridFont;
  if (it->data(Qt::FontRole).isValid()) f = it->font();
  // Fitted in the grid's own units first, then scaled to the device it is painted on.
  const int room = r.width() - 2 * FlexGrid::CellTextInset;
  f = FlexGrid::shownFont(f, it->text(), room, heading, wrap);
  if (pointScale != 1.0 && f.pointSizeF() > 0) f.setPointSizeF(f.pointSizeF() * pointScale);
  p.setFont(f);
  p.setPen(ink);
  const QVariant align = it->data(Qt::TextAlignmentRole);
  const int flags = (align.isValid() ? align.toInt() : int(Qt::AlignLeft | Qt::AlignVCenter)) |
                    (wrap ? int(Qt::TextWrapAnywhere) : 0);
  p.drawText(r.adjusted(FlexGrid::CellTextInset, 0, -FlexGrid::CellTextInset, 0), flags, it->text());
}

class CellDelegate : public QStyledItemDelegate {
 public:
  explicit CellDelegate(FlexGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}
  void paint(QPainter* p, const QStyleOptionViewItem& opt, const QModelIndex& idx) const override {
    const bool fixed = idx.row() < grid_->FixedRows() || idx.column() < grid_->FixedCols();
    paintCell(*p, opt.rect, grid_->model().itemFromIndex(idx), fixed, idx.row() < grid_->FixedRows(), grid_->font(),
              grid_->wrapsCells());
    if ((opt.state & QStyle::State_Selected) && !fixed) {
      QColor h = opt.palette.color(QPalette::Highlight);
      h.setAlpha(80);
      p->fillRect(opt.rect, h);
    }
    if (opt.state & QStyle::State_HasFocus) {
      p->setPen(QPen(Qt::black, 1, Qt::DotLine));
      p->drawRect(opt.rect.adjusted(0, 0, -1, -1));
    }
  }

  // A row fitted to its contents is as tall as a cell's picture (a bet text drawn on lines).
  QSize sizeHint(const QStyleOptionViewItem& opt, const QModelIndex& idx) const override {
    const QSize text = QStyledItemDelegate::sizeHint(opt, idx);
    const QImage pic = idx.data(PictureRole).value<QImage>();
    return pic.isNull() ? text : text.expandedTo(pic.size());
  }

 private:
  FlexGrid* grid_;
};

Status printerError(QWidget* grid, const QString& text) {
  Error e{text, QStringLiteral("Printer Error!")};
  showError(grid, e);
  return e;
}

}  // namespace

QFont FlexGrid::fittedFont(const QFont& font, const QString& text, int width) {
  return shrunkFont(font, HeadingMinPoints,
                    [&](const QFont& f) { return QFontMetrics(f).horizontalAdvance(text) <= width; });
}

QFont FlexGrid::shrunkFont(QFont font, double minPoints, const std::function<bool(const QFont&)>& fits) {
  if (font.pointSizeF() <= 0 && font.pixelSize() > 0) {
    // A face sized in screen pixels steps a pixel (three quarters of a point) at a time.
    const int floor = qCeil(minPoints * 96 / 72);
    while (!fits(font) && font.pixelSize() - 1 >= floor) font.setPixelSize(font.pixelSize() - 1);
    return font;
  }
  while (!fits(font) && font.pointSizeF() - 0.5 >= minPoints) font.setPointSizeF(font.pointSizeF() - 0.5);
  return font;
}

QFont FlexGrid::shownFont(const QFont& font, const QString& text, int room, bool heading, bool wrap) {
  if (heading) return wrap ? fittedCellFont(font, text, room, true) : fittedFont(font, text, room);
  return fittedCellFont(font, text, room, wrap);
}

QFont FlexGrid::fittedCellFont(QFont font, const QString& text, int width, bool wrap) {
  for (const QString& line : text.split(QLatin1Char('\n'))) {
    const QString shown = line.trimmed();
    if (QFontMetrics(font).horizontalAdvance(shown) <= width) continue;
    const QFont fitted = fittedFont(font, shown, width);
    const double points = fitted.pointSizeF() > 0 ? fitted.pointSizeF() : fitted.pixelSize() * 72.0 / 96;
    if (!wrap || (QFontMetrics(fitted).horizontalAdvance(shown) <= width && points >= WrapMinPoints)) font = fitted;
  }
  return font;
}

FlexGrid::FlexGrid(QWidget* parent) : QTableView(parent) {
  setModel(&model_);
  setItemDelegate(new CellDelegate(this));
  horizontalHeader()->hide();
  verticalHeader()->hide();
  // Widths and heights in twips hold down to one pixel (the 15-twip fixed columns).
  horizontalHeader()->setMinimumSectionSize(1);
  verticalHeader()->setMinimumSectionSize(1);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::SingleSelection);
  viewport()->installEventFilter(this);
  // The current cell follows clicks and keys too, not only setRowCol.
  connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
    if (!current.isValid()) return;
    row_ = current.row();
    col_ = current.column();
  });
  heading_ = new QTableView(this);
  heading_->setModel(&model_);
  heading_->setItemDelegate(new CellDelegate(this));
  heading_->horizontalHeader()->hide();
  heading_->verticalHeader()->hide();
  heading_->horizontalHeader()->setMinimumSectionSize(1);
  heading_->verticalHeader()->setMinimumSectionSize(1);
  heading_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  heading_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  heading_->setFrameShape(QFrame::NoFrame);
  heading_->setFocusPolicy(Qt::NoFocus);
  heading_->setSelectionMode(QAbstractItemView::NoSelection);
  heading_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  heading_->hide();
  // A click on the heading is a click on the grid's heading row.
  connect(heading_, &QAbstractItemView::clicked, this, &QAbstractItemView::clicked);
  // The cell clicked is the current cell when the row is handed on.
  connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& at) {
    if (at.row() < fixedRows_ || at.row() >= Rows()) return;
    if (at.row() != row_ || at.column() != col_) setRowCol(at.row(), at.column());
    emit rowChosen(at.row());
  });
  const auto follow = [this] { syncHeading(); };
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, follow);
  connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, follow);
  connect(horizontalHeader(), &QHeaderView::sectionResized, this, follow);
  connect(verticalHeader(), &QHeaderView::sectionResized, this, follow);
  model_.setRowCount(2);
  model_.setColumnCount(2);
  mergeRows_.assign(2, false);
  mergeCols_.assign(2, false);
  const auto dirty = [this] { mergesDirty_ = true; };
  connect(&model_, &QAbstractItemModel::dataChanged, this, dirty);
  connect(&model_, &QAbstractItemModel::modelReset, this, [this] {
    mergeRows_.assign(size_t(Rows()), false);
    mergeCols_.assign(size_t(Cols()), false);
    mergesDirty_ = true;
  });
  connect(&model_, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int a, int b) {
    mergeRows_.insert(mergeRows_.begin() + std::min<size_t>(size_t(a), mergeRows_.size()), size_t(b) - size_t(a) + 1,
                      false);
    mergesDirty_ = true;
  });
  connect(&model_, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex&, int a, int b) {
    if (size_t(a) < mergeRows_.size())
      mergeRows_.erase(mergeRows_.begin() + a, mergeRows_.begin() + std::min<size_t>(size_t(b) + 1, mergeRows_.size()));
    mergesDirty_ = true;
  });
  connect(&model_, &QAbstractItemModel::columnsInserted, this, [this](const QModelIndex&, int a, int b) {
    mergeCols_.insert(mergeCols_.begin() + std::min<size_t>(size_t(a), mergeCols_.size()), size_t(b) - size_t(a) + 1,
                      false);
    mergesDirty_ = true;
  });
  connect(&model_, &QAbstractItemModel::columnsRemoved, this, [this](const QModelIndex&, int a, int b) {
    if (size_t(a) < mergeCols_.size())
      mergeCols_.erase(mergeCols_.begin() + a, mergeCols_.begin() + std::min<size_t>(size_t(b) + 1, mergeCols_.size()));
    mergesDirty_ = true;
  });
}

bool FlexGrid::eventFilter(QObject* watched, QEvent* event) {
  // Enter that ends the typing of a cell is the cell's: its delegate stores the text and closes
  // the editor. Passed on from the editor, it would reach the grid's owner as a key of the grid,
  // which may move the current cell first and leave the delegate a closed editor.
  if (watched == viewport() && event->type() == QEvent::KeyPress && state() == EditingState) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) return true;
  }
  return QTableView::eventFilter(watched, event);
}

void FlexGrid::keyPressEvent(QKeyEvent* event) {
  const int before = row_;
  QTableView::keyPressEvent(event);
  if (row_ != before && row_ >= fixedRows_ && row_ < Rows()) emit rowChosen(row_);
}

int FlexGrid::headingHeight() const {
  int h = 0;
  for (int r = 0; r < fixedRows_ && r < Rows(); ++r) h += isRowHidden(r) ? 0 : rowHeight(r);
  return h;
}

void FlexGrid::syncHeading() {
  if (!heading_) return;  // while the grid is built
  const int height = headingHeight();
  if (verticalScrollBar()->value() == 0 || height == 0 || Rows() <= fixedRows_) {
    heading_->hide();
    return;
  }
  heading_->setFont(font());
  for (int c = 0; c < Cols(); ++c) {
    heading_->setColumnHidden(c, isColumnHidden(c));
    heading_->setColumnWidth(c, columnWidth(c));
  }
  heading_->clearSpans();
  for (int r = 0; r < fixedRows_ && r < Rows(); ++r) {
    heading_->setRowHidden(r, isRowHidden(r));
    heading_->setRowHeight(r, rowHeight(r));
    for (int c = 0; c < Cols(); ++c) {
      const int rs = std::min(rowSpan(r, c), fixedRows_ - r), cs = columnSpan(r, c);
      if (rs > 1 || cs > 1) heading_->setSpan(r, c, rs, cs);
    }
  }
  const QRect port = viewport()->geometry();
  heading_->setGeometry(port.x(), port.y(), port.width(), std::min(height, port.height()));
  heading_->horizontalScrollBar()->setRange(horizontalScrollBar()->minimum(), horizontalScrollBar()->maximum());
  heading_->horizontalScrollBar()->setValue(horizontalScrollBar()->value());
  heading_->verticalScrollBar()->setValue(0);
  heading_->show();
  heading_->raise();
  heading_->viewport()->update();
}

void FlexGrid::updateGeometries() {
  QTableView::updateGeometries();
  syncHeading();
}

void FlexGrid::scrollTo(const QModelIndex& index, ScrollHint hint) {
  QTableView::scrollTo(index, hint);
  // A data row is not left under the heading drawn over the top of the view.
  if (!index.isValid() || index.row() < fixedRows_) return;
  for (int guard = Rows(); guard > 0 && verticalScrollBar()->value() > 0 && visualRect(index).top() < headingHeight();
       --guard)
    verticalScrollBar()->setValue(verticalScrollBar()->value() - 1);
}

void FlexGrid::setRows(int rows) { model_.setRowCount(std::max(0, rows)); }
void FlexGrid::setCols(int cols) { model_.setColumnCount(std::max(0, cols)); }
void FlexGrid::setFixedRows(int n) {
  fixedRows_ = std::max(0, n);
  viewport()->update();
}
void FlexGrid::setFixedCols(int n) {
  fixedCols_ = std::max(0, n);
  viewport()->update();
}

QStandardItem* FlexGrid::item(int row, int col) {
  if (row < 0 || col < 0 || row >= Rows() || col >= Cols()) return nullptr;
  QStandardItem* it = model_.item(row, col);
  if (!it) {
    it = new QStandardItem;
    model_.setItem(row, col, it);
  }
  return it;
}

const QStandardItem* FlexGrid::item(int row, int col) const { return model_.item(row, col); }

void FlexGrid::writeCells(const std::function<void()>& writes) {
  {
    const QSignalBlocker quiet(model_);
    writes();
  }
  if (Rows() > 0 && Cols() > 0) emit model_.dataChanged(model_.index(0, 0), model_.index(Rows() - 1, Cols() - 1));
}

QString FlexGrid::TextMatrix(int row, int col) const {
  const QStandardItem* it = item(row, col);
  return it ? it->text() : QString();
}

void FlexGrid::setTextMatrix(int row, int col, const QString& text) {
  if (QStandardItem* it = item(row, col)) it->setText(text);
}

QColor FlexGrid::cellForeColor(int row, int col) const {
  const QStandardItem* it = item(row, col);
  return it && it->data(Qt::ForegroundRole).isValid() ? it->foreground().color() : QColor(Qt::black);
}

void FlexGrid::setCellForeColor(int row, int col, const QColor& color) {
  if (QStandardItem* it = item(row, col)) it->setForeground(color);
}

QColor FlexGrid::cellBackColor(int row, int col) const {
  const QStandardItem* it = item(row, col);
  if (it && it->data(Qt::BackgroundRole).isValid()) return it->background().color();
  return row < fixedRows_ || col < fixedCols_ ? kFixedBack : QColor(Qt::white);
}

void FlexGrid::setCellBackColor(int row, int col, const QColor& color) {
  if (QStandardItem* it = item(row, col)) it->setBackground(color);
}

bool FlexGrid::cellFontBold(int row, int col) const {
  const QStandardItem* it = item(row, col);
  return it && it->data(Qt::FontRole).isValid() && it->font().bold();
}

void FlexGrid::setCellFontBold(int row, int col, bool bold) {
  if (QStandardItem* it = item(row, col)) {
    QFont f = it->data(Qt::FontRole).isValid() ? it->font() : font();
    f.setBold(bold);
    it->setFont(f);
  }
}

QImage FlexGrid::cellPicture(int row, int col) const {
  const QStandardItem* it = item(row, col);
  return it ? it->data(PictureRole).value<QImage>() : QImage();
}

void FlexGrid::setCellPicture(int row, int col, const QImage& picture) {
  QStandardItem* it = item(row, col);
  if (!it) return;
  it->setData(picture, PictureRole);
  it->setData(QVariant(), DrawingRole);
  if (picture.height() > rowHeight(row)) setRowHeight(row, picture.height());
}

void FlexGrid::setCellDrawing(int row, int col, const CellDrawing& drawing) {
  if (QStandardItem* it = item(row, col)) it->setData(QVariant::fromValue(drawing), DrawingRole);
}

Status FlexGrid::setRowCol(int row, int col) {
  if (row < 0 || col < 0 || row >= Rows() || col >= Cols())
    return Error{QStringLiteral("儲存格超出範圍: %1, %2").arg(row).arg(col)};
  row_ = row;
  col_ = col;
  setCurrentIndex(model_.index(row, col));
  return {};
}

void FlexGrid::setColWidthTwips(int col, int twips) { setColumnWidth(col, px(twips)); }
void FlexGrid::setRowHeightTwips(int row, int twips) { setRowHeight(row, px(twips)); }

void FlexGrid::mergeCells(int row, int col, int rowSpan, int colSpan) { setSpan(row, col, rowSpan, colSpan); }

void FlexGrid::setFreeMerge(bool on) {
  if (freeMerge_ == on) return;
  freeMerge_ = on;
  clearSpans();
  mergesDirty_ = true;
  viewport()->update();
}

void FlexGrid::setMergeRow(int row, bool on) {
  if (row < 0 || size_t(row) >= mergeRows_.size() || mergeRows_[size_t(row)] == on) return;
  mergeRows_[size_t(row)] = on;
  mergesDirty_ = true;
  viewport()->update();
}

bool FlexGrid::MergeRow(int row) const {
  return row >= 0 && size_t(row) < mergeRows_.size() && mergeRows_[size_t(row)];
}

void FlexGrid::setMergeCol(int col, bool on) {
  if (col < 0 || size_t(col) >= mergeCols_.size() || mergeCols_[size_t(col)] == on) return;
  mergeCols_[size_t(col)] = on;
  mergesDirty_ = true;
  viewport()->update();
}

bool FlexGrid::MergeCol(int col) const {
  return col >= 0 && size_t(col) < mergeCols_.size() && mergeCols_[size_t(col)];
}

void FlexGrid::setMergeOwners(std::vector<int> rowOwners, std::vector<int> colOwners) {
  rowOwners_ = std::move(rowOwners);
  colOwners_ = std::move(colOwners);
  mergesDirty_ = true;
  viewport()->update();
}

void FlexGrid::syncMerges() const {
  if (!freeMerge_ || !mergesDirty_) return;
  mergesDirty_ = false;
  // The spans are the view's cache of the texts; bringing it up to date is not a change
  // that callers of a const member see.
  auto* self = const_cast<FlexGrid*>(this);
  self->clearSpans();
  const auto owner = [](const std::vector<int>& owners, int i) {
    return size_t(i) < owners.size() ? owners[size_t(i)] : 0;
  };
  // Texts of different owners differ, so they never join. Each row's and column's part of the
  // key is written once, not once a cell.
  std::vector<QString> rowPart(static_cast<size_t>(Rows())), colPart(static_cast<size_t>(Cols()));
  for (int r = 0; r < Rows(); ++r) rowPart[size_t(r)] = QString::number(owner(rowOwners_, r)) + QLatin1Char(',');
  for (int c = 0; c < Cols(); ++c) colPart[size_t(c)] = QString::number(owner(colOwners_, c)) + QLatin1Char('\x1f');
  const auto key = [&](int r, int c) {
    const QString text = TextMatrix(r, c);
    if (rowOwners_.empty() && colOwners_.empty()) return text;
    return QString(rowPart[size_t(r)] + colPart[size_t(c)] + text);
  };
  const auto blocks = freeMergeBlocks(Rows(), Cols(), key, mergeRows_, mergeCols_);
  for (const MergeBlock& b : blocks) self->setSpan(b.row, b.col, b.rowSpan, b.colSpan);
}

MergeBlock FlexGrid::mergedRange(int row, int col) const {
  // The view answers a span for every cell a block covers; only uncovered cells are tops.
  const std::vector<char> covered = coveredCells();
  for (int r = 0; r <= row && r < Rows(); ++r)
    for (int c = 0; c <= col && c < Cols(); ++c) {
      if (covered[size_t(r) * Cols() + c]) continue;
      const int rs = rowSpan(r, c), cs = columnSpan(r, c);
      if ((rs > 1 || cs > 1) && row < r + rs && col < c + cs) return {r, c, rs, cs};
    }
  return {row, col, 1, 1};
}

std::vector<std::pair<int, int>> FlexGrid::joinedRowSpans() const {
  const std::vector<char> covered = coveredCells();
  std::vector<std::pair<int, int>> spans;
  for (int r = 0; r < Rows(); ++r)
    for (int c = 0; c < Cols(); ++c)
      if (!covered[size_t(r) * Cols() + c] && rowSpan(r, c) > 1) spans.emplace_back(r, r + rowSpan(r, c) - 1);
  return spans;
}

int FlexGrid::rowTop(int row) const {
  int top = 0;
  for (int r = 0; r < row && r < Rows(); ++r) top += isRowHidden(r) ? 0 : rowHeight(r);
  return top;
}

int FlexGrid::sheetBreakRow(int end, int sheet) const {
  std::vector<int> tops{0};
  for (int r = 0; r < Rows(); ++r) tops.push_back(tops.back() + (isRowHidden(r) ? 0 : rowHeight(r)));
  // The first row that does not end on this sheet; where it starts below the sheet's end
  // nothing is cut.
  int cut = 0;
  while (cut < Rows() && tops[size_t(cut) + 1] <= end) ++cut;
  if (cut == Rows() || tops[size_t(cut)] > end) return -1;
  const auto height = [&](int first, int last) { return tops[size_t(last) + 1] - tops[size_t(first)]; };
  std::vector<std::pair<int, int>> spans = joinedRowSpans();
  // The grey heading rows keep with the first row under them, so none stands alone at a foot.
  if (const int fixed = FixedRows(); fixed > 0 && fixed < Rows()) spans.emplace_back(0, fixed);
  std::erase_if(spans, [&](const auto& s) { return height(s.first, s.second) > sheet; });
  int first = cut, last = cut;
  for (bool grew = true; grew;) {
    grew = false;
    for (const auto& [a, b] : spans)
      if (a <= last && b >= first && (a < first || b > last)) {
        first = std::min(first, a);
        last = std::max(last, b);
        grew = true;
      }
  }
  return height(first, last) <= sheet ? first : cut;
}

void FlexGrid::autoSizeRows(int firstCol, int lastCol, int minTwips) {
  std::vector<int> cols;
  for (int c = std::max(0, firstCol); c <= lastCol && c < Cols(); ++c) cols.push_back(c);
  autoSizeRows(cols, minTwips);
}

void FlexGrid::fitColumnToContents(int col) {
  const QFontMetrics metrics(font());
  constexpr int Slack = 2;  // pixels by which the metrics and the view's own measure may differ
  // A text's characters' own advances added up, each character measured once. Drawn whole, a
  // text may come out narrower (pairs kerned closer) or a little wider (advances rounded a
  // character at a time, now and then a pair set apart): a text is measured whole only when its
  // sum, with a pixel a character and one character more, could reach the widest measured.
  std::array<int, 128> latin;  // figures and their signs, looked up without a search
  latin.fill(-1);
  std::map<char16_t, int> advances;
  const int room = metrics.averageCharWidth();
  const auto advance = [&](QChar c) {
    int& known = c.unicode() < latin.size() ? latin[c.unicode()] : advances.try_emplace(c.unicode(), -1).first->second;
    if (known < 0) known = metrics.horizontalAdvance(c);
    return known;
  };
  const auto estimate = [&](const QString& text) {
    int sum = 0;
    for (const QChar c : text) {
      if (c.isSurrogate()) return metrics.horizontalAdvance(text);
      sum += advance(c);
    }
    return sum + int(text.size()) + room;
  };
  std::vector<std::pair<int, int>> widths;  // at most this wide, row
  size_t first = 0;                         // the entry of the highest bound
  for (int r = 0; r < Rows(); ++r) {
    const QStandardItem* it = model_.item(r, col);
    if (isRowHidden(r) || (it && it->data(Qt::FontRole).isValid())) {
      resizeColumnToContents(col);
      return;
    }
    widths.emplace_back(it ? estimate(it->text()) : 0, r);
    if (widths.back().first > widths[first].first) first = widths.size() - 1;
  }
  // Measured whole: a text that is not stays -1.
  const auto measure = [&](std::pair<int, int>& entry) {
    const QStandardItem* it = model_.item(entry.second, col);
    entry.first = it ? metrics.horizontalAdvance(it->text()) : 0;
  };
  int widest = 0;
  if (!widths.empty()) {
    measure(widths[first]);
    widest = widths[first].first;
  }
  for (size_t i = 0; i < widths.size(); ++i) {
    if (i == first) continue;
    if (widths[i].first < widest) {
      widths[i].first = -1;
      continue;
    }
    measure(widths[i]);
    widest = std::max(widest, widths[i].first);
  }
  int hint = 0;
  for (const auto& [w, r] : widths)
    if (w >= 0 && w + Slack >= widest) hint = std::max(hint, sizeHintForIndex(model_.index(r, col)).width());
  setColumnWidth(col, hint + (showGrid() ? 1 : 0));
}

void FlexGrid::autoSizeRows(const std::vector<int>& cols, int minTwips) {
  wrap_ = true;
  // One map of the joined blocks for the whole fit: looked up cell by cell, the fit grew with
  // the square of the grid's cells.
  const std::vector<char> covered = coveredCells();
  const QFontMetrics fm(font());
  for (int r = 0; r < Rows(); ++r) {
    int height = px(minTwips);
    for (const int c : cols) {
      if (c < 0 || c >= Cols()) continue;
      // A block's covered cells are measured with its top-left cell, and a block over
      // several rows sets none of their heights.
      if (covered[size_t(r) * Cols() + c] || rowSpan(r, c) > 1) continue;
      const int colSpan = columnSpan(r, c);
      int width = 0;
      for (int cc = c; cc < c + colSpan && cc < Cols(); ++cc) width += isColumnHidden(cc) ? 0 : columnWidth(cc);
      // The room the text is drawn in on screen: the cell less its grid line and insets.
      const int room = width - 1 - 2 * CellTextInset;
      if (room <= 0) continue;
      const QRect need = fm.boundingRect(QRect(0, 0, room, 1 << 20), Qt::TextWrapAnywhere, TextMatrix(r, c));
      height = std::max(height, need.height() + 2);
    }
    setRowHeight(r, height);
  }
}

void FlexGrid::paintEvent(QPaintEvent* event) {
  syncMerges();
  QTableView::paintEvent(event);
}

void FlexGrid::bindRows(const QStringList& fields, const std::vector<QStringList>& rows) {
  model_.clear();
  clearSpans();
  fixedRows_ = 1;
  fixedCols_ = 1;
  setRows(int(rows.size()) + 1);
  setCols(int(fields.size()) + 1);
  for (int f = 0; f < fields.size(); ++f) setTextMatrix(0, f + 1, fields[f]);
  for (size_t r = 0; r < rows.size(); ++r)
    for (int f = 0; f < fields.size() && f < rows[r].size(); ++f) setTextMatrix(int(r) + 1, f + 1, rows[r][f]);
}

Status FlexGrid::bindQuery(QSqlQuery& query) {
  if (!query.isActive()) return Error{query.lastError().text()};
  const QSqlRecord rec = query.record();
  std::vector<QStringList> rows;
  while (query.next()) {
    QStringList r;
    for (int f = 0; f < rec.count(); ++f) r << query.value(f).toString();
    rows.push_back(r);
  }
  if (query.lastError().isValid()) return Error{query.lastError().text()};
  QStringList fields;
  for (int f = 0; f < rec.count(); ++f) fields << rec.fieldName(f);
  bindRows(fields, rows);
  return {};
}

std::vector<char> FlexGrid::coveredCells() const {
  syncMerges();
  std::vector<char> covered(size_t(Rows()) * Cols(), 0);
  for (int r = 0; r < Rows(); ++r)
    for (int c = 0; c < Cols(); ++c) {
      if (covered[size_t(r) * Cols() + c]) continue;
      const int rs = rowSpan(r, c), cs = columnSpan(r, c);
      for (int rr = r; rr < std::min(Rows(), r + rs); ++rr)
        for (int cc = c; cc < std::min(Cols(), c + cs); ++cc)
          if (rr != r || cc != c) covered[size_t(rr) * Cols() + cc] = 1;
    }
  return covered;
}

QSize FlexGrid::contentSize() const {
  int w = 0, h = 0;
  for (int c = 0; c < Cols(); ++c) w += isColumnHidden(c) ? 0 : columnWidth(c);
  for (int r = 0; r < Rows(); ++r) h += isRowHidden(r) ? 0 : rowHeight(r);
  return {w, h};
}

void FlexGrid::paintGrid(QPainter& p, int firstRow, int lastRow) const {
  if (lastRow < 0 || lastRow >= Rows()) lastRow = Rows() - 1;
  std::vector<int> xs(Cols() + 1, 0), ys(Rows() + 1, 0);
  for (int c = 0; c < Cols(); ++c) xs[c + 1] = xs[c] + (isColumnHidden(c) ? 0 : columnWidth(c));
  for (int r = 0; r < Rows(); ++r) ys[r + 1] = ys[r] + (isRowHidden(r) ? 0 : rowHeight(r));
  const int top = ys[firstRow];
  const std::vector<char> covered = coveredCells();
  // Cells are in this grid's pixels, and the painter is scaled to them; a point size is
  // resolved at the device's resolution, so on a printer it would be scaled twice.
  const QPaintDevice* device = p.device();
  const double pointScale = device && device->logicalDpiY() > 0 ? double(logicalDpiY()) / device->logicalDpiY() : 1.0;
  p.save();
  p.translate(0, -top);
  // Cells outside the clip are left out, so that no hidden text reaches a PDF.
  const QRectF clip = p.hasClipping() ? p.clipBoundingRect() : QRectF();
  for (int r = firstRow; r <= lastRow; ++r) {
    for (int c = 0; c < Cols(); ++c) {
      // Cells inside a merged block other than its top-left are drawn by that cell.
      if (covered[size_t(r) * Cols() + c]) continue;
      const int r2 = std::min(Rows(), r + rowSpan(r, c));
      const int c2 = std::min(Cols(), c + columnSpan(r, c));
      const QRect rect(QPoint(xs[c], ys[r]), QPoint(xs[c2] - 1, ys[r2] - 1));
      if (rect.isEmpty()) continue;
      if (!clip.isNull() && !clip.intersects(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5))) continue;
      paintCell(p, rect, item(r, c), r < fixedRows_ || c < fixedCols_, r < fixedRows_, font(), wrap_, pointScale);
      // Each cell rules its left and top edge; the right and bottom ones are its neighbours'
      // (drawn once, never doubled), or the grid's own at its last column and row.
      p.setPen(kGridLine);
      p.drawLine(rect.topLeft(), rect.bottomLeft());
      p.drawLine(rect.topLeft(), rect.topRight());
      if (xs[c2] >= xs[Cols()]) p.drawLine(rect.topRight(), rect.bottomRight());
      if (r2 > lastRow || ys[r2] >= ys[lastRow + 1]) p.drawLine(rect.bottomLeft(), rect.bottomRight());
    }
  }
  p.restore();
}

Status FlexGrid::PrintGrid(QPrinter& printer) {
  QPainter p;
  if (!p.begin(&printer))
    return printerError(
        this, QStringLiteral("無法開始列印: %1")
                  .arg(printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName()));
  // Grid pixels are 15 twips, 96 to the inch; the grid keeps the margins report pages keep.
  const double scale = printer.resolution() / 96.0;
  const QRectF area = printableArea(printer);
  const QPointF origin = area.topLeft() * (printer.resolution() / 72.0);
  const int sheetHeight = int(area.height() * 96 / 72);
  const int sheetWidth = int(area.width() * 96 / 72);
  // The heading columns and rows lead every sheet, where they leave room for the rest.
  const int headCols = std::min(Cols(), std::max(fixedCols_, printHeadingCols_));
  int headWidth = 0;
  for (int c = 0; c < headCols; ++c) headWidth += isColumnHidden(c) ? 0 : columnWidth(c);
  if (headWidth * 2 > sheetWidth) headWidth = 0;
  const int headRows = std::min(Rows(), fixedRows_);
  int headHeight = rowTop(headRows);
  if (headHeight * 2 > sheetHeight) headHeight = 0;
  // Columns wider than a sheet go on further sheets, a band of whole columns each.
  std::vector<std::pair<int, int>> bands;
  int bandStart = headWidth > 0 ? headWidth : 0, x = 0;
  for (int c = 0; c < Cols(); ++c) {
    const int w = isColumnHidden(c) ? 0 : columnWidth(c);
    if (x < bandStart) {
      x += w;
      continue;
    }
    if (x + w - bandStart > sheetWidth - headWidth && x > bandStart) {
      bands.emplace_back(bandStart, x);
      bandStart = x;
    }
    x += w;
  }
  bands.emplace_back(bandStart, std::max(x, bandStart));
  bool firstSheet = true;
  for (int first = 0; first < Rows();) {
    // Below the first sheet the heading rows come again over the sheet's rows.
    const int above = first > 0 && first >= headRows ? headHeight : 0;
    // A sheet ends above a row or joined block it would cut; a row taller than a sheet still takes one.
    int next = sheetBreakRow(rowTop(first) + sheetHeight - above, sheetHeight - above);
    if (next < 0) next = Rows();
    next = std::max(next, first + 1);
    const int rowsHeight = rowTop(next) - rowTop(first);
    for (const auto& [left, right] : bands) {
      if (!firstSheet && !printer.newPage()) return printerError(this, QStringLiteral("無法換頁"));
      firstSheet = false;
      p.save();
      p.translate(origin);
      p.scale(scale, scale);
      // One part of the grid: its columns from..to at x on the sheet, its rows at y.
      const auto part = [&](int from, int to, int atX, int atY, int firstRow, int lastRow, int height) {
        p.save();
        p.setClipRect(QRect(atX, atY, to - from, height));
        p.translate(atX - from, atY);
        paintGrid(p, firstRow, lastRow);
        p.restore();
      };
      const int bodyX = headWidth > 0 ? headWidth : 0;
      if (above > 0) {
        if (headWidth > 0) part(0, headWidth, 0, 0, 0, headRows - 1, above);
        part(left, right, bodyX, 0, 0, headRows - 1, above);
      }
      if (headWidth > 0) part(0, headWidth, 0, above, first, next - 1, std::min(rowsHeight, sheetHeight - above));
      part(left, right, bodyX, above, first, next - 1, std::min(rowsHeight, sheetHeight - above));
      p.restore();
    }
    first = next;
  }
  if (!p.end()) return printerError(this, QStringLiteral("列印失敗"));
  return {};
}

}  // namespace tovak::widgets
