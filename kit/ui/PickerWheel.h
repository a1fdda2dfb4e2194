#pragma once

namespace kit {

// The motion of one picker wheel, free of drawing and touches: an offset in rows that a drag
// moves (with resistance past the ends), that a release carries on by its speed, and that always
// comes to rest on a whole row within the wheel. Times are run-loop clock seconds.
class PickerWheel {
 public:
  static constexpr double settleDuration = 0.25;

  int rowCount() const { return rowCount_; }
  // Keeps the selection within the new count.
  void setRowCount(int count);
  // The row at rest, or the one the wheel is heading for.
  int selectedRow() const { return selectedRow_; }
  // The fractional row under the selection band now.
  double offset() const { return offset_; }
  bool isMoving() const { return moving_; }

  // Jumps to a row (clamped), stopping any motion.
  void selectRow(int row);
  // Glides to a row (clamped) from `now`.
  void glideTo(int row, double now);

  void beginDrag();
  // Moves by a number of rows since the drag began.
  void dragBy(double rows);
  // Lets go at a speed in rows a second; answers the row it will rest on.
  int release(double rowsPerSecond, double now);

  // Advances a glide; answers true when the wheel has come to rest.
  bool step(double now);

 private:
  double clampedRow(double row) const;

  int rowCount_ = 0;
  int selectedRow_ = 0;
  double offset_ = 0;
  double dragStart_ = 0;
  double glideFrom_ = 0;
  double glideStart_ = 0;
  bool moving_ = false;
};

}  // namespace kit
