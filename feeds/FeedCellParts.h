#pragma once

#include <memory>
#include <string>
#include <vector>

#include "feeds/comments/NamedUser.h"
#include "kit/foundation/Value.h"
#include "kit/gfx/Color.h"
#include "kit/gfx/Geometry.h"

namespace kit {
class EntityDescription;
class ImageView;
class Label;
class Row;
class View;
class ViewController;
}  // namespace kit

// Pieces the circle and growth cells build alike.
namespace feed_cell {

// The title of a cell's delete button, a link's muted blue, so it reads on the white row.
inline constexpr kit::Color deleteTitleColor = kit::Color::rgb(74, 123, 162);

// A label of the system font at `size` in `color`, added to `parent`.
std::shared_ptr<kit::Label> makeLabel(const std::shared_ptr<kit::View>& parent, kit::Rect frame, double size,
                                      kit::Color color);
// Loads the picture at `path` into `view`, showing `placeholder` until it comes or when there is none.
void loadImage(kit::ImageView& view, const std::string& path, const std::string& placeholder);
// The rows of `entity` whose `key` names the post `postId`, oldest first.
std::vector<std::shared_ptr<kit::Row>> linkedRows(const kit::EntityDescription& entity, const std::string& key,
                                                  const std::string& postId);
// The likers a praise list shows, one for each praise row.
std::vector<NamedUser> likersOf(const std::vector<std::shared_ptr<kit::Row>>& praises);
// Opens the post's photos full screen at `tile`.
void presentPhotos(kit::ViewController& controller, const kit::Value& piclist, int tile);

}  // namespace feed_cell
