// The gallery scene's sections. Each draws a heading and its samples in a
// column of the scene, below row y, and returns the row below what it drew.
#ifndef WORDBLIT_GALLERY_SECTIONS_H
#define WORDBLIT_GALLERY_SECTIONS_H

#include <SDL.h>

#include "gallery/drawing.h"
#include "gallery/fields.h"
#include "gallery/fonts.h"

namespace gallery {

// The scene's title across the top, and how to quit at its right margin;
// the only one that spans both columns (box_sections.cpp).
int DrawTitle(SDL_Surface* target, const Fonts& fonts, int y);

// What WordblitBox draws, the left column (box_sections.cpp): one paragraph
// wrapped with each alignment, the same word in each kind of glyph, three
// line spacings, UTF-8 text in four scripts.
int DrawAlignments(SDL_Surface* target, const Fonts& fonts,
                   const Column& column, int y);
int DrawGlyphStyles(SDL_Surface* target, const Fonts& fonts,
                    const Column& column, int y);
int DrawLineSpacings(SDL_Surface* target, const Fonts& fonts,
                     const Column& column, int y);
int DrawScripts(SDL_Surface* target, const Fonts& fonts, const Column& column,
                int y);

// Layouts, the right column: a dialogue's page half revealed with its caret
// beside a styled line from markup (layouts_section.cpp); Japanese broken by
// Unicode's rule, a justified paragraph and names cut with an ellipsis
// (line_breaking_section.cpp); and the edit fields (fields_section.cpp),
// placed where they are drawn.
int DrawLayouts(SDL_Surface* target, const Fonts& fonts, const Column& column,
                int y);
int DrawLineBreaking(SDL_Surface* target, const Fonts& fonts,
                     const Column& column, int y);
int DrawFields(SDL_Surface* target, const Fonts& fonts, const Column& column,
               GalleryFields& fields, int y);

}  // namespace gallery

#endif
