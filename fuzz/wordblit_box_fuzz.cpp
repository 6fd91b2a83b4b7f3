// Feeds WordblitBox and MeasureWordblitBox whatever the input bytes say: the
// text (any bytes: invalid UTF-8, newlines and NULs included), every flag
// (WB_BREAK_UNICODE and WB_ALIGN_JUSTIFY from the mode byte's top bits),
// both colours, the font size and its style, outline, hinting and
// kerning (left set for the inputs after), the wrap width, the line
// spacing, the mode (create, blit onto the screen, blit onto a surface of 8,
// 16, 24 or 32 bits) and the location. Beyond the sanitizers' own checks it
// traps when:
//  - the measure and the block disagree (size, or a refusal of one only);
//  - a line of the layout is wider than the wrap width but is more than one
//    character;
//  - a call returns a surface it should not, or a block not of the kind
//    its flags ask for.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz_input.h"
#include "fuzz_world.h"
#include "gfx/display.h"
#include "text/lines/line_breaker.h"
#include "text/unicode/unicode.h"
#include "text/wordblit_box.h"

namespace {

// Every line of the wrapped layout fits the wrap width, or is one character.
void CheckLinesFit(TTF_Font* font, std::string text, int flags, int wrap) {
  if (wrap <= 0) return;
  wordblit::detail::Measurer measure{font, (flags & WB_UTF8) != 0};
  measure.hides = (flags & WB_BREAK_UNICODE) != 0;
  if (measure.utf8) wordblit::detail::utf8::Sanitize(text);
  const wordblit::detail::LineSet lineSet = wordblit::detail::WrapParagraphs(
      text, measure, wrap, 1, false, {measure.hides, nullptr});
  for (std::size_t i = 0; i < lineSet.lines.size(); ++i) {
    const char* line = lineSet.LineText(i);
    const std::size_t bytes = std::strlen(line);
    const std::size_t first = measure.utf8
                                  ? wordblit::detail::utf8::SequenceLength(
                                        static_cast<unsigned char>(*line))
                                  : 1;
    Check(lineSet.lines[i].width == measure.Width(line));
    Check(lineSet.lines[i].width <= wrap || bytes <= first);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  FuzzWorld& world = TheFuzzWorld();
  ByteReader in(data, size);
  const int low = in.Byte();
  const int mode = in.Byte();
  const int flags = low | (mode >> 6) << 10;
  const SDL_Color fg = ReadColor(in);
  const SDL_Color bg = ReadColor(in);
  const int fontChoice = in.Byte();
  TTF_Font* font = (fontChoice & 0x80) != 0
                       ? nullptr
                       : world.fonts[fontChoice % world.fonts.size()];
  ReadFontSettings(in, font);
  // Mostly small widths and spacings, at times negative ones.
  const int wrap = in.Int16() % 1024;
  const int spacing = static_cast<std::int8_t>(in.Byte());
  const bool noLocation = (in.Byte() & 1) != 0;
  SDL_Rect location = in.Rect();
  SurfacePtr owned;
  bool failed = false;
  SDL_Surface* dest = ReadDestination(in, mode, owned, &failed);
  if (failed) return 0;
  const std::string text = in.Rest();

  int w = -1, h = -1;
  const int lines =
      MeasureWordblitBox(font, text, flags, wrap, spacing, &w, &h);
  if (lines > 0) {
    Check(w >= 10 && h >= 0);
    if (static_cast<long>(w) * h > kMaxBlockPixels) return 0;
    CheckLinesFit(font, text, flags, wrap);
  }

  SDL_Surface* result =
      WordblitBox(dest, font, text, noLocation ? nullptr : &location, fg, bg,
                  flags, wrap, spacing);
  const bool create = (flags & WB_CREATE_SURFACE) != 0;
  const bool valid = create && dest == nullptr && lines > 0;
  if (result == nullptr) {
    // A valid call is refused only for a block SDL cannot make.
    if (valid) Check(w >= 16384 || h >= 65536);
    return 0;
  }
  SurfacePtr block(result);
  Check(valid);
  Check(block->w == w && block->h == h);
  const bool alpha = (flags & WB_TRANSPARENT_BG) && (flags & WB_BLENDED);
  Check(block->format->BitsPerPixel == 32);
  Check(((block->flags & SDL_SRCALPHA) != 0) == alpha);
  Check(((block->flags & SDL_SRCCOLORKEY) != 0) ==
        (!alpha && (flags & WB_TRANSPARENT_BG) != 0));
  return 0;
}
