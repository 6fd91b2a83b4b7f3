// Drives an edit field with whatever the input bytes say: a field of any
// flags, width, lines, longest text and style, then keys (any symbol,
// modifiers and character), mouse presses, drags and releases anywhere,
// text inserted and set (any bytes), selections at any offsets, and draws
// onto a surface with a clip rectangle. Beyond the sanitizers' own checks it
// traps when, after any step:
//  - the text is not valid UTF-8, or longer than the field's longest;
//  - the caret or the anchor lies past the text or inside a character;
//  - the caret's rectangle lies outside the field's width or above it;
//  - a change rectangle reaches outside the field's width;
//  - a call the header says succeeds fails, or one that must fail succeeds.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "fuzz_input.h"
#include "fuzz_world.h"
#include "support/utf8_check.h"
#include "text/wordblit_field.h"

namespace {

struct FieldDeleter {
  void operator()(WordblitField* field) const { FreeWordblitField(field); }
};
using FieldPtr = std::unique_ptr<WordblitField, FieldDeleter>;

bool OnBoundary(const std::string& text, size_t offset) {
  return offset == text.size() ||
         (offset < text.size() &&
          (static_cast<unsigned char>(text[offset]) & 0xC0) != 0x80);
}

const SDLKey kKeys[] = {SDLK_BACKSPACE, SDLK_DELETE, SDLK_LEFT, SDLK_RIGHT,
                        SDLK_HOME,      SDLK_END,    SDLK_UP,   SDLK_DOWN,
                        SDLK_RETURN,    SDLK_TAB,    SDLK_a,    SDLK_KP_ENTER};

SDL_Event ReadEvent(ByteReader& in) {
  SDL_Event event;
  SDL_memset(&event, 0, sizeof event);
  const int kind = in.Byte() % 5;
  if (kind < 2) {
    event.type = SDL_KEYDOWN;
    const std::uint8_t key = in.Byte();
    event.key.keysym.sym =
        key < 200 ? kKeys[key % 12] : static_cast<SDLKey>(in.Byte());
    event.key.keysym.mod = static_cast<SDLMod>(in.Int16() & 0xFFFF);
    event.key.keysym.unicode = static_cast<Uint16>(in.Int16());
    return event;
  }
  const int x = in.Int16() % 500, y = in.Int16() % 300;
  if (kind == 4) {
    event.type = SDL_MOUSEMOTION;
    event.motion.state = in.Byte();
    event.motion.x = static_cast<Uint16>(x);
    event.motion.y = static_cast<Uint16>(y);
    return event;
  }
  event.type = kind == 2 ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  event.button.button = in.Byte() % 6;
  event.button.x = static_cast<Uint16>(x);
  event.button.y = static_cast<Uint16>(y);
  return event;
}

void CheckField(const WordblitField* field, size_t maxBytes, int width) {
  size_t length = 0, caret = 0, anchor = 0;
  const char* text = GetWordblitFieldText(field, &length);
  Check(text != nullptr && text[length] == '\0');
  const std::string stored(text, length);
  Check(length <= maxBytes && ValidUtf8(stored));
  Check(GetWordblitFieldSelection(field, &caret, &anchor) == 0);
  Check(caret <= length && anchor <= length);
  Check(OnBoundary(stored, caret) && OnBoundary(stored, anchor));
  SDL_Rect bar;
  Check(GetWordblitFieldCaretRect(field, &bar) == 0);
  Check(bar.x >= 0 && bar.x < width && bar.y >= 0 && bar.w == 1);
  SDL_Rect changed;
  const int any = GetWordblitFieldChange(field, &changed);
  Check(any == 0 || any == 1);
  Check(any == 0 || (changed.x >= 0 && changed.x + changed.w <= width));
}

// One step the input names; false when the input is used up.
bool Step(ByteReader& in, WordblitField* field, SDL_Surface* dest,
          const SDL_Rect& location) {
  if (in.AtEnd()) return false;
  const SDL_Color fg = ReadColor(in), bg = ReadColor(in);
  switch (in.Byte() % 6) {
    case 0:
    case 1: {
      const SDL_Event event = ReadEvent(in);
      Check(HandleWordblitFieldEvent(field, &event, &location) >= -1);
      break;
    }
    case 2: {
      const std::string text = in.Text(in.Byte() % 24);
      InsertWordblitFieldText(field, text.data(), text.size());
      break;
    }
    case 3: {
      const std::string text = in.Text(in.Byte());
      SetWordblitFieldText(field, text.data(), text.size());
      break;
    }
    case 4: {
      size_t length = 0;
      GetWordblitFieldText(field, &length);
      const size_t caret = in.Byte(), anchor = in.Byte();
      const int set = SetWordblitFieldSelection(field, caret, anchor);
      Check((set == 0) == (caret <= length && anchor <= length));
      break;
    }
    default: {
      SDL_Rect clip = in.Rect();
      SDL_SetClipRect(dest, &clip);
      Check(DrawWordblitField(dest, field, &location, fg, bg, bg, fg,
                              in.Byte() & 1) == 0);
      SDL_Rect changed;
      Check(GetWordblitFieldChange(field, &changed) == 0);
      break;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  ByteReader in(data, size);
  FuzzWorld& world = TheFuzzWorld();
  TTF_Font* font = world.fonts[in.Byte() % world.fonts.size()];
  ReadFontSettings(in, font);
  const int modes[] = {0,
                       WB_SHADED,
                       WB_BLENDED,
                       WB_BLENDED | WB_TRANSPARENT_BG,
                       WB_TRANSPARENT_BG,
                       WB_SHADED | WB_TRANSPARENT_BG};
  const int flags =
      modes[in.Byte() % 6] | (in.Byte() & 1 ? WB_TABULAR_DIGITS : 0);
  const int width = 1 + in.Byte() % 200, lines = 1 + in.Byte() % 5;
  const size_t maxBytes = static_cast<size_t>(in.Byte()) * 4;
  WordblitStyle style = {};
  style.outline = in.Byte() % 4;
  style.shadowX = static_cast<std::int8_t>(in.Byte()) % 8;
  style.shadowY = static_cast<std::int8_t>(in.Byte()) % 8;
  const FieldPtr field(CreateWordblitField(font, flags, width, lines, maxBytes,
                                           in.Byte() & 1 ? &style : nullptr));
  if (!field) return 0;
  SurfacePtr owned;
  bool failed = false;
  SDL_Surface* dest = ReadDestination(in, 1 + in.Byte() % 5, owned, &failed);
  if (dest == nullptr) return 0;
  const SDL_Rect location = {static_cast<Sint16>(in.Int16() % 100),
                             static_cast<Sint16>(in.Int16() % 100), 0, 0};
  for (int steps = 0; steps < 64 && Step(in, field.get(), dest, location);
       ++steps) {
    CheckField(field.get(), maxBytes, width);
  }
  SDL_SetClipRect(dest, nullptr);
  return 0;
}
