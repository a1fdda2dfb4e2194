#include "kit/ui/PickerWheel.h"

#include <algorithm>
#include <cmath>

namespace kit {
namespace {

constexpr double overscrollResistance = 0.3;
// How far, in seconds of its release speed, a flick carries the wheel on.
constexpr double flickCarry = 0.25;
// Slower releases stop where they are.
constexpr double flickSpeed = 4;

}  // namespace

double PickerWheel::clampedRow(double row) const { return std::clamp(row, 0.0, std::max(0.0, rowCount_ - 1.0)); }

void PickerWheel::setRowCount(int count) {
  rowCount_ = std::max(0, count);
  if (selectedRow_ >= rowCount_ || offset_ > rowCount_ - 1) selectRow(selectedRow_);
}

void PickerWheel::selectRow(int row) {
  selectedRow_ = static_cast<int>(clampedRow(row));
  offset_ = selectedRow_;
  moving_ = false;
}

void PickerWheel::glideTo(int row, double now) {
  selectedRow_ = static_cast<int>(clampedRow(row));
  glideFrom_ = offset_;
  glideStart_ = now;
  moving_ = true;
}

void PickerWheel::beginDrag() {
  moving_ = false;
  dragStart_ = offset_;
}

void PickerWheel::dragBy(double rows) {
  double target = dragStart_ + rows;
  double inside = clampedRow(target);
  offset_ = inside + (target - inside) * overscrollResistance;
}

int PickerWheel::release(double rowsPerSecond, double now) {
  double carry = std::abs(rowsPerSecond) > flickSpeed ? rowsPerSecond * flickCarry : 0;
  double projected = clampedRow(offset_ + carry);
  glideTo(static_cast<int>(std::lround(projected)), now);
  return selectedRow_;
}

bool PickerWheel::step(double now) {
  if (!moving_) return true;
  double p = std::min(1.0, (now - glideStart_) / settleDuration);
  double eased = 1 - std::pow(1 - p, 3);
  offset_ = glideFrom_ + (selectedRow_ - glideFrom_) * eased;
  if (p >= 1) moving_ = false;
  return !moving_;
}

}  // namespace kit
