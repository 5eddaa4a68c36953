#pragma once

// Z-orders of the overlays the game adds to the running scene, bottom to top.
namespace ZOrder {

// Home pages sit under the bottom bar.
inline constexpr int kHomePage = 905;
inline constexpr int kBottomBar = 10000;
// Status dialogs, the battle result screen, the pause layer, the arena
// line-up panel and the home top bar.
inline constexpr int kStatusDialog = 10001;
// Ordinary dialogs, toasts and the end banner.
inline constexpr int kDialog = 10002;
inline constexpr int kToast = kDialog;
// Game-server request nodes, above any dialog that sends one.
inline constexpr int kRequest = 10003;
// The quit dialog and the tutorial layer, above everything else a screen shows.
inline constexpr int kQuitDialog = 10004;
inline constexpr int kTutorial = kQuitDialog;
// The inventory's sell confirmation and the result screen's reward dialog.
inline constexpr int kTopDialog = 100000;

} // namespace ZOrder
