#pragma once

#include <memory>
#include <string>

#include "kit/ui/Button.h"

// A navigation bar button of white text that its screen can disable while a request runs: the
// label screens' "确定" and "保存".
std::shared_ptr<kit::Button> makeNavTextButton(const std::string& title);
