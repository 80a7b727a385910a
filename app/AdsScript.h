#pragma once
namespace vp {
// Script commands that drive the desktop video service (ads-set, ads-reload, ads-close,
// wait-video) and the "ads" and "analytics" dump sections.
void registerAdsScriptCommands();
}  // namespace vp
