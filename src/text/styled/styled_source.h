// A styled text as a source of glyphs for the line model's walks (see
// PenWalk). Internal to the library; not installed.
#ifndef WORDBLIT_TEXT_STYLED_STYLED_SOURCE_H
#define WORDBLIT_TEXT_STYLED_STYLED_SOURCE_H

#include <SDL.h>

#include <cstddef>

#include "text/glyphs/glyphs.h"
#include "text/styled/styled_glyphs.h"
#include "text/styled/styled_text.h"

namespace wordblit::detail {

// A source of glyphs (see PenWalk) for a piece of a styled text: `base`
// is where the text laid out from offset `baseOffset` lies in memory.
class StyledSource {
 public:
  StyledSource(const StyledGlyphs& call, const char* base,
               std::size_t baseOffset, bool outlineLayer = false)
      : call_(call),
        base_(base),
        baseOffset_(baseOffset),
        outlineLayer_(outlineLayer) {}

  GlyphSet& For(const char* at, Uint16 ch) {
    const StyledText& styled = call_.styled();
    // Without fallbacks the set follows from the run's style alone: runs
    // that differ only in colour share it, and a text in one style has one.
    if (styled.FontCount() == 1 && set_ != nullptr && styled.OneStyle()) {
      return *set_;
    }
    run_ = styled.RunAt(Offset(at), run_);
    if (styled.FontCount() > 1) return call_.SetFor(run_, ch, outlineLayer_);
    const int style = styled.Run(run_).style;
    if (set_ == nullptr || style != setStyle_) {
      set_ = &call_.SetFor(run_, ch, outlineLayer_);
      setStyle_ = style;
    }
    return *set_;
  }
  int Cell(GlyphSet& set, Uint16 ch) const {
    return call_.styled().tabular() && ch >= '0' && ch <= '9'
               ? call_.CellOf(set)
               : 0;
  }
  int Ascent() const { return call_.ascent(); }
  int Height() const { return call_.height(); }
  int Outline() const {
    return outlineLayer_ ? call_.styled().outline() : call_.outline();
  }
  bool Hides() const { return call_.styled().hides(); }
  int Tracking() const { return call_.styled().letterSpacing(); }

  // The run of the character at `at`.
  std::size_t RunOf(const char* at) {
    run_ = call_.styled().RunAt(Offset(at), run_);
    return run_;
  }

 private:
  std::size_t Offset(const char* at) const {
    return baseOffset_ + static_cast<std::size_t>(at - base_);
  }

  const StyledGlyphs& call_;
  const char* base_;
  std::size_t baseOffset_;
  bool outlineLayer_;
  std::size_t run_ = 0;
  GlyphSet* set_ = nullptr;  // of the last style asked for, without fallbacks
  int setStyle_ = 0;
};

}  // namespace wordblit::detail

#endif
