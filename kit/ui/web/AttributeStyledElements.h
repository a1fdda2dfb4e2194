#pragma once

#include <litehtml/litehtml.h>

#include <memory>

namespace kit::web {

// The elements whose old presentational attributes the engine leaves unread, made so that they
// style themselves as a browser does: <hr color size width> (a rule of that colour, size 1 a hairline, centred when
// narrower) and the cells of a <table cellpadding>. Other tags answer null, for the engine's own.
std::shared_ptr<litehtml::element> makeAttributeStyledElement(const char* tag,
                                                              const std::shared_ptr<litehtml::document>& document);

}  // namespace kit::web
