// Pictures: the pictures the timelines show that the page art does not provide: extra poses of
// the two robots (drawn with the same figures and canvas as the character pictures), the ship's
// flame, glows and dust, the cover's and the opening film's backgrounds, the start button, the
// Moon of the phase page, and the ending's background, buttons and levers. Same
// style as the rest of the book: the calm night sky, flat shapes, soft gradients.
#pragma once

#include <string>
#include <vector>

#include "Image.h"

namespace book::pic {

// Characters (200 x 250, feet at (100, 244) from the top, as the character pictures).
inline const std::string kCharacters = "Images/Characters/";
std::string robot(int which, const char* pose);  // pose: "" (standing), "_blink", "_talk", "_wave", "_say"
inline constexpr float kRobotAnchorY = 6.0f / 250.0f;  // the feet, measured up from the bottom
inline const std::string kShip = kCharacters + "ship.png";
inline constexpr float kShipAnchorY = 0.5f;    // the ship picture is centred on the ship
inline constexpr float kShipNozzleY = -57.0f;  // nozzle below the ship's centre, in picture pixels
inline const std::string kShipFire = kCharacters + "ship_fire.png";
inline const std::string kGlow = kCharacters + "glow.png";
inline const std::string kGroundShadow = kCharacters + "ground_shadow.png";
inline const std::string kDust = kCharacters + "dust.png";

inline const std::string kCoverBg = "Images/CoverImages/main_bg.png";
inline const std::string kStart01 = "Images/CoverImages/main_btn_start01.png";
inline const std::string kStart02 = "Images/CoverImages/main_btn_start02.png";
inline const std::string kStartDown = "Images/CoverImages/main_btn_start_down.png";

inline const std::string kIntroBg = "Images/Scenes/p1/p1_intro_bg.png";

inline const std::string kMoon = "Images/Scenes/p4/p4_moon.png";
inline const std::string kMoonShadow = "Images/Scenes/p4/p4_moon_shadow.png";
inline const std::string kMoonDim = "Images/Scenes/p4/p4_moon_dim.png";
inline constexpr int kMoonSize = 56;

inline const std::string kEnding = "Images/Scenes/p27/";
inline const std::string kEndingBg = kEnding + "ending_bg.png";
// The credit roll: one picture per edition, drawn with the page art (the timeline names the English one).
inline const std::string kCredits = kEnding + "ending_credits.png";
std::string endingButton(const std::string& name, bool pressed);  // "end_btn_y", ..., "end_btn_lever_l"
std::string endingHome(const char* look);                         // "default01", "default02", "down"

/// Every picture of this module by asset name.
std::vector<std::string> allPictures();
/// Draws one picture (throws for an unknown name).
assets::Image paint(const std::string& name);

}  // namespace book::pic
