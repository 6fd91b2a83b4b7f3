// SDL 1.2 events for driving an edit field in tests: made as SDL makes
// them, pushed onto SDL's queue (the dummy video driver makes none of its
// own) and taken off it again, each handed to the field in turn.
#ifndef WORDBLIT_TESTS_SUPPORT_FIELD_EVENTS_H
#define WORDBLIT_TESTS_SUPPORT_FIELD_EVENTS_H

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "support/utf8_check.h"
#include "text/wordblit_field.h"

struct FieldDeleter {
  void operator()(WordblitField* field) const { FreeWordblitField(field); }
};
using FieldPtr = std::unique_ptr<WordblitField, FieldDeleter>;

// A key pressed: its symbol, the modifiers held, and the character typed.
SDL_Event KeyEvent(SDLKey sym, int mod = KMOD_NONE, Uint16 unicode = 0);
// The keys that type each character of a UTF-8 text (16-bit characters).
std::vector<SDL_Event> TypedEvents(const std::string& utf8);
// The left button pressed or released at (x, y), and the mouse moved there
// with it held.
SDL_Event PressEvent(int x, int y);
SDL_Event ReleaseEvent(int x, int y);
SDL_Event DragEvent(int x, int y);

// Pushes the events onto SDL's queue and hands each one taken from it to
// the field drawn at `location`; returns what the field returned for each.
std::vector<int> Drive(WordblitField* field,
                       const std::vector<SDL_Event>& events,
                       const SDL_Rect& location);

// The field's text, and its caret and anchor.
std::string FieldText(const WordblitField* field);
struct FieldSelection {
  size_t caret, anchor;
};
FieldSelection SelectionOf(const WordblitField* field);

#endif
