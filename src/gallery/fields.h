// The gallery's edit fields: a name entry and a three-line message box,
// filled at start by keys and clicks pushed onto SDL's queue and handed to
// them as a game's event loop hands its events, and in the window by the
// user's own keys and mouse.
#ifndef WORDBLIT_GALLERY_FIELDS_H
#define WORDBLIT_GALLERY_FIELDS_H

#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>
#include <string>
#include <vector>

#include "text/wordblit_field.h"

class GalleryFields {
 public:
  // The fields in `font`, the name entry `nameWidth` pixels wide and the
  // message box `messageWidth`; ok() is false (after a line on standard
  // error) when one cannot be made.
  GalleryFields(TTF_Font* font, int nameWidth, int messageWidth);
  bool ok() const { return name_ && message_; }

  // Their heights, and where they go: each one's top-left corner.
  int NameHeight() const;
  int MessageHeight() const;
  void Place(int nameX, int nameY, int messageX, int messageY);

  // Pushes the opening keys and clicks (a name typed and its last word
  // selected, Enter, a click into the message box and a message typed),
  // then `extra` typed into the message box, and hands each event from
  // SDL's queue to the fields. Needs them placed.
  void Script(const std::string& extra);

  // Hands an event to the field it is for: a press goes to the field under
  // it, which takes the focus, other events to the field with the focus;
  // Tab and Enter in the name entry move the focus to the message box.
  // Returns true when the fields must be drawn again.
  bool Handle(const SDL_Event& event);

  // The rectangles a draw now would change (on the screen).
  std::vector<SDL_Rect> Changes() const;
  // Draws both, the caret in the one with the focus.
  void Draw(SDL_Surface* target);

 private:
  struct FieldDeleter {
    void operator()(WordblitField* field) const { FreeWordblitField(field); }
  };
  using FieldPtr = std::unique_ptr<WordblitField, FieldDeleter>;

  FieldPtr name_, message_;
  SDL_Rect nameAt_ = {0, 0, 0, 0}, messageAt_ = {0, 0, 0, 0};
  int nameWidth_, messageWidth_, lineSkip_;
  WordblitField* focus_ = nullptr;
  bool focusMoved_ = false;
};

#endif
