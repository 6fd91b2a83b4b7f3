// The fonts the gallery draws with: every size it uses of Fonts/Arial.ttf,
// and the Japanese sample's font when it is installed.
#ifndef WORDBLIT_GALLERY_FONTS_H
#define WORDBLIT_GALLERY_FONTS_H

#include <SDL_ttf.h>

namespace gallery {

// The font sizes the scene uses, all from the same file but the last.
struct Fonts {
  TTF_Font* title = nullptr;    // the scene's title
  TTF_Font* heading = nullptr;  // each section's heading
  TTF_Font* caption = nullptr;  // the small print under a sample
  TTF_Font* body = nullptr;     // the samples' text
  TTF_Font* large = nullptr;    // the glyph styles
  TTF_Font* styled = nullptr;   // the styled text
  TTF_Font* cjk = nullptr;      // the Japanese sample, when installed
};

// Opens every size the scene uses, from Fonts/Arial.ttf in the working
// directory. On failure prints one line naming the font, closes what did
// open and returns false. A missing Japanese font is no failure: its
// sample says so.
bool OpenFonts(Fonts* fonts);

// Closes what is open and leaves every pointer null.
void CloseFonts(Fonts* fonts);

}  // namespace gallery

#endif
