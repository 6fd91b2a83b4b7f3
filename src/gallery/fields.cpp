/*
 * Runs two edit fields that share one focus pointer. Handle chooses the focus and passes the event
 * on to that field, Changes tells which parts of the screen a draw would alter, and Draw paints
 * both fields and forgets that the focus moved, so Changes has to be asked before Draw. Place
 * comes before Script or any click, because presses are matched against the rectangles it sets. If
 * either field could not be made, events and draws do nothing.
 */
#include "gallery/fields.h"

#include <cstdio>

#include "gfx/display.h"

namespace {

const SDL_Color kFieldText = {236, 236, 236, 0};
const SDL_Color kFieldBack = {24, 28, 40, 0};
const SDL_Color kSelection = {64, 92, 150, 0};
const SDL_Color kCaret = {255, 204, 92, 0};

// What the gallery types at start.
const char kName[] = "Mira Zo\xC3\xAB";
const char kMessage[] =
    "Meet me at the old mill after dark. Bring the lantern, a rope and "
    "some bread, and tell nobody at all where we are going tonight, not "
    "even the baker.";

SDL_Event Key(SDLKey sym, int mod, Uint16 unicode) {
  SDL_Event event;
  // Members not set below are zero instead of indeterminate when SDL copies the event into its
  // queue.
  SDL_memset(&event, 0, sizeof event);
  event.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  event.key.keysym.sym = sym;
  event.key.keysym.mod = static_cast<SDLMod>(mod);
  event.key.keysym.unicode = unicode;
  return event;
}

// The keys that type a UTF-8 text of 16-bit characters.
void PushTyped(const std::string& text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte gives the length and the top bits, and each following byte adds six more. For
    // C3 AB, n is 2, ch starts as 3, and 3 << 6 | 0x2B makes 0xEB.
    const std::size_t n = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : 3;
    unsigned ch = n == 1 ? lead : n == 2 ? lead & 0x1Fu : lead & 0x0Fu;
    for (std::size_t k = 1; k < n && i + k < text.size(); ++k) {
      ch = ch << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
    }
    SDL_Event key = Key(SDLK_UNKNOWN, KMOD_NONE, static_cast<Uint16>(ch));
    SDL_PushEvent(&key);
    i += n;
  }
}

void PushButton(Uint8 type, int x, int y) {
  SDL_Event event;
  SDL_memset(&event, 0, sizeof event);
  event.type = type;
  event.button.button = SDL_BUTTON_LEFT;
  event.button.x = static_cast<Uint16>(x);
  event.button.y = static_cast<Uint16>(y);
  SDL_PushEvent(&event);
}

bool Inside(const SDL_Rect& r, int x, int y) {
  // The right and bottom edges are outside, so a rectangle of no size, as both are before Place,
  // holds no point.
  return x >= r.x && y >= r.y && x < r.x + r.w && y < r.y + r.h;
}

// Takes every event from SDL's queue and hands it to the fields.
void HandleQueued(GalleryFields* fields) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) fields->Handle(event);
}

}  // namespace

// Members are initialised in the order the class declares them, so name_ must stay declared ahead
// of focus_, which takes its pointer.
GalleryFields::GalleryFields(TTF_Font* font, int nameWidth, int messageWidth)
    : name_(CreateWordblitField(font, WB_BLENDED, nameWidth, 1, 40, nullptr)),
      message_(
          CreateWordblitField(font, WB_BLENDED, messageWidth, 3, 400, nullptr)),
      nameWidth_(nameWidth),
      messageWidth_(messageWidth),
      lineSkip_(TTF_FontLineSkip(font)),
      focus_(name_.get()) {
  if (!ok())
    std::fprintf(stderr, "Could not make a field: %s\n", SDL_GetError());
}

int GalleryFields::NameHeight() const { return lineSkip_; }
// The 3 matches the line count the constructor gives the message box; change both together.
int GalleryFields::MessageHeight() const { return 3 * lineSkip_; }

void GalleryFields::Place(int nameX, int nameY, int messageX, int messageY) {
  nameAt_ = MakeRect(nameX, nameY, nameWidth_, NameHeight());
  messageAt_ = MakeRect(messageX, messageY, messageWidth_, MessageHeight());
}

void GalleryFields::Script(const std::string& extra) {
  if (!ok()) return;
  // SDL 1.2's queue holds 128 events: each step is handled before the next
  // is pushed.
  PushTyped(kName);
  HandleQueued(this);
  SDL_Event select = Key(SDLK_LEFT, KMOD_LSHIFT | KMOD_LCTRL, 0);
  SDL_Event enter = Key(SDLK_RETURN, KMOD_NONE, '\r');
  SDL_PushEvent(&select);
  SDL_PushEvent(&enter);
  PushButton(SDL_MOUSEBUTTONDOWN, messageAt_.x + 4, messageAt_.y + 4);
  PushButton(SDL_MOUSEBUTTONUP, messageAt_.x + 4, messageAt_.y + 4);
  HandleQueued(this);
  // The name keeps its selection; the caret goes on in the message box.
  const std::string message = kMessage;
  // The message is 148 characters, more than the queue holds, so it goes in runs of 64, 64 and 20.
  // It is plain ASCII, so a cut cannot split a character.
  for (std::size_t from = 0; from < message.size(); from += 64) {
    PushTyped(message.substr(from, 64));
    HandleQueued(this);
  }
  // This goes in a single run, so `extra` has to fit in the queue.
  PushTyped(extra);
  HandleQueued(this);
}

bool GalleryFields::Handle(const SDL_Event& event) {
  if (!ok()) return false;
  WordblitField* const before = focus_;
  if (event.type == SDL_MOUSEBUTTONDOWN) {
    if (Inside(nameAt_, event.button.x, event.button.y)) focus_ = name_.get();
    if (Inside(messageAt_, event.button.x, event.button.y)) {
      focus_ = message_.get();
    }
  }
  const bool tab =
      event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_TAB;
  // Tab switches either way and is not passed to a field.
  if (tab) focus_ = focus_ == name_.get() ? message_.get() : name_.get();
  // Chosen after the focus has settled, so that a press reaches the newly focused field with that
  // field's own rectangle.
  const SDL_Rect& at = focus_ == name_.get() ? nameAt_ : messageAt_;
  const int used = tab ? 0 : HandleWordblitFieldEvent(focus_, &event, &at);
  if (used == WB_FIELD_ENTER) focus_ = message_.get();
  // Stays set until the next Draw, so events that change nothing still return true while a moved
  // caret waits to be drawn.
  focusMoved_ = focusMoved_ || focus_ != before;
  return used != 0 || focusMoved_;
}

std::vector<SDL_Rect> GalleryFields::Changes() const {
  std::vector<SDL_Rect> rects;
  if (!ok()) return rects;
  const struct {
    const WordblitField* field;
    const SDL_Rect* at;
  } both[] = {{name_.get(), &nameAt_}, {message_.get(), &messageAt_}};
  for (const auto& f : both) {
    SDL_Rect changed;
    // A move of the focus shows or hides a caret: the whole field.
    if (focusMoved_) {
      rects.push_back(*f.at);
    } else if (GetWordblitFieldChange(f.field, &changed) == 1) {
      // The change is relative to the field's corner: one at (10, 0) in a field at (100, 50) is at
      // (110, 50) on the screen.
      rects.push_back(MakeRect(f.at->x + changed.x, f.at->y + changed.y,
                               changed.w, changed.h));
    }
  }
  return rects;
}

void GalleryFields::Draw(SDL_Surface* target) {
  if (!ok()) return;
  focusMoved_ = false;
  if (DrawWordblitField(target, name_.get(), &nameAt_, kFieldText, kFieldBack,
                        kSelection, kCaret, focus_ == name_.get()) != 0 ||
      DrawWordblitField(target, message_.get(), &messageAt_, kFieldText,
                        kFieldBack, kSelection, kCaret,
                        focus_ == message_.get()) != 0) {
    std::fprintf(stderr, "Could not draw a field: %s\n", SDL_GetError());
  }
}
