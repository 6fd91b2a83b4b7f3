// Blended layers on a transparent background composed straight onto the
// 32-bit pixels classic SDL blends with its RGB to RGB per-pixel-alpha
// blitter (sdl_blend's classic::RgbToRgb), four pixels at a time with SSE2:
// the bytes AlphaOntoDest's rule gives (styled_sinks.h). Internal to
// src/text/paint; not installed.
#ifndef WORDBLIT_TEXT_PAINT_STYLED_FOURS_H
#define WORDBLIT_TEXT_PAINT_STYLED_FOURS_H

#include <SDL.h>

#include <memory>

#include "text/paint/sdl_blend_simd.h"
#include "text/paint/styled_compose.h"

#if WORDBLIT_BLEND_SIMD

namespace wordblit::detail {

// Each pixel's layers composed with the "over" rule in straight alpha,
// faded, and blended onto the pixel as SDL blends the block's pixel; a
// pixel whose composed alpha is 0 is not written. Where only one layer of
// one colour covers a group of four, the group is blended as a plain text
// of that colour is.
class OverRgbSink final : public StyledRowSink {
 public:
  // `colours`: of each owner.
  OverRgbSink(const SDL_Color* colours, Uint8 fade);
  ~OverRgbSink() override;

  void Row(Uint8* pixels, const LayerRows& rows, int count) override;
  void Glyph(Uint8* pixels, std::ptrdiff_t pixelPitch, const Uint8* values,
             std::size_t valuePitch, int count, int readable, int rows,
             Uint32 owner) override;
  void Uncovered(Uint8*, int) override {}

  struct Pairs;

 private:
  const SDL_Color* colours_;
  std::unique_ptr<Pairs> pairs_;
};

}  // namespace wordblit::detail

#endif

#endif
