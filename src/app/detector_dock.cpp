// The Detector dock's chooser, chart and export button; see detector_dock.h.
#include "app/detector_dock.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace app {

namespace {

constexpr int kLeftMargin = 56;
constexpr int kRightMargin = 12;
constexpr int kTopMargin = 12;
constexpr int kBottomMargin = 40;
constexpr int kTickLength = 4;
constexpr int kXTicks = 4;
constexpr int kYTicks = 4;

const char* const kXAxisCaption = "position (experiment units)";
const char* const kYAxisCaption = "power";

/// A tick's label: as few digits as tell the ticks apart.
QString TickText(double value) {
  return QString::number(value, 'g', 4);
}

}  // namespace

DetectorChart::DetectorChart(QWidget* parent) : QWidget(parent) {
  setObjectName("DetectorChart");
  setMinimumSize(260, 180);
}

void DetectorChart::SetReading(const optics::DetectorReading* reading) {
  shown_ = reading != nullptr;
  reading_ = reading ? *reading : optics::DetectorReading{};
  update();
}

QSize DetectorChart::sizeHint() const {
  return {320, 220};
}

void DetectorChart::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().base());
  const QRect plot(kLeftMargin, kTopMargin, width() - kLeftMargin - kRightMargin,
                   height() - kTopMargin - kBottomMargin);
  if (plot.width() <= 0 || plot.height() <= 0) return;
  const QColor ink = palette().text().color();
  const double length = shown_ ? reading_.Length : 0;
  double highest = 0;
  for (double bin : reading_.Bins) highest = std::max(highest, bin);
  // The y axis reaches the highest bin, or one ray's power when none is lit.
  const double top = highest > 0 ? highest : 1;

  // The bars, one per bin from the first end on the left.
  const size_t n = reading_.Bins.size();
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(200, 40, 40));
  for (size_t k = 0; k < n; ++k) {
    const double share = reading_.Bins[k] / top;
    if (!(share > 0)) continue;
    const int x1 = plot.left() + static_cast<int>(plot.width() * static_cast<double>(k) / n);
    const int x2 = plot.left() + static_cast<int>(plot.width() * static_cast<double>(k + 1) / n);
    const int h = static_cast<int>(plot.height() * std::min(share, 1.0));
    p.drawRect(QRect(x1, plot.bottom() - h + 1, std::max(1, x2 - x1 - 1), h));
  }

  // The axes with their ticks, labels and captions.
  p.setPen(ink);
  p.setBrush(Qt::NoBrush);
  p.drawLine(plot.bottomLeft(), plot.bottomRight());
  p.drawLine(plot.bottomLeft(), plot.topLeft());
  const QFontMetrics fm(font());
  for (int i = 0; i <= kXTicks; ++i) {
    const int x = plot.left() + plot.width() * i / kXTicks;
    p.drawLine(x, plot.bottom(), x, plot.bottom() + kTickLength);
    const QString label = TickText(length * i / kXTicks);
    const int w = fm.horizontalAdvance(label);
    p.drawText(std::clamp(x - w / 2, 0, width() - w), plot.bottom() + kTickLength + fm.ascent(),
               label);
  }
  for (int i = 0; i <= kYTicks; ++i) {
    const int y = plot.bottom() - plot.height() * i / kYTicks;
    p.drawLine(plot.left() - kTickLength, y, plot.left(), y);
    const QString label = TickText(top * i / kYTicks);
    p.drawText(plot.left() - kTickLength - 2 - fm.horizontalAdvance(label), y + fm.ascent() / 2,
               label);
  }
  const QString xCaption = kXAxisCaption;
  p.drawText(plot.left() + (plot.width() - fm.horizontalAdvance(xCaption)) / 2,
             height() - fm.descent() - 2, xCaption);
  p.save();
  p.translate(fm.ascent(), plot.top() + plot.height() / 2);
  p.rotate(-90);
  const QString yCaption = kYAxisCaption;
  p.drawText(-fm.horizontalAdvance(yCaption) / 2, 0, yCaption);
  p.restore();
}

DetectorPanel::DetectorPanel(QWidget* parent) : QWidget(parent) {
  setObjectName("DetectorPanel");
  auto* layout = new QVBoxLayout(this);
  choice_ = new QComboBox(this);
  choice_->setObjectName("DetectorChoice");
  chart_ = new DetectorChart(this);
  export_ = new QPushButton("Export CSV\u2026", this);
  export_->setObjectName("DetectorExport");
  auto* row = new QHBoxLayout;
  row->addWidget(choice_, 1);
  row->addWidget(export_);
  layout->addLayout(row);
  layout->addWidget(chart_, 1);
  connect(choice_, &QComboBox::currentIndexChanged, this, [this] { ShowChosen(); });
  connect(export_, &QPushButton::clicked, this, [this] {
    if (onExport) onExport();
  });
  ShowChosen();
}

void DetectorPanel::SetReadings(std::vector<optics::DetectorReading> readings) {
  const int32_t was = Chosen() ? Chosen()->Index : 0;
  readings_ = std::move(readings);
  const QSignalBlocker quiet(choice_);
  choice_->clear();
  for (const optics::DetectorReading& r : readings_) {
    choice_->addItem(QString("detector %1").arg(r.Index + 1), r.Index);
  }
  const int at = choice_->findData(was);
  choice_->setCurrentIndex(at >= 0 ? at : (readings_.empty() ? -1 : 0));
  ShowChosen();
}

void DetectorPanel::Choose(int32_t index) {
  const int at = choice_->findData(index);
  if (at >= 0) choice_->setCurrentIndex(at);
}

const optics::DetectorReading* DetectorPanel::Chosen() const {
  const int at = choice_ ? choice_->currentIndex() : -1;
  if (at < 0 || static_cast<size_t>(at) >= readings_.size()) return nullptr;
  return &readings_[static_cast<size_t>(at)];
}

void DetectorPanel::ShowChosen() {
  chart_->SetReading(Chosen());
  export_->setEnabled(Chosen() != nullptr);
}

}  // namespace app
