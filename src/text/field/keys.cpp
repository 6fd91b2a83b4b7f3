// The keys a field takes: characters typed, Backspace and Delete, the
// arrows, Home and End, with Shift to select and Ctrl by word, Ctrl+A, and
// Enter.
#include <algorithm>
#include <string>

#include "text/field/field.h"
#include "text/unicode/unicode.h"

using namespace wordblit::detail;

namespace {

const char* const kCaller = "HandleWordblitFieldEvent";

int Done(bool ok) { return ok ? 1 : -1; }

}  // namespace

namespace {

// The key, or for a key SDL knows no symbol of (some ports' keyboards), the
// one its character names: Backspace, Enter or Delete.
SDLKey SymbolOf(const SDL_keysym& key) {
  if (key.sym != SDLK_UNKNOWN) return key.sym;
  switch (key.unicode) {
    case 8: return SDLK_BACKSPACE;
    case 13: return SDLK_RETURN;
    case 127: return SDLK_DELETE;
    default: return SDLK_UNKNOWN;
  }
}

}  // namespace

int WordblitField::Key(const SDL_keysym& key) {
  const SDLKey sym = SymbolOf(key);
  const bool ctrl = (key.mod & KMOD_CTRL) != 0;
  const bool shift = (key.mod & KMOD_SHIFT) != 0;
  const bool selection = caret_ != anchor_;
  const std::size_t low = std::min(caret_, anchor_);
  const std::size_t high = std::max(caret_, anchor_);
  // A move: the caret to `to`, the anchor kept with Shift.
  const auto move = [&](std::size_t to, bool keepX = false) {
    Select(to, shift ? anchor_ : to, keepX);
    return 1;
  };
  switch (sym) {
    case SDLK_BACKSPACE:
      return Done(
          RemoveTo(kCaller, ctrl ? PrevWord(caret_) : PrevChar(caret_)));
    case SDLK_DELETE:
      return Done(
          RemoveTo(kCaller, ctrl ? NextWord(caret_) : NextChar(caret_)));
    case SDLK_LEFT:
      if (selection && !shift && !ctrl) return move(low);
      return move(ctrl ? PrevWord(caret_) : PrevChar(caret_));
    case SDLK_RIGHT:
      if (selection && !shift && !ctrl) return move(high);
      return move(ctrl ? NextWord(caret_) : NextChar(caret_));
    case SDLK_HOME: return move(ctrl ? 0 : LineStart(caret_));
    case SDLK_END: return move(ctrl ? text_.size() : LineEnd(caret_));
    case SDLK_UP:
    case SDLK_DOWN:
      if (Single()) return 0;
      if (keptX_ < 0) keptX_ = CaretBox(caret_).x;
      return move(LineAway(caret_, keptX_, sym == SDLK_UP ? -1 : 1), true);
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      if (Single()) return WB_FIELD_ENTER;
      return Done(InsertAtCaret(kCaller, "\n"));
    case SDLK_a:
      if (ctrl) {
        Select(text_.size(), 0);
        return 1;
      }
      break;
    case SDLK_TAB:
    case SDLK_ESCAPE: return 0;
    default: break;
  }
  // Ctrl with a key types nothing; Ctrl with Alt is AltGr on some systems.
  if (ctrl && (key.mod & KMOD_ALT) == 0) return 0;
  if (key.unicode < 0x20 || key.unicode == 0x7F) return 0;
  // A lone surrogate comes out as bytes the field stores as U+FFFD.
  std::string typed;
  utf8::Append(typed, key.unicode);
  return Done(InsertAtCaret(kCaller, typed));
}
