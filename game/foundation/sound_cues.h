#pragma once
// The common sound cues. Each plays one effect without looping at pitch 1.0, pan 0.0, gain 1.0;
// none looks at the music or voice switches, which act through the engine's volumes only.

void TapSound();         // "Other button.mp3"
void TapButtonSound();   // "common tap.mp3"
void PickSound();        // "common pick.mp3"
void PopupOpenSound();   // "window pop up open.mp3"
void PopupCloseSound();  // "window pop up close.mp3"
void PutSound();         // "put sound.mp3"
void ToolEntrySound();   // "tool entry.mp3"
/// One of "Sparkle 2.mp3" to "Sparkle 5.mp3", chosen by the two lowest bits of a random draw.
void PlaySparkle();
