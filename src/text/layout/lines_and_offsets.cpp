// A layout's lines where they lie, offsets between the caller's text and
// the text laid out, and what a query measures the lines with.
#include <algorithm>

#include "gfx/internal/display_values.h"
#include "text/glyphs/glyphs.h"
#include "text/layout/layout.h"
#include "text/lines/lines.h"
#include "text/paint/paint.h"

using namespace wordblit::detail;

// Clamps to length_ before mapping, so an offset past the caller's text maps as its end does.
std::size_t WordblitLayout::ToLaidOut(std::size_t offset) const {
  return utf8::SanitisedOffset(replaced_, std::min(offset, length_));
}

std::size_t WordblitLayout::RevealToLaidOut(std::size_t reveal) const {
  // A reveal inside bytes that one U+FFFD replaced falls inside that
  // U+FFFD, which starts before it and so is drawn.
  const auto after = std::upper_bound(
      replaced_.begin(), replaced_.end(), reveal,
      [](std::size_t o, const utf8::Replacement& r) { return o < r.source; });
  if (after != replaced_.begin()) {
    // The search found the first replacement that starts after the reveal, so the one before it is
    // the only one that can hold it.
    const utf8::Replacement& r = *(after - 1);
    // Both ends are excluded, since a reveal there splits no replacement. With source 4, length 3
    // and at 4, reveals 5 and 6 both give 5, one byte into the U+FFFD.
    if (reveal > r.source && reveal < r.source + r.length) return r.at + 1;
  }
  return ToLaidOut(reveal);
}

std::size_t WordblitLayout::ToCaller(std::size_t offset) const {
  return utf8::SourceOffset(replaced_, offset);
}

std::size_t WordblitLayout::LineFirst(std::size_t i) const {
  return ToCaller(lineSet_.lines[i].source);
}

std::size_t WordblitLayout::LineBytes(std::size_t i) const {
  const LineSet::Line& line = lineSet_.lines[i];
  const std::size_t end = IsCut(i) ? lineSet_.cutAt : line.source + line.length;
  // Each end is mapped before subtracting, as replaced bytes and their U+FFFD can differ in
  // length: one bad byte counts 1 here though it takes 3 laid out.
  return ToCaller(end) - ToCaller(line.source);
}

std::size_t WordblitLayout::TextShown() const {
  return lineSet_.cutAt == std::string::npos ? length_
                                             : ToCaller(lineSet_.cutAt);
}

int WordblitLayout::LineX(std::size_t i) const {
  const LinePlaces places = PlacesOf(BoxDrawingMode({}, {}, flags_),
                                     lineSet_.width, lineSet_.lines[i].width);
  // PlacesOf may give several places for a line; the first one stands for it here.
  return places.x[0] + lineSet_.marginLeft;
}

int WordblitLayout::LineTop(std::size_t i) const {
  return static_cast<int>(lineSet_.LineY(i)) + lineSet_.marginTop;
}

WordblitLine WordblitLayout::Line(std::size_t i) const {
  const LineSet::Line& line = lineSet_.lines[i];
  return {LineFirst(i), LineBytes(i), LineX(i),
          LineTop(i),   line.width,   line.height};
}

std::size_t WordblitLayout::LineOfOffset(std::size_t offset) const {
  const auto after = std::upper_bound(
      lineSet_.lines.begin(), lineSet_.lines.end(), offset,
      [](std::size_t o, const LineSet::Line& line) { return o < line.source; });
  return after == lineSet_.lines.begin()
             ? 0
             : static_cast<std::size_t>(after - lineSet_.lines.begin()) - 1;
}

WordblitLayout::QueryGlyphs WordblitLayout::GlyphsForQuery() const {
  QueryGlyphs query;
  query.scope = std::make_unique<GlyphStoreHold>();
  if (styled_) {
    query.styled = std::make_unique<StyledGlyphs>(*styled_);
  } else {
    query.glyphs = TheGlyphStore().SetFor(font_);
  }
  return query;
}

Measurer WordblitLayout::MeasurerOfLine(const QueryGlyphs& query,
                                        std::size_t i) const {
  Measurer measure = lineSet_.MeasurerOfLine(font_, i);
  measure.glyphs = query.glyphs;
  // The Measurer borrows raw pointers from the query, which must outlive it.
  measure.styled = query.styled.get();
  return measure;
}

const WordblitLayout::QueryGlyphs& WordblitLayout::QueryOnFirstUse::Get() {
  if (!found_) {
    query_ = layout_.GlyphsForQuery();
    // An unusable set becomes null, which ChangeOfMeasuredLine takes to mean that SDL_ttf draws
    // the line.
    if (query_.glyphs != nullptr && !query_.glyphs->usable()) {
      query_.glyphs = nullptr;
    }
    found_ = true;
  }
  return query_;
}

GlyphKind WordblitLayout::KindDrawn() const {
  return BoxDrawingMode({}, {}, flags_).glyphs == Glyphs::kSolid
             ? GlyphKind::kMono
             : GlyphKind::kGray;
}
