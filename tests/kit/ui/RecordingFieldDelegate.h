#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "kit/foundation/NotificationCenter.h"
#include "kit/ui/TextField.h"
#include "kit/ui/TextRange.h"

namespace kit {

// A field's delegate that allows at most `limit` code points and records what it was asked and
// told. Watching a field also counts the events and notifications the field sends of its changes.
class RecordingFieldDelegate : public TextFieldDelegate {
 public:
  ~RecordingFieldDelegate() override { NotificationCenter::defaultCenter().removeObserver(this); }

  void watch(TextField& field) {
    field.addTarget([this](Control&) { ++changedEvents; }, ControlEvent::editingChanged);
    field.addTarget([this](Control&) { ++endOnExitEvents; }, ControlEvent::editingDidEndOnExit);
    NotificationCenter::defaultCenter().addObserver(this, TextFieldTextDidChangeNotification,
                                                    [this](const Notification&) { ++changeNotifications; });
  }

  bool textField(TextField& field, TextRange range, const std::string& replacement) override {
    asked.push_back(replacement);
    return codePointCount(field.text()) - range.length + codePointCount(replacement) <= limit;
  }
  bool textFieldShouldReturn(TextField&) override {
    ++returns;
    return true;
  }
  void textFieldDidBeginEditing(TextField&) override { ++began; }
  void textFieldDidEndEditing(TextField&) override { ++ended; }

  std::size_t limit = 100;
  std::vector<std::string> asked;
  int returns = 0;
  int began = 0;
  int ended = 0;
  int changedEvents = 0;
  int changeNotifications = 0;
  int endOnExitEvents = 0;
};

}  // namespace kit
