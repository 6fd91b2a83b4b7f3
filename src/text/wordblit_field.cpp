/*
 * Gives C programs plain functions over a WordblitField object, which holds the text, caret and
 * selection and does the editing, scrolling and drawing. Calls that edit, draw or measure check
 * their pointers, then work in a lambda handed to GuardedForC along with the value that means
 * failure. Inside it an ErrorTextKeeper is made before the work and told Succeeded() on the path
 * that worked, so a failing path returns without that call. The getters for text and selection
 * only read, and skip both steps.
 */
#include "text/wordblit_field.h"

#include <memory>
#include <string>

#include "gfx/internal/display_values.h"
#include "text/field/field.h"
#include "util/internal/c_entry.h"
#include "util/internal/error.h"

using wordblit::detail::ErrorTextKeeper;
using wordblit::detail::FieldBox;
using wordblit::detail::GuardedForC;
using wordblit::detail::SetError;

namespace {

// Must pass before anything reads through `field`, which the callers dereference both directly and
// inside their lambdas.
bool FieldGiven(const char* caller, const void* field) {
  if (field != nullptr) return true;
  SetError("%s: no field", caller);
  return false;
}

SDL_Rect RectOf(const FieldBox& box) {
  return wordblit::detail::RectAt(
      static_cast<int>(box.x), static_cast<int>(box.y), static_cast<int>(box.w),
      static_cast<int>(box.h));
}

}  // namespace

WordblitField* CreateWordblitField(TTF_Font* font, int flags, int width,
                                   int lines, size_t maxBytes,
                                   const WordblitStyle* style) {
  // The lambda's return type is spelled out because its two returns, nullptr and a WordblitField*,
  // would not deduce to one type.
  return GuardedForC<WordblitField*>(nullptr, [&]() -> WordblitField* {
    const ErrorTextKeeper error;
    std::unique_ptr<WordblitField> made = WordblitField::Make(
        "CreateWordblitField", font, flags, width, lines, maxBytes, style);
    if (!made) return nullptr;
    error.Succeeded();
    return made.release();
  });
}

void FreeWordblitField(WordblitField* field) { delete field; }

int SetWordblitFieldText(WordblitField* field, const char* text,
                         size_t length) {
  const char* const caller = "SetWordblitFieldText";
  if (!FieldGiven(caller, field) ||
      !wordblit::detail::TextGiven(caller, text, length)) {
    return -1;
  }
  return GuardedForC(-1, [&] {
    const ErrorTextKeeper error;
    // The old text goes in the same step as the new comes in: nothing is cleared beforehand, so a
    // refusal has nothing to put back.
    if (!field->Replace(caller, 0, field->Text().size(),
                        wordblit::detail::TextOf(text, length))) {
      return -1;
    }
    error.Succeeded();
    return 0;
  });
}

const char* GetWordblitFieldText(const WordblitField* field, size_t* length) {
  // Zeroed before the field is checked, so a caller that overlooks the null return still reads a
  // length of 0.
  if (length != nullptr) *length = 0;
  if (!FieldGiven("GetWordblitFieldText", field)) return nullptr;
  if (length != nullptr) *length = field->Text().size();
  return field->Text().c_str();
}

int InsertWordblitFieldText(WordblitField* field, const char* text,
                            size_t length) {
  const char* const caller = "InsertWordblitFieldText";
  if (!FieldGiven(caller, field) ||
      !wordblit::detail::TextGiven(caller, text, length)) {
    return -1;
  }
  return GuardedForC(-1, [&] {
    const ErrorTextKeeper error;
    if (!field->InsertAtCaret(caller, wordblit::detail::TextOf(text, length))) {
      return -1;
    }
    error.Succeeded();
    return 0;
  });
}

int GetWordblitFieldSelection(const WordblitField* field, size_t* caret,
                              size_t* anchor) {
  if (!FieldGiven("GetWordblitFieldSelection", field)) return -1;
  if (caret != nullptr) *caret = field->Caret();
  if (anchor != nullptr) *anchor = field->Anchor();
  return 0;
}

int SetWordblitFieldSelection(WordblitField* field, size_t caret,
                              size_t anchor) {
  const char* const caller = "SetWordblitFieldSelection";
  if (!FieldGiven(caller, field)) return -1;
  const size_t length = field->Text().size();
  // Both offsets are checked before either is used, so a bad anchor cannot leave the caret moved.
  // An offset equal to the length is the place after the last character: with 5 bytes, 5 passes
  // and 6 is refused.
  if (caret > length || anchor > length) {
    SetError("%s: the caret %zu or anchor %zu is past the text's %zu bytes",
             caller, caret, anchor, length);
    return -1;
  }
  return GuardedForC(-1, [&] {
    const ErrorTextKeeper error;
    // Offsets inside one character fall together: with a two-byte character at 0, caret 0 and
    // anchor 1 both become 0, which is no selection.
    field->Select(field->CharStart(caret), field->CharStart(anchor));
    error.Succeeded();
    return 0;
  });
}

int HandleWordblitFieldEvent(WordblitField* field, const SDL_Event* event,
                             const SDL_Rect* location) {
  const char* const caller = "HandleWordblitFieldEvent";
  if (!FieldGiven(caller, field)) return -1;
  if (event == nullptr || location == nullptr) {
    SetError("%s: no %s", caller, event == nullptr ? "event" : "location");
    return -1;
  }
  return GuardedForC(-1, [&] {
    const ErrorTextKeeper error;
    int used = 0;
    // The type says which member of SDL's event union is filled. Mouse gets the whole event
    // because buttons and motion use different members. Other types leave `used` at 0.
    switch (event->type) {
      case SDL_KEYDOWN: used = field->Key(event->key.keysym); break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
      case SDL_MOUSEMOTION: used = field->Mouse(*event, *location); break;
      default: break;
    }
    // 0, 1 and WB_FIELD_ENTER all count as success; a negative result skips Succeeded().
    if (used >= 0) error.Succeeded();
    return used;
  });
}

int DrawWordblitField(SDL_Surface* dest, const WordblitField* field,
                      const SDL_Rect* location, SDL_Color fg, SDL_Color bg,
                      SDL_Color selection, SDL_Color caret, int showCaret) {
  const char* const caller = "DrawWordblitField";
  if (!FieldGiven(caller, field)) return -1;
  if (dest == nullptr || location == nullptr) {
    SetError("%s: no %s", caller, dest == nullptr ? "dest" : "location");
    return -1;
  }
  return GuardedForC(-1, [&] {
    const ErrorTextKeeper error;
    if (!field->Draw(dest, *location, fg, bg, selection, caret,
                     showCaret != 0)) {
      return -1;
    }
    error.Succeeded();
    return 0;
  });
}

int GetWordblitFieldChange(const WordblitField* field, SDL_Rect* changed) {
  const char* const caller = "GetWordblitFieldChange";
  if (!FieldGiven(caller, field)) return -1;
  if (changed == nullptr) {
    SetError("%s: nowhere to store the rectangle", caller);
    return -1;
  }
  return GuardedForC(-1, [&] {
    const ErrorTextKeeper error;
    // An empty box is stored as four zeros, whatever its own corners, so w and h are 0 whenever
    // the call returns 0.
    const FieldBox box = field->Change();
    error.Succeeded();
    *changed = box.Empty() ? wordblit::detail::RectAt(0, 0, 0, 0) : RectOf(box);
    return box.Empty() ? 0 : 1;
  });
}

int GetWordblitFieldCaretRect(const WordblitField* field, SDL_Rect* caret) {
  const char* const caller = "GetWordblitFieldCaretRect";
  if (!FieldGiven(caller, field)) return -1;
  if (caret == nullptr) {
    SetError("%s: nowhere to store the rectangle", caller);
    return -1;
  }
  return GuardedForC(-1, [&] {
    const ErrorTextKeeper error;
    *caret = RectOf(field->CaretOnScreen());
    error.Succeeded();
    return 0;
  });
}
