// The whole gallery scene: the title across the top, then two columns of
// sections, what WordblitBox draws on the left and the layouts and edit
// fields on the right.
#ifndef WORDBLIT_GALLERY_SCENE_H
#define WORDBLIT_GALLERY_SCENE_H

#include <SDL.h>

#include <string>

#include "gallery/fields.h"
#include "gallery/fonts.h"

namespace gallery {

// Draws the whole scene onto `target`, a kSceneWidth x kSceneHeight
// surface, with the fields filled: a first drawing places them, the opening
// keys and clicks and then `extra` fill them, and a second drawing shows
// them filled. Says on standard error when the sections need more rows
// than the scene has (with another font than the one it is laid out for).
void DrawFilledGallery(SDL_Surface* target, const Fonts& fonts,
                       GalleryFields& fields, const std::string& extra);

}  // namespace gallery

#endif
