// Effects: the book's short sounds, each shaped for where it plays (a page turn, a button, the
// robots' voice, the ship). Mono; every effect starts and ends at silence.
#pragma once

#include "AudioBuffer.h"

namespace sound {

AudioBuffer makeButton();         // "Sound/button.mp3": a soft wooden tock
AudioBuffer makeIndexButton();    // "Sound/IndexSceneButton.mp3": two rising bell notes
AudioBuffer makeLighting();       // "Sound/Lighting.mp3": the ship's engines lighting up
AudioBuffer makePageNext();       // "Sound/PageNext.mp3": a page swept forwards
AudioBuffer makePagePrev();       // "Sound/PagePrv.mp3": a page swept back
AudioBuffer makeTextPageSlide();  // "Sound/textPageSlide.mp3": a light slide of a panel
AudioBuffer makePopup();          // "Sound/PopupSound.mp3": a bubbly pop
AudioBuffer makeBlipVoice();      // "Sound/blip_voice.mp3": a robot's chatter of blips
AudioBuffer makeSlidebar();       // "Sound/slidebar.mp3": the slider's ratchet
AudioBuffer makeWordExplain();    // "Sound/wordexplain.mp3": a sparkle
AudioBuffer makeLightOn();        // "Sound/p4_light_on.mp3": a rising shimmer
AudioBuffer makeLightOff();       // "Sound/p4_light_off.mp3": a falling sigh
AudioBuffer makeMoonButton();     // "Sound/p5_moonbutton.mp3": a soft boop
AudioBuffer makeIndexShip();      // "Sound/index_ship.mp3": the ship flying across the map
AudioBuffer makeLanding();        // "Sound/landing.mp3": engines winding down to a soft touch-down
AudioBuffer makeTakeOff();        // "Sound/go.mp3": engines roaring up into the sky
AudioBuffer makeEndMenu();        // "Sound/end_menu.mp3": a two-note chime

}  // namespace sound
