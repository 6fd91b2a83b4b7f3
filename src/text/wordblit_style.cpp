/*
 * Makes styled layouts from plain text or markup, and lends out the text a layout holds. The
 * creating functions all end in Create; markup first passes through CreateFromMarkup, which splits
 * it into plain text and spans. The forms taking a pointer and a length check these, then build a
 * string and do the rest inside GuardedForC. A finished layout leaves as a raw pointer that the
 * caller owns.
 */
#include "text/wordblit_style.h"

#include <string>
#include <utility>
#include <vector>

#include "text/layout/layout.h"
#include "text/styled/styled.h"
#include "util/internal/c_entry.h"
#include "util/internal/error.h"

using wordblit::detail::GuardedForC;

namespace {

WordblitLayout* Create(const char* caller, TTF_Font* font, std::string text,
                       int flags, int wrapWidth, int lineSpacing,
                       const WordblitStyle* style,
                       const std::vector<WordblitSpan>& markupSpans) {
  // Constructed before Make runs, and told of success only once a layout exists; the early return
  // for a failed Make skips that call.
  const wordblit::detail::ErrorTextKeeper error;
  std::unique_ptr<WordblitLayout> laid =
      WordblitLayout::Make(caller, font, std::move(text), flags, wrapWidth,
                           lineSpacing, style, markupSpans);
  if (!laid) return nullptr;
  error.Succeeded();
  // Until this release the unique_ptr owns the layout, so leaving earlier frees it.
  return laid.release();
}

WordblitLayout* CreateFromMarkup(const char* caller, TTF_Font* font,
                                 const std::string& markup, int flags,
                                 int wrapWidth, int lineSpacing,
                                 const WordblitStyle* style) {
  std::string plain;
  std::vector<WordblitSpan> spans;
  if (!wordblit::detail::ReadMarkup(caller, markup, &plain, &spans)) {
    return nullptr;
  }
  // The spans count bytes of the plain text, not of the markup, so the two must travel together:
  // "a[b]c[/b]" becomes "ac" with a bold span at offset 1, 1 byte long. The spans die when this
  // function returns, so a layout cannot keep a reference to them.
  return Create(caller, font, std::move(plain), flags, wrapWidth, lineSpacing,
                style, spans);
}

}  // namespace

WordblitLayout* CreateWordblitLayoutStyled(TTF_Font* font,
                                           const std::string& text, int flags,
                                           int wrapWidth, int lineSpacing,
                                           const WordblitStyle* style) {
  return Create("CreateWordblitLayoutStyled", font, text, flags, wrapWidth,
                lineSpacing, style, {});
}

WordblitLayout* CreateWordblitLayoutMarkup(TTF_Font* font,
                                           const std::string& markup, int flags,
                                           int wrapWidth, int lineSpacing,
                                           const WordblitStyle* style) {
  return CreateFromMarkup("CreateWordblitLayoutMarkup", font, markup, flags,
                          wrapWidth, lineSpacing, style);
}

WordblitLayout* CreateWordblitLayoutStyledN(TTF_Font* font, const char* text,
                                            size_t length, int flags,
                                            int wrapWidth, int lineSpacing,
                                            const WordblitStyle* style) {
  const char* const caller = "CreateWordblitLayoutStyledN";
  if (!wordblit::detail::TextGiven(caller, text, length)) return nullptr;
  // The result type is spelled out because a bare nullptr would be deduced as std::nullptr_t. The
  // string is built inside the guarded call, so its allocation is covered as well.
  return GuardedForC<WordblitLayout*>(nullptr, [&] {
    return Create(caller, font, wordblit::detail::TextOf(text, length), flags,
                  wrapWidth, lineSpacing, style, {});
  });
}

WordblitLayout* CreateWordblitLayoutMarkupN(TTF_Font* font, const char* markup,
                                            size_t length, int flags,
                                            int wrapWidth, int lineSpacing,
                                            const WordblitStyle* style) {
  const char* const caller = "CreateWordblitLayoutMarkupN";
  if (!wordblit::detail::TextGiven(caller, markup, length)) return nullptr;
  return GuardedForC<WordblitLayout*>(nullptr, [&] {
    return CreateFromMarkup(caller, font,
                            wordblit::detail::TextOf(markup, length), flags,
                            wrapWidth, lineSpacing, style);
  });
}

const char* GetWordblitLayoutText(const WordblitLayout* layout,
                                  size_t* length) {
  if (layout == nullptr) {
    wordblit::detail::SetError("GetWordblitLayoutText: no layout");
    // Zeroed so that a caller looping over the length reads nothing through the null pointer.
    if (length != nullptr) *length = 0;
    return nullptr;
  }
  const std::string& text = layout->Text();
  if (length != nullptr) *length = text.size();
  // Points into the layout's own string, without a copy. Empty text still gives a non-null
  // pointer, with length 0, so null means only that there was no layout.
  return text.data();
}
