#pragma once
namespace vp {
// The "UIFavorite" dump section: the gallery's tab, class counts and tiles as a player sees them.
void registerGalleryScriptCommands();
}  // namespace vp
