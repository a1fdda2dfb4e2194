#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/helpers/FormCheck.h"

// A growth record as the composer sends it, and the checks it must pass first.
struct GrowEntry {
  static constexpr std::size_t maxLength = 200;
  static constexpr const char* tooLongMessage = "内容超过限定字数";
  static constexpr const char* emptyMessage = "请输入文字或者选择图片";
  static constexpr const char* badHeightMessage = "请输入正确的身高数据";
  static constexpr const char* badWeightMessage = "请输入正确的体重数据";

  std::string content;  // spaces and tabs trimmed at both ends; line breaks stay
  std::string height;   // cm, as typed; blank means not given
  std::string weight;   // kg, as typed; blank means not given
  bool syncClass = false;
  bool video = false;

  // How the composer counts a text against `maxLength`: in UTF-16 code units, so an emoji
  // counts two.
  static std::size_t length(std::string_view text);
  // The text without spaces and tabs at both ends.
  static std::string trimmed(std::string_view text);

  // Success when the entry may go, or the message of the first check that fails, in the form's order.
  FormCheck check(std::size_t photos) const;
};
