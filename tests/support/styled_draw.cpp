/*
 * Lays out a styled text once, in the constructor, then draws that same line set by several
 * routes: onto a surface, into a created surface, as a bare block, or in place. The constructor
 * builds the text, its glyphs and then the lines, and stops at the first refusal, so callers check
 * ok() before measuring or drawing. The drawing methods take a DrawingMode such as Mode() builds.
 */
#include "support/styled_draw.h"

#include <vector>

#include "text/lines/lines.h"
#include "text/styled/styled.h"

namespace wd = wordblit::detail;

// The order of the members matters: call is built from *styled and lineSet.styled points at call.
// Members are destroyed in reverse, so each goes before what it refers to.
struct StyledDraw::Held {
  std::unique_ptr<wd::StyledText> styled;
  std::unique_ptr<wd::StyledGlyphs> call;
  wd::LineSet lineSet;
};

StyledDraw::StyledDraw(TTF_Font* font, const std::string& text, int flags,
                       const WordblitStyle& style, int lineSpacing)
    : font_(font), flags_(flags), held_(std::make_unique<Held>()) {
  const std::vector<wd::utf8::Replacement> replaced;
  held_->styled = wd::StyledText::Make(
      "StyledDraw", font, style, {}, text, (flags & WB_UTF8) != 0,
      (flags & WB_TABULAR_DIGITS) != 0, (flags & WB_BREAK_UNICODE) != 0,
      text.size(), replaced);
  if (!held_->styled) return;
  held_->call = std::make_unique<wd::StyledGlyphs>(*held_->styled);
  if (!held_->call->ok()) return;
  held_->lineSet =
      wd::LinesOfStyledBox(font, *held_->call, text, flags, 0, lineSpacing);
  held_->lineSet.styled = held_->call.get();
  ok_ = true;
}

// Defined here, where Held is complete, as unique_ptr needs in order to delete it.
StyledDraw::~StyledDraw() = default;

int StyledDraw::Width() const {
  return static_cast<int>(held_->lineSet.BlockWidth());
}

int StyledDraw::Height() const {
  return static_cast<int>(wd::ShownLines().Height(held_->lineSet));
}

wd::DrawingMode StyledDraw::Mode(SDL_Color fg, SDL_Color bg, Uint8 fade) const {
  wd::DrawingMode mode = wd::BoxDrawingMode(fg, bg, flags_);
  mode.fade = fade;
  return mode;
}

bool StyledDraw::DrawOnto(SDL_Surface* dest, int x, int y,
                          const wd::DrawingMode& mode) const {
  // SDL_Rect holds 16-bit positions, so x and y must lie within -32768 to 32767.
  SDL_Rect at = {static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0};
  return wd::DrawOrCreate(dest, font_, held_->lineSet, wd::ShownLines(), mode,
                          &at, nullptr) == wd::DrawOutcome::kDone;
}

SurfacePtr StyledDraw::Create(const wd::DrawingMode& mode) const {
  SDL_Surface* created = nullptr;
  wd::DrawOrCreate(nullptr, font_, held_->lineSet, wd::ShownLines(), mode,
                   nullptr, &created);
  return SurfacePtr(created);
}

SurfacePtr StyledDraw::Block(const SDL_PixelFormat* format,
                             const wd::DrawingMode& mode) const {
  // RenderBlock is given the mode already faded; DrawOnto and Create pass theirs unfaded, since
  // DrawOrCreate fades it itself.
  return wd::RenderBlock(font_, held_->lineSet, wd::ShownLines(),
                         wd::Rows{0, Height()}, format, wd::FadedMode(mode));
}

wd::InPlace StyledDraw::InPlace(SDL_Surface* dest, int x, int y,
                                const wd::DrawingMode& mode) const {
  const wd::surface_copy::Clipped clipped =
      wd::surface_copy::Clip(Width(), Height(), dest, x, y);
  SDL_Rect at = {static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0};
  return wd::DrawInPlace(dest, font_, held_->lineSet, wd::ShownLines(),
                         wd::FadedMode(mode), x, y, clipped, &at);
}
