// The Detector dock's contents: a chooser of the experiment's detectors, the
// chosen one's irradiance along its length as a bar chart (a bar per bin, the
// x axis the distance from its first end in experiment units, the y axis the
// power as a share of one source ray), and the button that exports its bins.
// The window hands it the readings of every run and live trace.
#pragma once

#include <QWidget>
#include <functional>
#include <vector>

#include "optics/detector_bins.h"

class QComboBox;
class QPushButton;

namespace app {

/// The bar chart of one reading, painted with QPainter.
class DetectorChart : public QWidget {
 public:
  explicit DetectorChart(QWidget* parent = nullptr);
  /// The reading shown; nothing shows the axes alone.
  void SetReading(const optics::DetectorReading* reading);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  optics::DetectorReading reading_;
  bool shown_ = false;
};

class DetectorPanel : public QWidget {
 public:
  explicit DetectorPanel(QWidget* parent = nullptr);

  /// The readings of the latest trace, in list order; the detector chosen
  /// stays chosen while it is there, else the first is.
  void SetReadings(std::vector<optics::DetectorReading> readings);
  /// Chooses detector `index` (its place in its list) when it has a reading.
  void Choose(int32_t index);
  /// The chosen detector's reading; nothing when there is none.
  const optics::DetectorReading* Chosen() const;
  const std::vector<optics::DetectorReading>& Readings() const { return readings_; }

  /// Called by "Export CSV…".
  std::function<void()> onExport;

 private:
  void ShowChosen();

  std::vector<optics::DetectorReading> readings_;
  QComboBox* choice_ = nullptr;
  DetectorChart* chart_ = nullptr;
  QPushButton* export_ = nullptr;
};

}  // namespace app
