// Styled layouts: coloured and bold words inside a paragraph, fallback fonts
// for characters the font lacks, outlines and drop shadows, and a small
// markup.
// - A styled layout is a layout (text/wordblit_layout.h): lines, carets,
//   pages, views, reveals, drawing and rendering only what shows all work
//   on it as on any other.
// - A null style, or one that sets nothing (no spans or fallbacks, no
//   outline, shadow or letter spacing), gives a plain layout, drawn exactly
//   as WordblitBox draws.
// - `WordblitStyle style = {};` sets nothing; members added later are added
//   at its end, so that a zero-initialised style stays one that sets
//   nothing.
#ifndef WORDBLIT_TEXT_WORDBLIT_STYLE_H
#define WORDBLIT_TEXT_WORDBLIT_STYLE_H

#include <SDL.h>
#include <SDL_ttf.h>
#include <stddef.h>

#include "../util/c_linkage.h"
#include "wordblit_layout.h"

WORDBLIT_BEGIN_C

// A byte range of the text with its own colour and style.
typedef struct WordblitSpan {
  size_t first, bytes;  // the range, in the text's bytes
  SDL_Color fg;         // its glyphs' colour
  int style;            // TTF_STYLE_BOLD, _ITALIC, _UNDERLINE and
                        // _STRIKETHROUGH, or-ed, for the range
  int keepColor;        // non-zero: the span sets a style only, and the
                        // colour stays what it was
} WordblitSpan;

// The most pixels an outline may be wide, and a shadow away.
#define WB_OUTLINE_MAX 16
#define WB_SHADOW_MAX 64

// How a layout's text is styled.
typedef struct WordblitStyle {
  const WordblitSpan* spans;  // may overlap: the later span wins
  int spanCount;
  TTF_Font* const* fallbacks;  // tried in order for characters the font
  int fallbackCount;           // lacks
  int outline;                 // outline width in pixels, 0: none
  SDL_Color outlineColor;
  int shadowX, shadowY;  // drop shadow offset, (0, 0): none
  SDL_Color shadowColor;
  // The lines shown, see the limits below; 0: no limit.
  int maxLines;          // the most lines shown
  int maxHeight;         // the most rows they take (whole lines only)
  int letterSpacing;     // pixels after every character but a line's last,
                         // from -WB_LETTER_SPACING_MAX to
                         // WB_LETTER_SPACING_MAX
  int linePitch;         // > 0: rows between two lines' tops, instead of
                         // the line skip plus the line spacing
  const char* language;  // for WB_BREAK_UNICODE: a BCP 47 tag ("ja",
                         // "zh", "ko", ...), or null; read only while
                         // the layout is made
} WordblitStyle;

// The most pixels letter spacing may add or take between characters.
#define WB_LETTER_SPACING_MAX 64

// Returns a layout of `length` bytes at `text` as CreateWordblitLayoutN
// makes it, styled; the caller frees it with FreeWordblitLayout.
// - Runs: a character's colour is that of the last span covering it whose
//   keepColor is 0, else the colour DrawWordblitLayout is given; its style
//   is the font's own style or-ed with the styles of every span covering
//   it. Wrapping, measuring and alignment see the styled widths.
// - The font is left exactly as the caller set it, also when a call fails.
// - Underline and strikethrough are drawn under and through the characters
//   of their span: from the pen before the first to the pen after the last
//   (from the line's left edge when the span begins a line, to its right
//   edge when it ends one, as SDL_ttf draws a whole line's), in the rows and
//   thickness SDL_ttf draws them in. A line with underlined characters is as
//   tall as SDL_ttf measures an underlined line.
// - Fallback fonts: a character the font does not provide
//   (TTF_GlyphIsProvided 0) is drawn with the first fallback that provides
//   it, in the fallback's own style or-ed with the spans', on the same
//   baseline; with no font providing it, with the font's own missing glyph.
// - The baseline and the distance between lines are the largest of the
//   fonts the text uses (the font's ascent and line skip, or a fallback's
//   that draws a character of the text), the same for every line, so that
//   lines stay evenly spaced.
// - Kerning applies between two glyphs of one font in one style only.
// - Outline: the glyphs rendered with SDL_ttf's outline of that width, in
//   outlineColor, under the glyphs in their colours. Each glyph's outline
//   sits where SDL_ttf puts the outlined glyph when the glyph itself is
//   `outline` pixels right of and below it; the block grows by the outline
//   on each side.
// - Shadow: the text, with its outline if it has one, in shadowColor at
//   (shadowX, shadowY) from it, under everything; the block grows to hold
//   it.
// - WB_TABULAR_DIGITS (a flag, text/wordblit_box.h): the digits 0-9 all
//   advance by the widest digit's advance of their font and style, each
//   centred in its cell, with no kerning to or from them.
// - Line rectangles, carets, hit tests, views and pages are in the
//   coordinates of the grown block; a page holds the most lines whose
//   block, grown by the outline and shadow, fits its height.
// - Layers are composed bottom to top, shadow, outline, text, each pixel
//   once, across lines: where the layers of lines meet (a line's outline
//   or shadow reaching the line above or below), every line's shadow lies
//   under every line's outline, and every outline under every line's text.
// - Within one layer: glyphs of one colour in one piece of a line are
//   or-ed, as SDL_ttf or-s a line's glyphs; where glyphs of two colours
//   meet, or the lines (or a line's places, for several alignments)
//   overlap, the larger coverage shows (the first drawn on a tie), as the
//   plain printer keeps the larger alpha where lines overlap. An underline
//   or strikethrough is full coverage in its layer, in its run's colour.
// - Each pixel from its layers, by mode:
//   - solid glyphs: the colour of the top layer with ink there;
//   - shaded glyphs: from the background, each layer in turn with coverage
//     a of colour c turning colour d into d + a (c - d) / 255 in each
//     channel (C's integer division, as SDL_ttf makes its shaded palette:
//     over the background alone a layer is SDL_ttf's shaded line), mapped
//     into the block's format once, with SDL_MapRGB;
//   - blended glyphs on an opaque or colour-keyed background: from the
//     background's pixel, each layer in turn blended as SDL's blit blends a
//     blended piece (SDL_ttf's surface of it) onto the block's format, so
//     that a style that changes no character draws the plain layout's
//     pixels; where the SDL 1.2 library's blend for that format is not
//     known exactly, as shaded glyphs. On an 8-bit palette only the pixels
//     a layer covers are blended;
//   - blended glyphs on a transparent background (a per-pixel alpha
//     block): the layers composed with the "over" rule in straight alpha
//     into one colour and alpha, so no background colour fringes the
//     glyphs; a pixel no layer covers keeps alpha 0.
// - A colour-keyed block's pixels whose result is the key are keyed out
//   with the background.
// - Drawn onto a surface, the text is what SDL's blit of that block draws,
//   byte for byte, whether the block is made or the pixels are written
//   straight into the surface.
// - Limits (maxLines, maxHeight: the most lines n with (n - 1) * (line
//   pitch, or line skip + line spacing) + the height of line n, grown by
//   the outline and shadow, <= maxHeight, at least one; the smaller of the
//   two when both are set): the lines past the limit are not laid out, and
//   the last line kept ends in an ellipsis, U+2026 when the text is UTF-8
//   and the font provides it (TTF_GlyphIsProvided), else three full stops
//   ("..."). Characters are dropped from that line's end, one at a time,
//   until what is left, without the spaces it then ends with, and the
//   ellipsis measure no wider than the wrap width (any width with wrap
//   width 0), down to the ellipsis alone. The line is measured and drawn as
//   SDL_ttf draws the shown characters followed by the ellipsis, is never
//   justified, and the ellipsis takes the style of the first character it
//   stands for. GetWordblitTextShown gives where the shown text ends; its
//   line's bytes (GetWordblitLine) end there too. A reveal past that offset
//   shows the ellipsis. Nothing changes when every line fits.
// - Letter spacing: the pen moves letterSpacing pixels further after every
//   character of a line but its last (and the last before each tab), so a
//   line of n characters measures what SDL_ttf measures of it plus
//   (n - 1) * letterSpacing wherever its last glyph reaches furthest right.
//   Wrapping, carets and hit tests see the spaced widths; glyphs that then
//   overlap are composed as overlapping glyphs of one line are.
// - Line pitch: with linePitch > 0, line i lies at row i * linePitch, pages
//   and limits count with it, and lineSpacing is not used (nor refused).
// - A style that sets only limits, a line pitch and a language (no spans,
//   fallbacks, outline, shadow or letter spacing) gives a plain layout with
//   them: where nothing is cut it is drawn exactly as WordblitBox draws.
// - Null, the reason in SDL_GetError(): CreateWordblitLayoutN's refusals, a
//   span outside the text, a negative spanCount or fallbackCount, spans or
//   fallbacks null with a count, a null fallback, an outline below 0 or
//   above WB_OUTLINE_MAX, a shadow offset beyond WB_SHADOW_MAX, a negative
//   maxLines, maxHeight or linePitch, a letter spacing beyond
//   WB_LETTER_SPACING_MAX either way.
WordblitLayout* CreateWordblitLayoutStyledN(TTF_Font* font, const char* text,
                                            size_t length, int flags,
                                            int wrapWidth, int lineSpacing,
                                            const WordblitStyle* style);

// As CreateWordblitLayoutStyledN, for text written in a small markup:
//   [color=#rrggbb] ... [/color]   a colour
//   [b] [/b]  [i] [/i]  [u] [/u]  [s] [/s]   bold, italic, underline,
//                                            strikethrough
//   [[                             a literal "["; a lone "]" is literal
// - Tags nest: a closing tag closes the innermost tag still open, which
//   must be of its kind. Tag names are lower case.
// - The markup becomes the plain text and spans, placed before the style's
//   own spans (so that those win where they overlap).
// - The layout's text, and every offset its functions take and give, is
//   the plain text (GetWordblitLayoutText).
// - Refused, with the byte offset in the markup in SDL_GetError() and
//   nothing made: an unknown tag, a bad colour, a "[" with no "]" after it,
//   a closing tag with none open of its kind, a tag closed across another
//   one still open, a tag left open.
// - Markup without tags, with a style that sets nothing, is a plain layout.
WordblitLayout* CreateWordblitLayoutMarkupN(TTF_Font* font, const char* markup,
                                            size_t length, int flags,
                                            int wrapWidth, int lineSpacing,
                                            const WordblitStyle* style);

// Returns the layout's text (the caller's text, or the plain text of a
// markup) and stores its length in *length (which may be null).
// - Not NUL-terminated in general: it may hold NULs.
// - Valid until the layout is freed; the layout owns it.
// - Null, and *length 0, with the reason in SDL_GetError(), for a null
//   layout.
const char* GetWordblitLayoutText(const WordblitLayout* layout, size_t* length);

WORDBLIT_END_C

#ifdef __cplusplus

#include <string>

// CreateWordblitLayoutStyledN for a std::string.
WordblitLayout* CreateWordblitLayoutStyled(TTF_Font* font,
                                           const std::string& text, int flags,
                                           int wrapWidth, int lineSpacing,
                                           const WordblitStyle* style);
// CreateWordblitLayoutMarkupN for a std::string.
WordblitLayout* CreateWordblitLayoutMarkup(TTF_Font* font,
                                           const std::string& markup, int flags,
                                           int wrapWidth, int lineSpacing,
                                           const WordblitStyle* style);

#endif

#endif
