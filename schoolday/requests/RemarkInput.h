#pragma once

#include <memory>
#include <string>

#include "core/helpers/FormCheck.h"
#include "kit/ui/TextView.h"

class XMTextView;

namespace kit {
class Label;
class View;
}  // namespace kit

// The remark box of the leave and pick-up forms: a text view with a placeholder on its frame
// image, and a counter of the characters typed against the limit.
class RemarkInput {
 public:
  static constexpr int limit = 200;

  // Adds the box to `parent`; `delegate` hears the text view (its textViewDidChange calls updateCount).
  RemarkInput(const std::shared_ptr<kit::View>& parent, const std::string& placeholder,
              std::weak_ptr<kit::TextViewDelegate> delegate);

  const std::shared_ptr<XMTextView>& tvContent() const { return tvContent_; }
  const std::shared_ptr<kit::Label>& wordCount() const { return wordCount_; }
  std::string text() const;

  // The counter shows the length; red once it is over the limit.
  void updateCount();
  // Success, or why the remark cannot be sent as the toast says it.
  FormCheck check() const;

 private:
  std::shared_ptr<XMTextView> tvContent_;
  std::shared_ptr<kit::Label> wordCount_;
};
