#include "chat/RecordFields.h"

#include "core/helpers/FuncPublic.h"
#include "core/text/ObjectForKey.h"
#include "kit/data/Row.h"

std::string RecordFields::text(const kit::Value& dictionary, std::string_view key) {
  return FuncPublic::objTostr(objectForKey(dictionary, key));
}

void RecordFields::copy(kit::Row& row, const kit::Value& dictionary, std::initializer_list<Mapping> mappings) {
  for (const auto& mapping : mappings) row.setText(mapping.attribute, text(dictionary, mapping.key));
}
