/*
 * Fills in SDL 1.2 key and mouse events by hand and runs them through SDL's queue into an edit
 * field, gathering the handler's results in order. Drive polls that queue, so SDL's video
 * subsystem has to be started first.
 */
#include "support/field_events.h"

#include <gtest/gtest.h>

SDL_Event KeyEvent(SDLKey sym, int mod, Uint16 unicode) {
  SDL_Event event;
  // Zeroing the whole union gives the members not set below a fixed value.
  SDL_memset(&event, 0, sizeof event);
  event.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  event.key.keysym.sym = sym;
  event.key.keysym.mod = static_cast<SDLMod>(mod);
  event.key.keysym.unicode = unicode;
  return event;
}

std::vector<SDL_Event> TypedEvents(const std::string& utf8) {
  std::vector<SDL_Event> events;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    // The lead byte gives the length and the top bits. For 0xC3 0xA9, n is 2 and ch starts as 3,
    // then becomes 3 << 6 | 0x29 = 0xE9. The text must be well-formed UTF-8 of at most three bytes
    // a character.
    const std::size_t n = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : 3;
    unsigned ch = n == 1 ? lead : n == 2 ? lead & 0x1Fu : lead & 0x0Fu;
    for (std::size_t k = 1; k < n; ++k) {
      ch = ch << 6 | (static_cast<unsigned char>(utf8[i + k]) & 0x3Fu);
    }
    // SDL 1.2's symbols for a to z equal their ASCII codes. Other characters, capitals among them,
    // are carried by the unicode member alone.
    const SDLKey sym = ch < 0x80 && ch >= 'a' && ch <= 'z'
                           ? static_cast<SDLKey>(ch)
                           : SDLK_UNKNOWN;
    events.push_back(KeyEvent(sym, KMOD_NONE, static_cast<Uint16>(ch)));
    i += n;
  }
  return events;
}

namespace {

SDL_Event ButtonEvent(Uint8 type, int x, int y) {
  SDL_Event event;
  SDL_memset(&event, 0, sizeof event);
  event.type = type;
  event.button.button = SDL_BUTTON_LEFT;
  event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.button.x = static_cast<Uint16>(x);
  event.button.y = static_cast<Uint16>(y);
  return event;
}

}  // namespace

SDL_Event PressEvent(int x, int y) {
  return ButtonEvent(SDL_MOUSEBUTTONDOWN, x, y);
}

SDL_Event ReleaseEvent(int x, int y) {
  return ButtonEvent(SDL_MOUSEBUTTONUP, x, y);
}

SDL_Event DragEvent(int x, int y) {
  SDL_Event event;
  SDL_memset(&event, 0, sizeof event);
  event.type = SDL_MOUSEMOTION;
  event.motion.state = SDL_BUTTON(SDL_BUTTON_LEFT);
  event.motion.x = static_cast<Uint16>(x);
  event.motion.y = static_cast<Uint16>(y);
  return event;
}

std::vector<int> Drive(WordblitField* field,
                       const std::vector<SDL_Event>& events,
                       const SDL_Rect& location) {
  std::vector<int> results;
  SDL_Event got;
  // Events left from earlier would add results of their own, so the queue is emptied first.
  while (SDL_PollEvent(&got)) {
  }
  // SDL 1.2's queue holds 128 events: a few at a time.
  for (std::size_t from = 0; from < events.size(); from += 32) {
    for (std::size_t i = from; i < events.size() && i < from + 32; ++i) {
      SDL_Event event = events[i];
      EXPECT_EQ(SDL_PushEvent(&event), 0) << SDL_GetError();
    }
    while (SDL_PollEvent(&got)) {
      // Skipping other kinds of event keeps results[i] matched to events[i].
      if (got.type != SDL_KEYDOWN && got.type != SDL_MOUSEBUTTONDOWN &&
          got.type != SDL_MOUSEBUTTONUP && got.type != SDL_MOUSEMOTION) {
        continue;
      }
      results.push_back(HandleWordblitFieldEvent(field, &got, &location));
    }
  }
  EXPECT_EQ(results.size(), events.size()) << "events lost on SDL's queue";
  return results;
}

std::string FieldText(const WordblitField* field) {
  size_t length = 0;
  const char* text = GetWordblitFieldText(field, &length);
  // Passing the length keeps a NUL byte inside the text from ending the string early.
  return text == nullptr ? std::string() : std::string(text, length);
}

FieldSelection SelectionOf(const WordblitField* field) {
  FieldSelection s = {0, 0};
  GetWordblitFieldSelection(field, &s.caret, &s.anchor);
  return s;
}
