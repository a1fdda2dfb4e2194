#include "app/AppRelease.h"

#include "core/api/PmrReply.h"
#include "core/text/NumberText.h"

std::optional<AppRelease> AppRelease::of(const kit::Value& reply) {
  const kit::Value data = PmrReply::dataDictionary(reply);
  if (data.empty()) return std::nullopt;
  return AppRelease{.version = PmrReply::text(data, "version"),
                    .appurl = PmrReply::text(data, "appurl"),
                    .info = PmrReply::text(data, "info"),
                    .forced = NumberText::integerValue(PmrReply::text(data, "update")) != 0};
}
